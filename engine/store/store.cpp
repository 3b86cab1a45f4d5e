#include "engine/store/store.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Moves the database and its journal files to a name of their own that nothing uses yet, so the
// only copy of the player's progress is never overwritten. False when it could not be moved.
bool moveAside(const fs::path& db) {
    std::string base = db.string() + ".corrupt-" + timeStamp();
    std::string target = base;
    for (int n = 2; present(target) || present(target + "-wal") || present(target + "-shm"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(db, target, ec);
    if (ec) {
        log("store: cannot move {} aside: {}", db.string(), ec.message());
        return false;
    }
    log("store: moved the damaged {} aside to {}", db.string(), target);
    // A journal left beside a fresh database would be played into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path journal = db.string() + suffix;
        if (present(journal)) fs::rename(journal, target + suffix, ec);
    }
    return true;
}

std::unique_ptr<Store> inMemory(const std::string& why) {
    log("store: {}; progress is kept in memory for this run only", why);
    return std::make_unique<MemoryStore>();
}

}  // namespace

std::unique_ptr<Store> openStore(const std::string& directory) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) return inMemory("cannot create " + directory + ": " + ec.message());
    fs::path db = fs::path(directory) / "progress.db";

    SqliteStore::Failure failure = SqliteStore::Failure::none;
    std::string message;
    if (auto store = SqliteStore::open(db.string(), &failure, &message)) return store;
    log("store: cannot open {}: {}", db.string(), message);
    // A busy or unreachable database is left alone: the file itself may be sound.
    if (failure != SqliteStore::Failure::corrupt || !present(db)) return inMemory("no usable database");
    if (!moveAside(db)) return inMemory("the damaged database cannot be moved aside");

    if (auto store = SqliteStore::open(db.string(), &failure, &message)) {
        log("store: started a fresh {}", db.string());
        return store;
    }
    return inMemory("cannot create a fresh database: " + message);
}

}  // namespace engine

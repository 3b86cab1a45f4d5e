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
// only copy of the player's progress is never overwritten. The new name, or empty when it could
// not be moved.
std::string moveAside(const fs::path& db) {
    std::string base = db.string() + ".corrupt-" + timeStamp();
    std::string target = base;
    for (int n = 2; present(target) || present(target + "-wal") || present(target + "-shm"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(db, target, ec);
    if (ec) {
        log("store: cannot move {} aside: {}", db.string(), ec.message());
        return {};
    }
    log("store: moved the damaged {} aside to {}", db.string(), target);
    // A journal left beside a fresh database would be played into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path journal = db.string() + suffix;
        if (present(journal)) fs::rename(journal, target + suffix, ec);
    }
    return target;
}

// The run goes on without saving, with whatever of the player's progress can still be read
// from `db`. The player is told once why: whatever they win now is gone when the game ends.
std::unique_ptr<Store> inMemory(const std::string& why, const fs::path& db = {}) {
    notice("progress will not be saved this time: {}", why);
    auto store = std::make_unique<MemoryStore>();
    if (!db.empty()) SqliteStore::salvage(db.string(), *store);
    return store;
}

}  // namespace

std::unique_ptr<Store> openStore(const std::string& directory) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) return inMemory("cannot create " + directory + ": " + ec.message());
    const fs::path db = fs::path(directory) / "progress.db";
    // A folder, a FIFO, a device or a link to nothing in the database's place is somebody's
    // doing, not damage: it is left as it is.
    const fs::file_status status = fs::status(db, ec);
    if (status.type() == fs::file_type::not_found && present(db))
        return inMemory(db.string() + " is a link to nothing");
    if (fs::exists(status) && !fs::is_regular_file(status)) return inMemory(db.string() + " is not a regular file");

    SqliteStore::Failure failure = SqliteStore::Failure::none;
    std::string message;
    if (auto store = SqliteStore::open(db.string(), &failure, &message)) return store;
    // Only a damaged file is moved aside; one that cannot be opened, written or understood may
    // be perfectly sound.
    if (failure != SqliteStore::Failure::corrupt || !present(db)) {
        return inMemory("cannot open " + db.string() + ": " + message, db);
    }

    log("store: {} is damaged: {}", db.string(), message);
    const std::string aside = moveAside(db);
    if (aside.empty()) return inMemory(db.string() + " is damaged and cannot be moved aside", db);
    std::unique_ptr<Store> fresh = SqliteStore::open(db.string(), &failure, &message);
    if (!fresh) fresh = inMemory("cannot create a fresh " + db.string() + ": " + message);
    // What the damage spared goes into the new database, so one bad page costs only its rows.
    const int rescued = SqliteStore::salvage(aside, *fresh);
    notice("{} was damaged; kept it as {} and started afresh with the {} values still readable", db.string(), aside,
           rescued);
    return fresh;
}

}  // namespace engine

#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <climits>

#include "engine/core/log.h"

namespace engine {

namespace {

SqliteStore::Failure classify(int rc) {
    switch (rc & 0xff) {  // the primary result code
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT:
        case SQLITE_IOERR:
            return SqliteStore::Failure::corrupt;
        default:
            return SqliteStore::Failure::unavailable;
    }
}

bool fail(sqlite3* db, int rc, const char* what, SqliteStore::Failure* failure, std::string* message) {
    if (failure) *failure = classify(rc);
    if (message) *message = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return false;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Failure* failure, std::string* message) {
    if (failure) *failure = Failure::none;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        fail(db, rc, "open", failure, message);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db, 1000);
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    if (!store->prepare(failure, message) || !store->load(failure, message)) return nullptr;
    return store;
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);  // checkpoints the journal into the database
}

bool SqliteStore::prepare(Failure* failure, std::string* message) {
    // Write-ahead journal: a commit appends to progress.db-wal, and the database file is only
    // changed by checkpoints of whole committed transactions, so a kill at any moment leaves
    // the last committed write readable and never half a write.
    //
    // synchronous=NORMAL: each commit is written to the operating system before the call
    // returns, which is all a process crash or kill needs (the kernel keeps the data). It
    // skips the fsync of every commit that FULL does, which costs milliseconds on a real disk
    // (over the budget of one write) and only matters when the whole machine loses power; then
    // the last writes may roll back, but the database stays sound.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    int rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(db_, rc, "set up", failure, message);

    // A damaged file often opens and answers the first queries; look at every page once.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(db_, rc, "check", failure, message);
    bool ok = false;
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        ok = text && std::string_view(text) == "ok";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(db_, rc, "check", failure, message);
    if (!ok) return fail(db_, SQLITE_CORRUPT, "check", failure, message);

    rc = sqlite3_prepare_v3(db_,
                            "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(db_, rc, "prepare", failure, message);
    return true;
}

bool SqliteStore::load(Failure* failure, std::string* message) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail(db_, rc, "read", failure, message);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) continue;
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        // Only what this store writes is taken: a 32-bit integer or a text. Anything else (a
        // float, a blob, a number out of range, put there by hand) reads as missing.
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(select, 1);
                if (v >= INT_MIN && v <= INT_MAX) values_[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_TEXT:
                values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                           static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
                break;
            default: break;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(db_, rc, "read", failure, message);
    return true;
}

void SqliteStore::setInt(std::string_view key, int value) {
    MemoryStore::setInt(key, value);
    write(key, value);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    MemoryStore::setString(key, value);
    write(key, std::string(value));
}

void SqliteStore::write(std::string_view key, const StoredValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, *i);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(upsert_);
    // The value stays in the cache for this run even when the disk refuses it.
    if (rc != SQLITE_DONE) log("store: cannot write {}: {}", key, sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

}  // namespace engine

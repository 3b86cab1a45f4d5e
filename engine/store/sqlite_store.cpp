#include "engine/store/sqlite_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

namespace {

// How long a busy database is waited for: at open, and at a write. A write that still finds it
// busy leaves its value in memory, and the writes after it do not wait until one gets through,
// so a database another program keeps locked never stalls the game at each write.
constexpr int kOpenWaitMs = 1000;
constexpr int kWriteWaitMs = 100;

SqliteStore::Failure classify(int rc) {
    // Only what says the bytes of the file are wrong counts as damage; a file that cannot be
    // opened, locked or written (permissions, a busy lock, a full disk, another program's
    // tables) may be perfectly sound and is left alone.
    if (rc == SQLITE_IOERR_SHORT_READ) return SqliteStore::Failure::corrupt;  // cut short
    switch (rc & 0xff) {                                                      // the primary result code
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return SqliteStore::Failure::corrupt;
        default:
            return SqliteStore::Failure::unavailable;
    }
}

bool fail(sqlite3* db, int rc, const char* what, SqliteStore::Failure* failure, std::string* message) {
    if (failure) *failure = classify(rc);
    if (message) {
        *message = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // "unable to open database file" alone does not say whether it is the permissions.
        if (const int os = db ? sqlite3_system_errno(db) : 0) *message += std::string(" (") + std::strerror(os) + ")";
    }
    return false;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Failure* failure, std::string* message) {
    if (failure) *failure = Failure::none;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        fail(db, rc, "open", failure, message);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db, kOpenWaitMs);
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    if (!store->prepare(failure, message) || !store->load(failure, message)) return nullptr;
    sqlite3_busy_timeout(db, kWriteWaitMs);
    return store;
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(select_);
    sqlite3_close(db_);  // checkpoints the journal into the database
}

bool SqliteStore::prepare(Failure* failure, std::string* message) {
    // A file the operating system write-protects opens read-only without a word: every write
    // of the run would be refused one by one.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        if (failure) *failure = Failure::unavailable;
        if (message) *message = "open: the file is read-only";
        return false;
    }

    // Nothing is changed in a database that is not ours: tables but no settings table, or a
    // settings table of another shape. An empty one (a new file) is ours to set up.
    sqlite3_stmt* schema = nullptr;
    int rc = sqlite3_prepare_v2(db_,
                                "SELECT (SELECT count(*) FROM sqlite_schema), "
                                "(SELECT group_concat(name || ':' || pk, ' ') FROM pragma_table_info('settings'))",
                                -1, &schema, nullptr);
    if (rc != SQLITE_OK) return fail(db_, rc, "schema", failure, message);
    rc = sqlite3_step(schema);
    const bool empty = rc == SQLITE_ROW && sqlite3_column_int(schema, 0) == 0;
    const auto* columns = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(schema, 1)) : nullptr;
    const bool ours = columns && std::string_view(columns) == "key:1 value:0";
    sqlite3_finalize(schema);
    if (rc != SQLITE_ROW) return fail(db_, rc, "schema", failure, message);
    if (!empty && !ours) {
        if (failure) *failure = Failure::unavailable;
        if (message) *message = "the tables are another program's";
        return false;
    }

    // A damaged file often opens and answers the first queries; look at every page once.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(db_, rc, "check", failure, message);
    std::string finding;
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        finding = text ? text : "no answer";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(db_, rc, "check", failure, message);
    if (finding != "ok") {
        // The connection itself has no error to tell; the check's first finding is the news.
        for (char& c : finding) {
            if (c == '\n') c = ' ';
        }
        if (failure) *failure = Failure::corrupt;
        if (message) *message = "check: " + finding;
        return false;
    }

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
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(db_, rc, "set up", failure, message);

    rc = sqlite3_prepare_v3(db_,
                            "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(db_, rc, "prepare", failure, message);
    rc = sqlite3_prepare_v3(db_, "SELECT key, value FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                            &select_, nullptr);
    if (rc != SQLITE_OK) return fail(db_, rc, "prepare", failure, message);
    return true;
}

namespace {

// Only what this store writes is taken: a 32-bit integer or a text under a text key. Anything
// else (a float, a blob, a number out of range, put there by hand) reads as missing.
template <typename Take>
void takeRow(sqlite3_stmt* row, Take&& take) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(row, 1);
            if (v >= INT_MIN && v <= INT_MAX) take(std::move(key), static_cast<int>(v));
            break;
        }
        case SQLITE_TEXT:
            take(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                                             static_cast<std::size_t>(sqlite3_column_bytes(row, 1))));
            break;
        default:
            break;
    }
}

}  // namespace

bool SqliteStore::load(Failure* failure, std::string* message) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail(db_, rc, "read", failure, message);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        takeRow(select, [this](std::string key, StoredValue value) { values_[std::move(key)] = std::move(value); });
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(db_, rc, "read", failure, message);
    return true;
}

int SqliteStore::salvage(const std::string& path, Store& into) {
    // Without a journal beside it the file is read as it lies (immutable): no lock, and no
    // journal or shared-memory file made beside it, which a read-only folder would not allow
    // and a folder left alone should not get. With one, the journal's commits are read too.
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    std::error_code ec;
    uri += std::filesystem::exists(path + "-wal", ec) ? "?mode=ro" : "?immutable=1";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    // Lets SQLite read a file cut shorter than its header says, instead of refusing it whole;
    // nothing can be written through this connection anyway.
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    // The table is kept in key order: reading up from the first key and down from the last
    // reaches every row on either side of one bad page.
    int count = 0;
    for (const char* sql :
         {"SELECT key, value FROM settings ORDER BY key", "SELECT key, value FROM settings ORDER BY key DESC"}) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) break;
        while (sqlite3_step(select) == SQLITE_ROW) {
            takeRow(select, [&](std::string key, StoredValue value) {
                if (into.has(key)) return;
                if (const int* i = std::get_if<int>(&value)) {
                    into.setInt(key, *i);
                } else {
                    into.setString(key, std::get<std::string>(value));
                }
                ++count;
            });
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return count;
}

void SqliteStore::setInt(std::string_view key, int value) {
    const bool open = begin();
    MemoryStore::setInt(key, value);
    unsaved_.emplace(key);
    if (open) commit();
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    const bool open = begin();
    MemoryStore::setString(key, value);
    unsaved_.emplace(key);
    if (open) commit();
}

void SqliteStore::change(std::span<const IntChange> changes) {
    // The write lock is taken before anything is read, so no other copy of the game can write
    // between the reading of what is stored and the writing of the sum.
    const bool open = begin();
    for (const IntChange& c : changes) {
        const int now = c.add ? saturatingAdd(open ? storedInt(c.key) : MemoryStore::getInt(c.key), c.value) : c.value;
        MemoryStore::setInt(c.key, now);
        unsaved_.emplace(c.key);
    }
    if (open) commit();
}

bool SqliteStore::begin() {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    refused();
    return false;
}

void SqliteStore::commit() {
    bool written = true;
    for (const std::string& key : unsaved_) written = written && write(key, values_.find(key)->second);
    if (written && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        if (!waiting_) log("store: {} is written again", path_);
        unsaved_.clear();
        waiting_ = true;
        sqlite3_busy_timeout(db_, kWriteWaitMs);
        return;
    }
    refused();
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// The values stay in memory for this run and go to the disk with the next write that gets
// through. The player hears of it once; the log has every refused write.
void SqliteStore::refused() {
    log("store: cannot write {}: {}", path_, sqlite3_errmsg(db_));
    if (!toldOfWriteFailure_) notice("progress is not being saved: {}: {}", path_, sqlite3_errmsg(db_));
    toldOfWriteFailure_ = true;
    waiting_ = false;
    sqlite3_busy_timeout(db_, 0);
}

bool SqliteStore::write(const std::string& key, const StoredValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, *i);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

// What the database holds for `key` now; what this run knows of it when the row is missing or
// unreadable.
int SqliteStore::storedInt(std::string_view key) {
    int value = MemoryStore::getInt(key);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(select_) == SQLITE_ROW) {
        takeRow(select_, [&](std::string, StoredValue v) {
            if (const int* i = std::get_if<int>(&v)) value = *i;
        });
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return value;
}

}  // namespace engine

// Stored settings in an SQLite database. Every write (or `change` of several) is its own committed
// transaction; reads come from the values loaded at open and kept up to date by the writes. A
// write the database refuses (another program holds it, the disk is full) stays in memory and
// goes to the disk with the next write that gets through.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/store/memory_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public MemoryStore {
public:
    enum class Failure {
        none,
        corrupt,      // not a database, damaged or cut short: the bytes of the file are wrong
        unavailable,  // cannot be opened, locked, read-only, busy, another program's tables: the
                      // file may be sound
    };

    // Opens or creates the database at `path` and loads every stored value; null on failure,
    // with what went wrong in `failure` and `message`.
    static std::unique_ptr<SqliteStore> open(const std::string& path, Failure* failure = nullptr,
                                             std::string* message = nullptr);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void change(std::span<const IntChange> changes) override;

    const std::string& path() const { return path_; }

    // Copies every value that can still be read from the database at `path` (damaged, or not
    // to be written) into `into`, except keys `into` has; returns how many. The file is only
    // read, and nothing is made beside it.
    static int salvage(const std::string& path, Store& into);

private:
    SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    bool prepare(Failure* failure, std::string* message);
    bool load(Failure* failure, std::string* message);
    bool begin();
    void commit();
    bool write(const std::string& key, const StoredValue& value);
    int storedInt(std::string_view key);
    void refused();

    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    std::string path_;
    std::set<std::string, std::less<>> unsaved_;  // changed in memory, not yet on the disk
    bool waiting_ = true;                         // a busy database is waited for briefly
    bool toldOfWriteFailure_ = false;
};

}  // namespace engine

// Stored settings: the in-memory store, the SQLite store, durability and damaged databases.
#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/without_file_override.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The fixture for tests that work on a real folder. The rest of this test code finds the database
// and the copies set aside only through the two helpers here, so the file names are tied down in
// one place.
class StoreDir : public testsupport::ScratchDirTest {
protected:
    // Matches on the start of the name: rfind with position 0 can only succeed at the first
    // character, so progress.db itself and files beside it are passed over. The iterator gives
    // entries in no fixed order, hence the sort; an empty result means nothing was set aside.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().rfind("progress.db.corrupt-", 0) == 0) out.push_back(e.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The same name openStore gives its file; OpenStoreCreatesTheDirectory fails if the two drift
    // apart.
    fs::path db() const { return dir / "progress.db"; }
};

// --- behaviour every store shares --------------------------------------------------------------

using StoreMaker = std::function<std::unique_ptr<Store>(const fs::path& dir)>;

// Runs each TEST_P body once per store maker, so a rule checked here holds for the memory store
// and the SQLite store alike. A maker is handed the scratch folder whether or not its store needs
// one.
class EveryStore : public StoreDir, public testing::WithParamInterface<StoreMaker> {};

TEST_P(EveryStore, ReadsWithDefaultsAndTypes) {
    auto store = GetParam()(dir);
    EXPECT_EQ(store->getInt("rokra"), 0);
    EXPECT_EQ(store->getInt("langar", 3), 3);
    EXPECT_EQ(store->getString("naam", "Player"), "Player");
    EXPECT_EQ(store->getString("tareekh"), "");
    // Reading with a default must not store that default: the two getInt calls and two getString
    // calls above leave no key behind.
    EXPECT_FALSE(store->has("rokra"));

    store->setInt("rokra", 1800);
    // The key is put together at run time and read back below as the literal aalvl3, so keys have
    // to match by their characters.
    store->setInt("aalvl" + std::to_string(3), 1);
    store->setString("tareekh", "12/23/2026 11:22:33");
    store->setString("empty", "");
    EXPECT_EQ(store->getInt("rokra"), 1800);
    EXPECT_EQ(store->getInt("aalvl3"), 1);
    EXPECT_EQ(store->getString("tareekh"), "12/23/2026 11:22:33");
    // An empty string is a value, not a missing one: has() sees it, and the default x is not given
    // in its place.
    EXPECT_TRUE(store->has("empty"));
    EXPECT_EQ(store->getString("empty", "x"), "");

    // A value of the other type reads as the default.
    EXPECT_EQ(store->getInt("tareekh", -1), -1);
    // No conversion between kinds: the stored 1800 does not come back as text.
    EXPECT_EQ(store->getString("rokra", "none"), "none");
    // Writing the other type replaces the value.
    store->setString("rokra", "lots");
    // The 1800 written earlier must be gone, not hidden beside the text. If both were kept, this
    // would read 1800 instead of the default 5.
    EXPECT_EQ(store->getInt("rokra", 5), 5);
    EXPECT_EQ(store->getString("rokra"), "lots");

    // Both ends of the int range go in and out unchanged, which the saturation test below relies
    // on when it compares with them.
    store->setInt("min", INT_MIN);
    store->setInt("max", INT_MAX);
    EXPECT_EQ(store->getInt("min"), INT_MIN);
    EXPECT_EQ(store->getInt("max"), INT_MAX);
}

TEST_P(EveryStore, ChangesAddAndSetTogetherAndSaturateInsteadOfWrapping) {
    auto store = GetParam()(dir);
    store->setInt("rokra", 100);
    store->setInt("low", INT_MIN + 5);
    // With true as the third member the amount is added to what is stored, and a missing key
    // counts as 0: rokra goes from 100 to 350, and pakkiRozi, never written before, becomes 250.
    // Without it the amount is the new value.
    const IntChange changes[] = {{"rokra", 250, true}, {"pakkiRozi", 250, true}, {"aalvl4", 1}};
    store->change(changes);
    EXPECT_EQ(store->getInt("rokra"), 350);
    EXPECT_EQ(store->getInt("pakkiRozi"), 250);
    EXPECT_EQ(store->getInt("aalvl4"), 1);

    // Both sums leave the int range: 350 + INT_MAX is too high by 350, and INT_MIN + 5 - 10 is too
    // low by 5. Each must stop at the nearest limit, since wrapping would turn a fortune into a
    // debt.
    const IntChange edges[] = {{"rokra", INT_MAX, true}, {"low", -10, true}};
    store->change(edges);
    EXPECT_EQ(store->getInt("rokra"), INT_MAX);
    EXPECT_EQ(store->getInt("low"), INT_MIN);
}

INSTANTIATE_TEST_SUITE_P(Stores, EveryStore,
                         testing::Values(StoreMaker([](const fs::path&) -> std::unique_ptr<Store> {
                                             return std::make_unique<MemoryStore>();
                                         }),
                                         StoreMaker([](const fs::path& d) { return openStore(d.string()); })),
                         [](const testing::TestParamInfo<StoreMaker>& param) {
                             // The names follow the order of the makers in Values above: index 0
                             // is the memory store, and everything else is called Sqlite. A third
                             // maker needs a name of its own here, because gtest wants each
                             // parameter's name to be unique.
                             return param.index == 0 ? std::string("Memory") : std::string("Sqlite");
                         });

// --- the database ------------------------------------------------------------------------------

TEST_F(StoreDir, ValuesOutliveTheStoreAndKeysAreTakenLiterally) {
    // Pasted into the text of a statement, this key would end the string literal and drop the
    // table. Reading back 7 under it, and the other values beside it, shows that it was handled as
    // plain data.
    const std::string nasty = "x'); DROP TABLE settings; --";
    {
        auto store = openStore(dir.string());
        // openStore gives a memory store when it cannot use the database, and that store would
        // pass many checks without touching the disk. The cast makes sure the test is about
        // SQLite; other tests do the same.
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        store->setInt("rokra", 100);
        store->setInt("rokra", 250);
        store->setString("naam", "Zoë \"Z\" 'K'");
        store->setInt(nasty, 7);
        store->setString("with\0nul", "a");
    }
    auto store = openStore(dir.string());
    EXPECT_EQ(store->getInt("rokra"), 250);
    EXPECT_EQ(store->getString("naam"), "Zoë \"Z\" 'K'");
    EXPECT_EQ(store->getInt(nasty), 7);
    // A sound database opens without a word in the log. The message after << is evaluated only
    // when the check fails, so lines.front() is never called on an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(StoreDir, OpenStoreCreatesTheDirectory) {
    fs::path deeper = dir / "a" / "b";
    auto store = openStore(deeper.string());
    store->setInt("k", 1);
    EXPECT_TRUE(fs::exists(deeper / "progress.db"));
}

TEST_F(StoreDir, ValuesPutThereByHandOfAnotherKindReadAsMissing) {
    { openStore(dir.string())->setInt("ok", 1); }
    sqlite3* raw = nullptr;
    // A plain SQLite connection goes round the store's own typing. The settings table is already
    // there, made by the openStore call just above.
    ASSERT_EQ(sqlite3_open(db().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "INSERT INTO settings VALUES ('float', 1.5), ('big', 10000000000), "
                           "('blob', x'0102'), ('null', NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    auto store = openStore(dir.string());
    EXPECT_EQ(store->getInt("ok"), 1);
    for (const char* key : {"float", "big", "blob", "null"}) {
        // None of the four is an int or a text. The big one is an integer beyond the int range:
        // cut to 32 bits it would read as 1410065408, a believable but wrong amount, so it has to
        // give the default too.
        EXPECT_EQ(store->getInt(key, -1), -1) << key;
        EXPECT_EQ(store->getString(key, "d"), "d") << key;
    }
}

// A child process writes increasing values and reports each completed write; it is killed at
// some moment, and the last reported value must be readable.
TEST_F(StoreDir, AKillAtAnyMomentLeavesTheLastCompletedWriteReadable) {
    // All rounds share one database, so each starts from what the last kill left. The base of
    // round * 1000000 tells the rounds apart: an old 57 from round 0 seen in round 1 would give 57
    // - 1000000 and fail the lower bound.
    for (int round = 0; round < 4; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            setLogSink({});
            auto store = openStore(dir.string());
            // The child has no way out of this loop but the kill or _exit, so it never runs on
            // into the parent's checks. _exit also skips the exit handlers that the fork copied
            // from the test program.
            for (int i = 1;; ++i) {
                store->setInt("rokra", round * 1000000 + i);
                store->setString("tareekh", std::to_string(i));
                // The number is reported only after both writes have returned, so whatever the
                // parent reads stands for a completed write. So few bytes go into a pipe in one
                // piece, never half a number.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        // The parent must close its own writing end, or the draining loop below would never see
        // the end of the pipe once the child is dead and would wait forever.
        close(pipeFds[1]);
        int last = 0, got = 0;
        // Let it write a number of values that differs each round, then kill it mid-stream.
        for (int n = 0; n < 20 + round * 37; ++n) {
            // Waits until the child has reported another write. The rounds read 20, 57, 94 and 131
            // reports before the kill.
            ASSERT_EQ(read(pipeFds[0], &got, sizeof got), static_cast<ssize_t>(sizeof got));
            last = got;
        }
        kill(child, SIGKILL);
        // Writes completed after the last one we read count too.
        while (read(pipeFds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) last = got;
        close(pipeFds[0]);
        int status = 0;
        // Collects the child, so it is surely gone before the database is opened again. The status
        // then tells a death by signal from the _exit(1) of a failed report.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = openStore(dir.string());
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        // The kill can fall between setInt and the report: with 57 as the last number read, the
        // database may hold 57 or already 58. Less than 57 would be a lost write.
        int value = store->getInt("rokra") - round * 1000000;
        EXPECT_GE(value, last);
        EXPECT_LE(value, last + 1);  // at most the one write that was under way
        // Whatever an interrupted write leaves behind is not damage, so no copy may be set aside.
        EXPECT_TRUE(asideFiles().empty());
    }
}

// Reads the bytes as they are, for comparing a file before and after. A file that cannot be opened
// reads as an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(StoreDir, AGarbageFileIsMovedAsideAndAFreshOneMade) {
    const std::string garbage(5000, '\x5a');
    std::ofstream(db(), std::ios::binary) << garbage;
    auto store = openStore(dir.string());
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    store->setInt("rokra", 5);
    EXPECT_EQ(store->getInt("rokra"), 5);

    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readAll(aside[0]), garbage);  // kept whole
    // progress.db.corrupt-YYYYMMDD-HHMMSS
    std::string name = aside[0].filename().string();
    ASSERT_EQ(name.size(), std::string("progress.db.corrupt-20261223-112233").size()) << name;
    // The prefix progress.db.corrupt- is 20 characters long and the date 8, which puts the dash
    // before the time at index 28.
    EXPECT_EQ(name[28], '-');
    EXPECT_TRUE(logged("moved the damaged"));
    EXPECT_TRUE(logged("fresh"));

    // The first store has to be closed before the second opens, so that the 5 can only come from
    // the new file.
    store.reset();
    EXPECT_EQ(openStore(dir.string())->getInt("rokra"), 5);
}

// Enough rows for many pages, so that damage goes through the middle of the table.
void fillManyRows(const fs::path& dir) {
    // Keys run from key1000 to key2999, all of one length. Key and value take 47 bytes a row, so
    // 2000 rows fill at least 23 pages of 4096 bytes.
    auto store = openStore(dir.string());
    for (int i = 0; i < 2000; ++i) store->setString("key" + std::to_string(1000 + i), std::string(40, 'v'));
}

int rowsKept(Store& store) {
    int n = 0;
    for (int i = 0; i < 2000; ++i) n += store.has("key" + std::to_string(1000 + i));
    return n;
}

TEST_F(StoreDir, ADamagedDatabaseIsSetAsideAndItsReadableRowsKept) {
    // One way of harming the file, with the fewest rows that must survive it.
    struct Damage {
        const char* what;
        std::function<void(const fs::path&)> apply;
        int atLeastKept;
    };
    const std::vector<Damage> damages = {
        {"cut in half", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }, 800},
        {"one page overwritten",
         [](const fs::path& p) {
             // Opening for both reading and writing keeps the rest of the file; opening for
             // writing alone would empty it.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // The division rounds down to the start of a page, so exactly one page is hit and not
             // parts of two: a file of 102400 bytes gives 51200, then page 12, then offset 49152.
             // A page holds at most 87 rows of 47 bytes, which is why over 1900 must remain.
             f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2 / 4096 * 4096));
             f << std::string(4096, '\xa5');
         },
         1900},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fillManyRows(dir);
        d.apply(db());
        // Taken before openStore runs, to compare with the copy it sets aside.
        const std::string damaged = readAll(db());
        lines.clear();

        testing::internal::CaptureStderr();
        auto store = openStore(dir.string());
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        // Not the whole table, but everything on either side of the damage.
        EXPECT_GE(rowsKept(*store), d.atLeastKept);
        // Shows that the damage really reached some rows; with all 2000 left, the case would prove
        // nothing about rescue.
        EXPECT_LT(rowsKept(*store), 2000);
        EXPECT_TRUE(store->has("key1000"));
        ASSERT_EQ(asideFiles().size(), 1u);
        EXPECT_TRUE(readAll(asideFiles()[0]) == damaged);  // kept as it was
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("was damaged"), std::string::npos) << said;
        // The log says what the check found, not that the connection had no error.
        EXPECT_FALSE(logged("not an error"));
        EXPECT_TRUE(logged("is damaged: ")) << lines.front();

        // The rescued rows are in the new database, not only in this run.
        const int kept = rowsKept(*store);
        store.reset();
        auto again = openStore(dir.string());
        EXPECT_EQ(rowsKept(*again), kept);
    }
}

TEST_F(StoreDir, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    for (int i = 0; i < 3; ++i) {
        // Each round writes over the fresh database the round before had made. The temporary
        // stream is closed at the end of the statement, so the bytes are in the file before
        // openStore looks at it.
        std::ofstream(db(), std::ios::binary) << "not a database " << i << std::string(600, '#');
        auto store = openStore(dir.string());
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    }
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 3u);  // all in the same second, still three names
    std::set<std::string> contents;
    // The first 16 characters are "not a database " and the round's digit, so three different
    // beginnings mean that no copy replaced another.
    for (auto& p : aside) contents.insert(readAll(p).substr(0, 16));
    EXPECT_EQ(contents.size(), 3u);
}

// A sound database that cannot be used this time is nobody's damage: the run goes on in
// memory, from the values that can still be read, the player hears why in one line, and the
// file stays exactly as it was for the next run.
TEST_F(StoreDir, ADatabaseThatCannotBeUsedIsLeftAloneAndThePlayerTold) {
    // One thing that stands in the way of a sound database. make gets the folder as well as the
    // file, since some obstacles are made on the folder.
    struct Obstacle {
        const char* what;
        std::function<void(const fs::path& dir, const fs::path& db)> make;
        bool progressReadable;  // the player's values still show in this run
    };
    const std::vector<Obstacle> obstacles = {
        {"unreadable", [](const fs::path&, const fs::path& p) { fs::permissions(p, fs::perms::none); }, false},
        {"read-only file",
         [](const fs::path&, const fs::path& p) { fs::permissions(p, fs::perms::owner_read | fs::perms::group_read); },
         true},
        {"read-only folder",
         [](const fs::path& d, const fs::path&) { fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec); },
         true},
        {"a folder in its place",
         [](const fs::path&, const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         false},
        {"a FIFO in its place",
         [](const fs::path&, const fs::path& p) {
             fs::remove(p);
             // An ASSERT inside a lambda leaves only the lambda, and for that the lambda must
             // return nothing. The loop below would go on after the failure.
             ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
         },
         false},
        {"a link to nothing",
         [](const fs::path& d, const fs::path& p) {
             fs::remove(p);
             // The folder the link points into does not exist either, so a database cannot simply
             // be created through the link.
             fs::create_symlink(d / "gone" / "progress.db", p);
         },
         false},
        {"another program's table",
         [](const fs::path&, const fs::path& p) {
             fs::remove(p);
             sqlite3* raw = nullptr;
             ASSERT_EQ(sqlite3_open(p.c_str(), &raw), SQLITE_OK);
             // A healthy SQLite file whose settings table has other columns. It must neither be
             // taken for damage nor be changed to fit.
             ASSERT_EQ(sqlite3_exec(raw,
                                    "CREATE TABLE settings (name TEXT, amount INTEGER); "
                                    "INSERT INTO settings VALUES ('volume', 7)",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(raw);
         },
         false},
    };
    for (const Obstacle& o : obstacles) {
        SCOPED_TRACE(o.what);
        // An earlier obstacle may have left the folder read-only, and then remove_all could not
        // empty it.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
        fs::create_directories(dir);
        { openStore(dir.string())->setInt("rokra", 500); }
        o.make(dir, db());
        // symlink_status looks at the entry itself. Following the link to nothing would report a
        // missing file instead of a link.
        const fs::file_type type = fs::symlink_status(db()).type();
        // Only a regular file is read: opening the FIFO for reading would wait for a writer that
        // never comes.
        const std::string before = type == fs::file_type::regular ? readAll(db()) : "";
        const auto entries = std::distance(fs::directory_iterator(dir), fs::directory_iterator());

        std::unique_ptr<Store> store;
        testing::internal::CaptureStderr();
        {
            // Root passes over permission bits, which would make the permission cases no obstacle
            // at all. The block ends before the folder's rights are restored, so the guard spans
            // opening, use and closing.
            testsupport::WithoutFileOverride asAPlayer;
            store = openStore(dir.string());
            EXPECT_EQ(store->getInt("rokra"), o.progressReadable ? 500 : 0);
            store->setInt("rokra", 900);
            EXPECT_EQ(store->getInt("rokra"), 900);  // the run still counts
            // Closed while stderr is still captured, so that anything said on closing counts
            // towards the one line allowed.
            store.reset();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("progress will not be saved this time: "), std::string::npos) << said;
        EXPECT_TRUE(logged("will not be saved"));

        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_EQ(fs::symlink_status(db()).type(), type);
        if (type == fs::file_type::regular) {
            EXPECT_TRUE(readAll(db()) == before);
        }
        // The same number of entries as before: no journal, copy or new database was left in the
        // folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), entries);
    }
    // Gives the folder back its rights after the last obstacle, so that it can be cleaned up.
    fs::permissions(dir, fs::perms::owner_all);
}

TEST_F(StoreDir, ABusyDatabaseIsLeftToTheProgramThatHoldsIt) {
    { openStore(dir.string())->setInt("rokra", 500); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    // In exclusive locking mode the connection keeps its lock after the UPDATE is committed, until
    // it is closed. So 600 is already stored while openStore finds the file busy.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; UPDATE settings SET value = 600", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    auto store = openStore(dir.string());
    EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    EXPECT_TRUE(logged("will not be saved"));
    EXPECT_TRUE(asideFiles().empty());
    store.reset();
    sqlite3_close(other);
    // With the other connection closed the database opens normally and holds that program's 600,
    // untouched by the run in memory.
    EXPECT_EQ(openStore(dir.string())->getInt("rokra"), 600);
}

// Two copies of the game on one folder: each read the cash at its start, and each reward adds
// to what is stored when it is paid, so neither erases the other's.
TEST_F(StoreDir, TwoCopiesOnOneFolderBothGetPaid) {
    { openStore(dir.string())->setInt("rokra", 100); }
    auto first = openStore(dir.string());
    auto second = openStore(dir.string());
    const IntChange level[] = {{"rokra", 2199, true}, {"aalvl3", 1}};
    const IntChange race[] = {{"rokra", 1000, true}};
    first->change(level);
    second->change(race);
    // 100 + 2199 + 1000. Had the second store added to the 100 it read at its start, it would have
    // written 1100 and wiped out the first reward.
    EXPECT_EQ(second->getInt("rokra"), 3299);
    first.reset();
    second.reset();
    auto after = openStore(dir.string());
    EXPECT_EQ(after->getInt("rokra"), 3299);
    EXPECT_EQ(after->getInt("aalvl3"), 1);
}

// Another program holds the database's write lock for a while: the game goes on in memory,
// says so once, and what it wrote meanwhile reaches the disk with the first write after.
TEST_F(StoreDir, WritesRefusedByABusyDatabaseReachItLater) {
    auto store = openStore(dir.string());
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    store->setInt("rokra", 500);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    // Holds the lock until the COMMIT below, so the three writes in between are all refused.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    testing::internal::CaptureStderr();
    const IntChange reward[] = {{"rokra", 300, true}};
    store->change(reward);
    store->setString("naam", "Zara");
    store->setInt("langar", 4);
    const std::string said = testing::internal::GetCapturedStderr();
    // Three refused writes, one line: the player is told once, not at each write.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("progress is not being saved"), std::string::npos) << said;
    EXPECT_EQ(store->getInt("rokra"), 800);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing is sent again until a new write comes; this one carries the earlier three with it.
    store->setInt("fstart", 1);
    store.reset();
    auto after = openStore(dir.string());
    // 500 + 300, with the reward applied once. Adding it again when the waiting values are sent
    // would give 1100.
    EXPECT_EQ(after->getInt("rokra"), 800);
    EXPECT_EQ(after->getString("naam"), "Zara");
    EXPECT_EQ(after->getInt("langar"), 4);
    EXPECT_EQ(after->getInt("fstart"), 1);
}

TEST_F(StoreDir, FallsBackToMemoryWhenNoDatabaseCanBeMade) {
    // A path below a plain file can never be a directory, whoever runs the test.
    std::ofstream(dir / "file") << "x";
    auto store = openStore((dir / "file" / "rovanta").string());
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    store->setInt("rokra", 3);
    EXPECT_EQ(store->getInt("rokra"), 3);
    EXPECT_TRUE(logged("will not be saved"));
}

TEST_F(StoreDir, ComponentsFindTheStoreAmongTheEnginesSystems) {
    Engine engine;
    Store& adopted = engine.adoptSystem(openStore(dir.string()));
    adopted.setInt("rokra", 9);
    // The lookup is by the Store interface, so components need not know which kind they were
    // given. The same holds below for a MemoryStore added directly.
    ASSERT_EQ(engine.system<Store>(), &adopted);
    EXPECT_EQ(engine.system<Store>()->getInt("rokra"), 9);

    Engine test;
    test.addSystem<MemoryStore>().setString("naam", "Ali");
    EXPECT_EQ(test.system<Store>()->getString("naam"), "Ali");
}

}  // namespace
}  // namespace engine

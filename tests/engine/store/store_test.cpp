// Stored settings: the in-memory store, the SQLite store, durability and damaged databases.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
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
#include "engine/store/store.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class StoreDir : public testsupport::ScratchDirTest {
protected:
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().rfind("progress.db.corrupt-", 0) == 0) out.push_back(e.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path db() const { return dir / "progress.db"; }
};

// --- behaviour every store shares --------------------------------------------------------------

using StoreMaker = std::function<std::unique_ptr<Store>(const fs::path& dir)>;

class EveryStore : public StoreDir, public testing::WithParamInterface<StoreMaker> {};

TEST_P(EveryStore, ReadsWithDefaultsAndTypes) {
    auto store = GetParam()(dir);
    EXPECT_EQ(store->getInt("rokra"), 0);
    EXPECT_EQ(store->getInt("langar", 3), 3);
    EXPECT_EQ(store->getString("naam", "Player"), "Player");
    EXPECT_EQ(store->getString("tareekh"), "");
    EXPECT_FALSE(store->has("rokra"));

    store->setInt("rokra", 1800);
    store->setInt("aalvl" + std::to_string(3), 1);
    store->setString("tareekh", "12/23/2026 11:22:33");
    store->setString("empty", "");
    EXPECT_EQ(store->getInt("rokra"), 1800);
    EXPECT_EQ(store->getInt("aalvl3"), 1);
    EXPECT_EQ(store->getString("tareekh"), "12/23/2026 11:22:33");
    EXPECT_TRUE(store->has("empty"));
    EXPECT_EQ(store->getString("empty", "x"), "");

    // A value of the other type reads as the default.
    EXPECT_EQ(store->getInt("tareekh", -1), -1);
    EXPECT_EQ(store->getString("rokra", "none"), "none");
    // Writing the other type replaces the value.
    store->setString("rokra", "lots");
    EXPECT_EQ(store->getInt("rokra", 5), 5);
    EXPECT_EQ(store->getString("rokra"), "lots");

    store->setInt("min", INT_MIN);
    store->setInt("max", INT_MAX);
    EXPECT_EQ(store->getInt("min"), INT_MIN);
    EXPECT_EQ(store->getInt("max"), INT_MAX);
}

INSTANTIATE_TEST_SUITE_P(Stores, EveryStore,
                         testing::Values(StoreMaker([](const fs::path&) -> std::unique_ptr<Store> {
                                             return std::make_unique<MemoryStore>();
                                         }),
                                         StoreMaker([](const fs::path& d) { return openStore(d.string()); })),
                         [](const testing::TestParamInfo<StoreMaker>& param) {
                             return param.index == 0 ? std::string("Memory") : std::string("Sqlite");
                         });

// --- the database ------------------------------------------------------------------------------

TEST_F(StoreDir, ValuesOutliveTheStoreAndKeysAreTakenLiterally) {
    const std::string nasty = "x'); DROP TABLE settings; --";
    {
        auto store = openStore(dir.string());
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
        EXPECT_EQ(store->getInt(key, -1), -1) << key;
        EXPECT_EQ(store->getString(key, "d"), "d") << key;
    }
}

// A child process writes increasing values and reports each completed write; it is killed at
// some moment, and the last reported value must be readable.
TEST_F(StoreDir, AKillAtAnyMomentLeavesTheLastCompletedWriteReadable) {
    for (int round = 0; round < 4; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            setLogSink({});
            auto store = openStore(dir.string());
            for (int i = 1;; ++i) {
                store->setInt("rokra", round * 1000000 + i);
                store->setString("tareekh", std::to_string(i));
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        close(pipeFds[1]);
        int last = 0, got = 0;
        // Let it write a number of values that differs each round, then kill it mid-stream.
        for (int n = 0; n < 20 + round * 37; ++n) {
            ASSERT_EQ(read(pipeFds[0], &got, sizeof got), static_cast<ssize_t>(sizeof got));
            last = got;
        }
        kill(child, SIGKILL);
        // Writes completed after the last one we read count too.
        while (read(pipeFds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) last = got;
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = openStore(dir.string());
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        int value = store->getInt("rokra") - round * 1000000;
        EXPECT_GE(value, last);
        EXPECT_LE(value, last + 1);  // at most the one write that was under way
        EXPECT_TRUE(asideFiles().empty());
    }
}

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
    EXPECT_EQ(name[28], '-');
    EXPECT_TRUE(logged("moved the damaged"));
    EXPECT_TRUE(logged("fresh"));

    store.reset();
    EXPECT_EQ(openStore(dir.string())->getInt("rokra"), 5);
}

TEST_F(StoreDir, ATruncatedDatabaseIsMovedAside) {
    {
        auto store = openStore(dir.string());
        // Enough rows for several pages, so the cut goes through the table.
        for (int i = 0; i < 2000; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
    }
    auto size = fs::file_size(db());
    ASSERT_GT(size, 16384u);
    fs::resize_file(db(), size / 2);
    auto store = openStore(dir.string());
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    EXPECT_FALSE(store->has("key1"));
    ASSERT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(fs::file_size(asideFiles()[0]), size / 2);
}

TEST_F(StoreDir, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    for (int i = 0; i < 3; ++i) {
        std::ofstream(db(), std::ios::binary) << "not a database " << i << std::string(600, '#');
        auto store = openStore(dir.string());
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    }
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 3u);  // all in the same second, still three names
    std::set<std::string> contents;
    for (auto& p : aside) contents.insert(readAll(p).substr(0, 16));
    EXPECT_EQ(contents.size(), 3u);
}

TEST_F(StoreDir, ADatabaseThatCannotBeOpenedIsMovedAside) {
    fs::create_directories(db());  // a folder where the file should be
    auto store = openStore(dir.string());
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    EXPECT_EQ(asideFiles().size(), 1u);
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
    EXPECT_TRUE(logged("in memory"));
}

TEST_F(StoreDir, ComponentsFindTheStoreAmongTheEnginesSystems) {
    Engine engine;
    Store& adopted = engine.adoptSystem(openStore(dir.string()));
    adopted.setInt("rokra", 9);
    ASSERT_EQ(engine.system<Store>(), &adopted);
    EXPECT_EQ(engine.system<Store>()->getInt("rokra"), 9);

    Engine test;
    test.addSystem<MemoryStore>().setString("naam", "Ali");
    EXPECT_EQ(test.system<Store>()->getString("naam"), "Ali");
}

}  // namespace
}  // namespace engine

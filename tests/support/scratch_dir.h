// A fresh directory per test (removed afterwards) and the debug log captured line by line.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace testsupport {

class ScratchDirTest : public testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name has a '/' in it: one folder, not a folder in a folder.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = std::filesystem::path(testing::TempDir()) / ("rovanta_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // A death test's child runs SetUp again and ends without TearDown: its folder goes at exit.
        if (!testing::GTEST_FLAG(internal_run_death_test).empty()) {
            static std::filesystem::path childDir;
            childDir = dir;
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(childDir, ignored);
            });
        }
        engine::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override {
        engine::setLogSink({});
        std::filesystem::remove_all(dir);
    }
    bool logged(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }

    std::filesystem::path dir;
    std::vector<std::string> lines;  // the log lines written during the test
};

}  // namespace testsupport

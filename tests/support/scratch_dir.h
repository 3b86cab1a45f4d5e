// A fresh directory per test (removed afterwards) and the debug log captured line by line.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace testsupport {

class ScratchDirTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(testing::TempDir()) /
              ("rovanta_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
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

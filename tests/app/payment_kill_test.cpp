// The game killed at any moment round a level's payment never leaves the progress half paid:
// the cash, the lifetime total and the passed level are written together or not at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/store.h"
#include "tests/support/scratch_dir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A headless level 0 on autopilot, its log on a pipe; killed `killAt` after its start, or when
// the log says the level is passed if `killAt` is negative. Returns how long after the start the
// log said so (or the kill came).
double runAndKill(const std::string& dataDir, double killAt) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = std::string(ROVANTA_BINARY_DIR) + "/app/rovanta";
    std::vector<std::string> args = {program,   "--headless", "--quick-race", "2",
                                     "--level", "0",          "--autopilot",  "--seed",
                                     "1",       "--log",      "--data-dir",   dataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return -1;
    }
    auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    double at = -1;
    if (killAt >= 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(killAt));
        at = since();
    } else {
        // Read the log until the judgement's line; the payment comes right after it.
        std::string log;
        char buffer[4096];
        ssize_t n = 0;
        while (log.find("Level Pass") == std::string::npos && (n = ::read(out[0], buffer, sizeof buffer)) > 0) {
            log.append(buffer, static_cast<std::size_t>(n));
        }
        at = since();
    }
    ::kill(pid, SIGKILL);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return at;
}

class PaymentKill : public testsupport::ScratchDirTest {};

TEST_F(PaymentKill, ProgressIsPaidWholeOrNotAtAll) {
    const double paidAt = runAndKill((dir / "timing").string(), -1);
    ASSERT_GT(paidAt, 0) << "the level never passed";
    // Kills spread over 60 ms either side of the payment's moment.
    int paid = 0;
    for (int k = 0; k < 7; ++k) {
        const std::string data = (dir / ("kill" + std::to_string(k))).string();
        const double at = runAndKill(data, std::max(0.0, paidAt - 0.06 + 0.02 * k));
        auto store = engine::openStore(data);
        const int cash = store->getInt("rokra"), lifetime = store->getInt("pakkiRozi");
        const bool passed = store->getInt("aalvl0") == 1;
        SCOPED_TRACE("killed at " + std::to_string(at) + " s");
        EXPECT_EQ(cash, lifetime);
        EXPECT_EQ(passed, cash > 0);
        paid += passed;
    }
    std::printf("paid in %d of 7 kills\n", paid);
}

}  // namespace

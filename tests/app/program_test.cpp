// The program's own run, as main gives it its command line: what it builds and what it leaves.
#include "app/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

// Collects the program's log lines for as long as it lives. The sink captures `this`, so the
// object must stay where it was built, and the destructor swaps in an empty sink before `lines`
// goes away.
struct Logged {
    std::vector<std::string> lines;
    Logged() {
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~Logged() { engine::setLogSink({}); }
    // `rfind` with position 0 can match only at the very start, so a line that holds the text
    // further in is not counted.
    int count(std::string_view start) const {
        int n = 0;
        for (const auto& l : lines) n += l.rfind(start, 0) == 0;
        return n;
    }
};

app::Options headless(const std::string& dir) {
    app::Options o;
    o.headless = true;
    o.seed = 1;
    o.seconds = 0.2;
    o.dataDir = dir;
    return o;
}

TEST(Program, AFreeRideBuildsItsWorldOnceWithOrWithoutAReport) {
    const std::string dir = std::string(ROVANTA_BINARY_DIR) + "/program_test";
    std::filesystem::create_directories(dir);
    // Each pass has its own `Logged`, so the second run's count starts from zero and a world built
    // twice in one run shows as 2.
    for (bool report : {false, true}) {
        Logged log;
        app::Options o = headless(dir);
        o.freeRide = true;
        if (report) o.reportFile = dir + "/report.json";
        EXPECT_EQ(app::runProgram(o), 0);
        EXPECT_EQ(log.count("free ride:"), 1) << (report ? "with" : "without") << " a report";
    }
    std::filesystem::remove_all(dir);
}

TEST(Program, AQuickRaceReportsTheRaceItRan) {
    const std::string dir = std::string(ROVANTA_BINARY_DIR) + "/program_quick_race_test";
    std::filesystem::create_directories(dir);
    app::Options o = headless(dir);
    // The report is expected to show finish place 0 and no cash, so the run has to end before the
    // player completes the 4 laps.
    o.seconds = 6;
    o.quickRace = 1;
    o.quickRaceLaps = 4;
    o.autopilot = true;
    o.reportFile = dir + "/report.json";
    ASSERT_EQ(app::runProgram(o), 0);
    std::ifstream in(o.reportFile);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // These are plain text searches, so key order and spacing matter too. The strings for wall
    // time, penalties and near-miss bonus stop before the value, which may vary from run to run.
    for (const char* field : {"\"track\": 1", "\"laps\": 4", "\"seed\": 1", "\"wallSeconds\": ", "\"riders\": [",
                              "\"player\": {\"finishPlace\": 0, \"reward\": 0, \"rokra\": 0, \"pakkiRozi\": 0, "
                              "\"collisions\": 0, \"penalties\": ",
                              "\"nearMissBonus\": ", "\"headOnCrash\": false}"})
        EXPECT_NE(json.find(field), std::string::npos) << field << " in\n" << json;
    int riders = 0;
    // The key appears once per rider entry; searching on from `at + 1` steps past the match just
    // counted.
    for (std::size_t at = json.find("\"lapsCrossed\""); at != std::string::npos;
         at = json.find("\"lapsCrossed\"", at + 1))
        ++riders;
    EXPECT_EQ(riders, 8);
    std::filesystem::remove_all(dir);
}

// A folder, a device that never ends or a file too large is refused with one line, not read.
TEST(Program, AnInputScriptIsReadOnlyFromARegularFileOfSaneSize) {
    const std::string dir = std::string(ROVANTA_BINARY_DIR) + "/program_input_test";
    std::filesystem::create_directories(dir);
    const std::string large = dir + "/large.txt";
    // 5 << 20 is 5,242,880 bytes. The temporary stream closes at the end of the statement, so the
    // whole file is on disk before the program opens it.
    std::ofstream(large) << std::string(5 << 20, '#');
    for (const std::string& input : {dir, std::string("/dev/zero"), large, dir + "/missing.txt"}) {
        app::Options o = headless(dir);
        o.freeRide = true;
        o.inputFile = input;
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::runProgram(o), 2) << input;
        const std::string said = testing::internal::GetCapturedStderr();
        // The message must be the first thing on stderr: output ahead of it would move the match
        // off position 0.
        EXPECT_EQ(said.rfind("rovanta: cannot read the input script " + input + ": ", 0), 0u) << said;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

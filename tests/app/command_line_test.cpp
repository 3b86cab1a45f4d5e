/*
 * Checks the command line parser from both ends: argument lists go in and either options or an
 * error must come out, and the help text is read back to see that it and the parser agree. The
 * tests go through parse(), which puts the program's name in front and returns the parser's
 * variant unchanged. Which side the variant holds is checked before it is read.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <vector>

namespace {

// The parser gets the pointers with no null after the last one, unlike main's argv, so it must go
// by the count.
std::variant<app::Options, app::ParseError> parse(std::vector<const char*> args) {
    args.insert(args.begin(), "rovanta");
    return app::parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
    auto r = parse({"--headless",   "--fixed-frame-time",
                    "--seconds",    "2.5",
                    "--frames",     "30",
                    "--seed",       "42",
                    "--data-dir",   "d",
                    "--log",        "--dev",
                    "--report",     "r.json",
                    "--screenshot", "s.png",
                    "--at",         "1.5",
                    "--view-track", "2",
                    "--track",      "1"});
    ASSERT_TRUE(std::holds_alternative<app::Options>(r));
    const auto& o = std::get<app::Options>(r);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fixedFrameTime);
    EXPECT_TRUE(o.log);
    EXPECT_TRUE(o.dev);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(*o.frames, 30);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.reportFile, "r.json");
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 1.5);
    EXPECT_EQ(o.viewTrack, 2);
    EXPECT_EQ(o.track, 1);
}

TEST(CommandLine, TheSceneToStartWith) {
    // An empty optional is written as -1, which for a level is a value the parser refuses, so the
    // two cannot be confused. The row with "0,4" reads as race 0 with 4 laps; autopilot, which
    // alone means the free ride, leaves freeRide false there.
    struct Case {
        std::vector<const char*> args;
        bool freeRide;
        int quickRace;   // -1: none
        int laps;        // -1: the stored setting
        int level = -1;  // -1: the stored setting
    } cases[] = {
        {{}, false, -1, -1},  // the game, at its menu
        {{"--track", "2"}, true, -1, -1},
        {{"--autopilot"}, true, -1, -1},  // the free ride against the riders
        {{"--free-ride"}, true, -1, -1},
        {{"--quick-race", "1"}, false, 1, -1},
        {{"--quick-race", "0,4", "--autopilot"}, false, 0, 4},
        {{"--quick-race", "2", "--level", "9"}, false, 2, -1, 9},
        {{"--level", "0", "--quick-race", "2"}, false, 2, -1, 0},
    };
    for (const auto& c : cases) {
        auto r = parse(c.args);
        ASSERT_TRUE(std::holds_alternative<app::Options>(r));
        const auto& o = std::get<app::Options>(r);
        EXPECT_EQ(o.freeRide, c.freeRide) << c.args.size();
        EXPECT_EQ(o.quickRace.value_or(-1), c.quickRace);
        EXPECT_EQ(o.quickRaceLaps.value_or(-1), c.laps);
        EXPECT_EQ(o.quickRaceLevel.value_or(-1), c.level);
    }
}

TEST(CommandLine, RejectsUnknownAndMalformedArguments) {
    // Several rows lie just past a limit accepted above: level 10 beside 9, -1 beside 0, and 5
    // laps beside 4. A level is refused without a quick race and for race 1, though race 2 takes
    // one.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--seconds"},
        {"--seconds", "abc"},
        {"--seconds", "-1"},
        {"--frames", "1.5"},
        {"--seed", "-3"},
        {"--view-track", "3"},
        {"--track", "-1"},
        {"--report", ""},
        {"extra"},
        {"--quick-race"},
        {"--quick-race", "3"},
        {"--quick-race", "0,0"},
        {"--quick-race", "0,1"},  // the lap setting is the menu's: 2, 3 or 4
        {"--quick-race", "0,5"},
        {"--quick-race", "0,"},
        {"--quick-race", "1,x"},
        {"--quick-race", "0", "--track", "1"},
        {"--quick-race", "0", "--ride"},
        {"--telemetry", "t.csv"},
        {"--quick-race", "2", "--level", "10"},
        {"--quick-race", "2", "--level", "-1"},
        {"--quick-race", "2", "--level"},
        {"--quick-race", "1", "--level", "3"},
        {"--level", "3"},
    };
    for (const auto& args : bad) {
        auto r = parse(args);
        ASSERT_TRUE(std::holds_alternative<app::ParseError>(r)) << args[0];
        const auto& message = std::get<app::ParseError>(r).message;
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
    }
}

// The help is what a player learns the options from: each name it lists (the option's and its
// alias) must be one the parser reads, taking a value exactly when the help shows its form.
TEST(CommandLine, TheHelpListsWhatTheParserReads) {
    std::istringstream help(app::usage());
    int listed = 0;
    for (std::string line; std::getline(help, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        std::istringstream words(line);
        std::vector<std::string> names;
        std::string word;
        // Collects the leading words that start with a dash, less a trailing comma, and leaves the
        // first other word in hand. From "  -x, --long N" come the names -x and --long, and the
        // word N. That word decides takesValue by its first letter, so the description of an
        // option without a value must not start with a capital.
        while (words >> word && word.front() == '-')
            names.push_back(word.back() == ',' ? word.substr(0, word.size() - 1) : word);
        const bool takesValue = std::isupper(static_cast<unsigned char>(word.front()));  // "N", "FILE", "T[,L]"
        for (const auto& name : names) {
            auto r = parse({name.c_str()});
            const auto* error = std::get_if<app::ParseError>(&r);
            EXPECT_EQ(error && error->message.starts_with("unknown argument"), false) << line;
            EXPECT_EQ(error && error->message == name + " needs a value", takesValue) << line;
            ++listed;
        }
    }
    // Without a floor the test would pass if the help's layout changed and no line matched.
    EXPECT_GT(listed, 20);
}

}  // namespace

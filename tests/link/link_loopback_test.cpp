// The game, headless on its real UDP link, raced by the real controller app (rovanta-link) over
// loopback: connect, start, positions, the end with a place on the game's result panel; in this
// process, and as two game processes racing each other.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/scene.h"
#include "tests/support/game_scene_fixture.h"

namespace rovanta {
namespace {

// The app raced by `games` ("--game 127.0.0.1:{port}:{appPort}", say).
void raceToAPlace(std::string_view games) {
    // Two ports a process: the tests run side by side, in processes of consecutive ids.
    const int port = 20000 + 2 * static_cast<int>(::getpid() % 10000);
    const int appPort = port + 1;
    testsupport::HeadlessGame game(7, {});
    game.engine.config().set("link.port", std::to_string(port));
    game.engine.config().set("link.appPort", std::to_string(appPort));
    game.engine.config().set("link.handshake", "Rovanta");
    GameScene scene = buildGameScene(game.engine);
    game.frames(1);

    const std::string app =
        fmt::format("{}/tools/rovanta-link {} --map 0 --seconds 6 </dev/null >/dev/null &", ROVANTA_BINARY_DIR,
                    fmt::format(fmt::runtime(games), fmt::arg("port", port), fmt::arg("appPort", appPort)));
    ASSERT_EQ(std::system(app.c_str()), 0);

    bool started = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (std::chrono::steady_clock::now() < until && scene.screens.posInfoGO->text.empty()) {
        game.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        started = started || scene.bikes[0]->activeSelf();
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(scene.screens.posInfoGO->text, "your position : 1");
    EXPECT_TRUE(testsupport::shown(scene.screens.mpGoObj));
    game.engine.shutdown();
}

TEST(LinkLoopback, ControllerAppRacesTheGameToAPlace) { raceToAPlace("--game 127.0.0.1:{port}:{appPort}"); }

// The game answers the handshake broadcast on loopback's broadcast address and is raced.
TEST(LinkLoopback, ControllerAppFindsTheGameByBroadcast) {
    raceToAPlace("--discover 127.255.255.255:{port}:{appPort}");
}

// A fresh data folder of a game process, its link on `port` with the app's replies to `appPort`,
// and an input script that holds the throttle from the start.
std::filesystem::path gameFolder(int port, int appPort) {
    std::string name = (std::filesystem::path(testing::TempDir()) / "rovanta_link_XXXXXX").string();
    if (!::mkdtemp(name.data())) return {};
    const std::filesystem::path dir = name;
    std::ofstream(dir / "config.ini") << fmt::format("link.port = {}\nlink.appPort = {}\nlink.handshake = Rovanta\n",
                                                     port, appPort);
    std::ofstream(dir / "ride.txt") << "0 press w\n";
    return dir;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A remote rider's figure ("positions", "farthest") in a game's report; -1 when the rider never
// came.
float riderFigure(const std::string& report, const std::string& id, const std::string& figure) {
    std::smatch m;
    const std::regex pattern("\"" + id + "\": \\{[^}]*\"" + figure + "\": ([0-9.]+)");
    return std::regex_search(report, m, pattern) ? std::stof(m[1]) : -1;
}

// Two games, each a headless process of its own (its data folder, its ports) paced at the wall
// clock, raced against each other by rovanta-link: each shows the other riding as a remote
// rider, and both end on their result panels with a place.
TEST(LinkLoopback, TwoGameProcessesRaceEachOther) {
    // Four ports a process, apart from the two of the tests above.
    const int port = 40000 + 4 * static_cast<int>(::getpid() % 6000);
    const std::filesystem::path games[] = {gameFolder(port, port + 1), gameFolder(port + 2, port + 3)};
    ASSERT_FALSE(games[0].empty() || games[1].empty());
    std::string line;
    for (const std::filesystem::path& dir : games) {
        line += fmt::format(
            "{}/app/rovanta --headless --real-time --seconds 14 --seed 1 --data-dir {} --input {} --report {} "
            "2>/dev/null & ",
            ROVANTA_BINARY_DIR, dir.string(), (dir / "ride.txt").string(), (dir / "report.json").string());
    }
    line += fmt::format(
        "{}/tools/rovanta-link --game 127.0.0.1:{}:{} --game 127.0.0.1:{}:{} --map 0 --seconds 6 </dev/null "
        ">/dev/null; wait",
        ROVANTA_BINARY_DIR, port, port + 1, port + 2, port + 3);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(std::system(line.c_str()), 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const std::string reports[] = {fileText(games[0] / "report.json"), fileText(games[1] / "report.json")};
    for (const std::filesystem::path& dir : games) std::filesystem::remove_all(dir);
    // The riders ride some 2 s after the countdown: positions go at most ten a second, each
    // half a metre or more from the last.
    const char* others[] = {"Player_1", "Player_0"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(riderFigure(reports[i], others[i], "positions"), 5) << reports[i];
        EXPECT_GT(riderFigure(reports[i], others[i], "farthest"), 5) << reports[i];
    }
    EXPECT_NE(reports[0].find("\"results\": [\"your position : 1\"]"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("\"results\": [\"your position : 2\"]"), std::string::npos) << reports[1];
    EXPECT_GE(wall, 14) << "the games keep to the wall clock";
}

}  // namespace
}  // namespace rovanta

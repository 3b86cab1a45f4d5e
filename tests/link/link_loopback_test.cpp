// The game, headless in this process on its real UDP link, raced by the real controller app
// (rovanta-link) over loopback: connect, start, positions, the end with a place on the game's
// result panel.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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

}  // namespace
}  // namespace rovanta

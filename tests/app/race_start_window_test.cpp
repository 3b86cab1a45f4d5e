// Starting a race from the game's menu in a real window (under Xvfb in CI), on every track, by
// the instructions' start control: the track's drawn part is built on the way, behind the
// loading view, and the race then shows its
// sky above and its road below.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/palette.h"
#include "content/track_decor.h"
#include "engine/store/memory_store.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "scene/game_scene.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/menu_walk.h"
#include "tests/support/window_game.h"

namespace {

using testsupport::Picture;

float gap(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class RaceStart : public ::testing::TestWithParam<int> {};

TEST_P(RaceStart, TheMenuGivesWayToTheLoadingViewThenToTheTrack) {
    const int track = GetParam();
    testsupport::WindowGame game{7};
    // Track 2 bought, so that its card takes the click instead of its lock.
    rovanta::keys::write(game.engine.addSystem<engine::MemoryStore>(), rovanta::keys::lvl222, 1);
    rovanta::GameScene scene;
    if (!testsupport::openMenu(game, scene)) GTEST_SKIP() << "no display";
    auto shot = [&](const std::string& name) {
        return game.screenshot("race_start_" + std::to_string(track) + "_" + name, 1);
    };
    ASSERT_NO_FATAL_FAILURE(testsupport::rideFromMenu(game, track, 1));
    // The frame of the click shows the loading view; the race is set up behind it the frame
    // after, which shows it again while the track's decor waits its turn.
    const engine::Color backdrop = rovanta::palette::panel;
    for (const char* name : {"click", "setUp"}) {
        Picture cover = shot(name);
        ASSERT_TRUE(cover.ok());
        for (float x : {0.05f, 0.95f})
            for (float y : {0.05f, 0.95f})
                EXPECT_LT(gap(cover.at(x, y), backdrop), 0.1f) << name << ": the loading view at " << x << ", " << y;
    }
    ASSERT_EQ(scene.camSet->meraSkootar.get(), scene.bikes[static_cast<std::size_t>(track)])
        << "the click started the race";

    // The track's decor is built behind the loading view a few meshes a frame, its colliders'
    // trees on worker threads: a loaded machine takes more frames for it.
    const auto* decor = scene.world.tracks[static_cast<std::size_t>(track)].root->getComponent<rovanta::TrackDecor>();
    for (int frame = 0; frame < 300 && ((decor && !decor->built()) || testsupport::shown(scene.camSet->loading));
         ++frame)
        game.frames(1);
    game.frames(10);
    Picture race = shot("race");
    ASSERT_TRUE(race.ok());
    // Above the horizon, between the gantry, the stands and the trees: a bright, tinted sky (blue,
    // or track 2's evening); below it the grey road, round the HUD's panels.
    int sky = 0, road = 0;
    for (float x = 0.1f; x < 0.9f; x += 0.02f) {
        const engine::Color top = race.at(x, 0.2f), low = race.at(x, 0.7f);
        const float spread = std::max({top.r, top.g, top.b}) - std::min({top.r, top.g, top.b});
        sky += top.r + top.g + top.b > 1.5f && spread > 0.05f;  // track 1 has a hazy sky
        road += std::abs(low.r - low.g) < 0.08f && std::abs(low.g - low.b) < 0.08f && low.r > 0.15f && low.r < 0.7f;
    }
    EXPECT_GT(sky, 10) << "sky above";
    EXPECT_GT(road, 5) << "road below";
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, RaceStart, ::testing::Values(0, 1, 2));

}  // namespace

// The chase camera in the real race on track 0, the throttle held from the start: the bike runs
// into the back of a car going its way at speed and stops behind it (the route assist keeps it
// in the car's lane, so it rides on again). Through all of it the camera stays clear of the bike
// and its rider.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/smooth_follow.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using testsupport::GameSceneFixture;

TEST(ChaseCameraScene, StaysClearOfTheBikeThroughACrashAndAStopBehindACar) {
    GameSceneFixture game({0});
    ASSERT_TRUE(game.startQuickRace(0, 3, false));
    game.frames(3);
    auto& input = *game.engine.system<engine::Input>();
    input.setKey("up", true);
    game.seconds(4.5);  // the countdown: the race starts in first person
    rovanta::BikeControl* bike = game.player();
    ASSERT_TRUE(bike);
    bike->object().send("camChange");
    game.frames(2);
    auto* follow = game.scene.rig->getComponent<rovanta::SmoothFollow>();
    ASSERT_TRUE(follow && follow->enabled() && follow->target) << "the chase view";

    float topSpeed = 0, slowestAfter = 1000;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        game.frames(1);
        topSpeed = std::max(topSpeed, bike->speed);
        if (topSpeed > 60) slowestAfter = std::min(slowestAfter, bike->speed);
        const float d = (game.scene.rig->position() - bike->object().position()).length();
        // The bike and its rider reach about a metre from the bike's origin.
        ASSERT_GT(d, 1.4f) << "at " << frame / 60.0f << " s, " << bike->speed << " KPH";
    }
    EXPECT_GT(topSpeed, 60) << "it met a car at speed";
    EXPECT_LT(slowestAfter, 5) << "and stood behind it";
}

}  // namespace

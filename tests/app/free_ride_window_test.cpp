// The free ride in a real window (under Xvfb in CI): the mouse on the on-screen GAS button
// rides the bike, and the picture shows the road, the bike in the middle and the HUD's dial.
#include <gtest/gtest.h>

#include "bike/bike_control.h"
#include "scene/free_ride.h"
#include "tests/support/window_game.h"

namespace {

using testsupport::Picture;

bool grey(engine::Color c) {
    return std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.08f && c.r > 0.15f && c.r < 0.7f;
}

TEST(FreeRideWindow, HoldingTheGasButtonWithTheMouseRidesTheBike) {
    testsupport::WindowGame game{7};
    if (!game.open()) GTEST_SKIP() << "no display";
    rovanta::buildFreeRide(game.engine, 0);
    game.frames(5);
    auto& control = *game.engine.scene().find("myBike")->getComponent<rovanta::BikeControl>();
    ASSERT_TRUE(game.press("ridingHud/pepsi/accelerate"));
    game.frames(90);
    EXPECT_GT(control.speed, 30);
    game.release();
    game.frames(1);
    EXPECT_FALSE(control.riderInput.suthan) << "letting go releases the button";

    Picture pic = game.screenshot("free_ride_test");
    ASSERT_TRUE(pic.ok()) << "no screenshot at " << pic.path;
    int sky = 0;  // along the top, between the start gantry and the trees
    for (float x = 0; x <= 1; x += 0.02f) {
        engine::Color c = pic.at(x, 0.04f);
        if (c.b > c.r + 0.1f) ++sky;
    }
    EXPECT_GT(sky, 5) << "sky at the top";
    EXPECT_TRUE(grey(pic.at(0.35f, 0.6f))) << "road left of the bike";
    int bike = 0;  // the red sport bike in the middle
    for (float y = 0.25f; y < 0.6f; y += 0.01f) {
        engine::Color c = pic.at(0.5f, y);
        if (c.r > c.g + 0.3f && c.r > c.b + 0.3f) ++bike;
    }
    EXPECT_GT(bike, 2) << "the bike in the middle";
    engine::Color dial = pic.at(0.755f, 0.985f);
    EXPECT_LT(dial.r + dial.g + dial.b, 0.6f) << "the dial's dark face at the bottom right, clear of the bike";
}

}  // namespace

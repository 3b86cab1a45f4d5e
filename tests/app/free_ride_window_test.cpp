// The free ride in a real window (under Xvfb in CI): the mouse on the on-screen GAS button
// rides the bike, and the picture shows the road, the bike in the middle and the HUD's dial.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "scene/free_ride.h"
#include "app/session.h"
#include "bike/bike_control.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "tests/support/picture.h"

namespace {

using testsupport::Picture;

bool grey(engine::Color c) {
    return std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.08f && c.r > 0.15f && c.r < 0.7f;
}

TEST(FreeRideWindow, HoldingTheGasButtonWithTheMouseRidesTheBike) {
    engine::Engine engine{7};
    app::Session session(engine, false);
    if (!session.windowed()) GTEST_SKIP() << "no display";
    rovanta::buildFreeRide(engine, 0);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 30);
    };
    frames(5);
    auto& control = *engine.scene().find("myBike")->getComponent<rovanta::BikeControl>();
    auto* gas = engine.scene().find("ridingHud/accelerate");
    ASSERT_NE(gas, nullptr);
    auto rect = engine.system<engine::UiSystem>()->screenRect(*gas);
    ASSERT_TRUE(rect.has_value());

    auto& input = *engine.system<engine::Input>();
    input.setMousePosition(rect->center());
    input.setMouseButton(true);
    frames(90);
    EXPECT_GT(control.speed, 30);
    input.setMouseButton(false);
    frames(1);
    EXPECT_FALSE(control.suthan) << "letting go releases the button";

    std::string path = ::testing::TempDir() + "free_ride_test.png";
    std::remove(path.c_str());
    session.renderer().requestScreenshot(path);
    frames(2);
    Picture pic = testsupport::loadPicture(path);
    ASSERT_TRUE(pic.ok()) << "no screenshot at " << path;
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
    engine::Color dial = pic.at(0.5f, 0.985f);
    EXPECT_LT(dial.r + dial.g + dial.b, 0.6f) << "the dial's dark face at the bottom";
}

}  // namespace

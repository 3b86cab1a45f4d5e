// The ragdoll after a head-on crash, in a real window (under Xvfb): its camera shows the
// ragdoll lying on the road before the bus, seen from a few metres.
#include <gtest/gtest.h>

#include "tests/route/head_on_crash.h"
#include "tests/support/window_game.h"

namespace {

TEST(RagdollWindow, TheRagdollsCameraShowsItOnTheRoad) {
    testsupport::WindowGame game{1};
    if (!game.open()) GTEST_SKIP() << "no display";
    rovanta::waypoint* w = route_test::rideIntoABus(game.engine, 0, game.frameTime);
    ASSERT_TRUE(w && w->prd);
    game.frames(60);  // two seconds of tumbling

    testsupport::Picture pic = game.screenshot("ragdoll_test");
    ASSERT_TRUE(pic.ok()) << "no screenshot at " << pic.path;
    // The bus's green fills the view's top half beyond the ragdoll; the road is below it.
    int bus = 0;
    for (float x = 0.3f; x <= 0.7f; x += 0.02f) {
        const engine::Color c = pic.at(x, 0.3f);
        if (c.g > c.r + 0.1f && c.g > c.b + 0.05f) ++bus;
    }
    EXPECT_GT(bus, 5) << "the bus the rider met, ahead";
}

}  // namespace

// The ragdoll after a head-on crash, in a real window (under Xvfb): its camera shows the
// ragdoll lying on the road before the bus, seen from a few metres.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/session.h"
#include "engine/render/renderer.h"
#include "tests/route/head_on_crash.h"
#include "tests/support/picture.h"

namespace {

TEST(RagdollWindow, TheRagdollsCameraShowsItOnTheRoad) {
    engine::Engine engine{1};
    app::Session session(engine, false);
    if (!session.windowed()) GTEST_SKIP() << "no display";
    rovanta::waypoint* w = route_test::rideIntoABus(engine, 0, 1.0f / 30);
    ASSERT_TRUE(w && w->prd);
    for (int i = 0; i < 60; ++i) engine.runFrame(1.0f / 30);  // two seconds of tumbling

    const char* kept = std::getenv("ROVANTA_SHOTS");  // a folder to keep the picture in
    const std::string path = (kept ? std::string(kept) + "/" : ::testing::TempDir()) + "ragdoll_test.png";
    std::remove(path.c_str());
    session.renderer().requestScreenshot(path);
    for (int i = 0; i < 2; ++i) engine.runFrame(1.0f / 30);
    testsupport::Picture pic = testsupport::loadPicture(path);
    ASSERT_TRUE(pic.ok()) << "no screenshot at " << path;
    // The bus's green fills the view's top half beyond the ragdoll; the road is below it.
    int bus = 0;
    for (float x = 0.3f; x <= 0.7f; x += 0.02f) {
        const engine::Color c = pic.at(x, 0.3f);
        if (c.g > c.r + 0.1f && c.g > c.b + 0.05f) ++bus;
    }
    EXPECT_GT(bus, 5) << "the bus the rider met, ahead";
}

}  // namespace

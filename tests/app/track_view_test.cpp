// Looking at each track from its viewer in a real window (under Xvfb in CI): the picture has a
// sky above and a road below, as a player flying along the route would see it.
#include "scene/track_view.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/window_game.h"

namespace {

class TrackView : public ::testing::TestWithParam<int> {};

TEST_P(TrackView, ShowsSkyAboveAndRoadBelow) {
    testsupport::WindowGame game{5, 1.0f / 60};
    if (!game.open()) GTEST_SKIP() << "no display";
    rovanta::buildTrackView(game.engine, GetParam());
    game.frames(40);
    const testsupport::Picture pic = game.screenshot("track_view_" + std::to_string(GetParam()));
    ASSERT_TRUE(pic.ok()) << "no screenshot at " << pic.path;
    // Not blank: the top and the bottom differ clearly.
    engine::Color top = pic.at(0.5f, 0.03f), bottom = pic.at(0.5f, 0.97f);
    float difference = std::abs(top.r - bottom.r) + std::abs(top.g - bottom.g) + std::abs(top.b - bottom.b);
    EXPECT_GT(difference, 0.3f);
    // The sky is bright; the viewer flies over the racing line, so the road fills the bottom middle.
    EXPECT_GT(top.r + top.g + top.b, 1.8f);
    int asphalt = 0, samples = 0;
    for (float x = 0.35f; x < 0.65f; x += 0.01f, ++samples) {
        engine::Color c = pic.at(x, 0.9f);
        bool grey = std::abs(c.r - c.g) < 0.1f && std::abs(c.g - c.b) < 0.1f && c.r < 0.6f;
        if (grey) ++asphalt;
    }
    EXPECT_GT(asphalt, samples / 2) << "road below";
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, TrackView, ::testing::Values(0, 1, 2));

}  // namespace

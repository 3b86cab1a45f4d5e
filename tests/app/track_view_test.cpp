// Looking at each track from its viewer in a real window (under Xvfb in CI): the picture has a
// sky above and a road below, as a player flying along the route would see it.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "scene/track_view.h"

namespace {

class TrackView : public ::testing::TestWithParam<int> {};

TEST_P(TrackView, ShowsSkyAboveAndRoadBelow) {
    engine::Engine engine{5};
    app::Session session(engine, false);
    if (!session.windowed()) GTEST_SKIP() << "no display";
    rovanta::buildTrackView(engine, GetParam());
    std::string path = ::testing::TempDir() + "track_view_" + std::to_string(GetParam()) + ".png";
    std::remove(path.c_str());
    for (int i = 0; i < 40; ++i) engine.runFrame(1.0f / 60.0f);
    session.renderer().requestScreenshot(path);
    for (int i = 0; i < 2; ++i) engine.runFrame(1.0f / 60.0f);

    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(path.c_str(), &w, &h, &channels, 3),
                                                          stbi_image_free);
    ASSERT_TRUE(pixels) << "no screenshot at " << path;
    auto at = [&](float fx, float fy) {
        const unsigned char* p = pixels.get() + (static_cast<int>(fy * (h - 1)) * w + static_cast<int>(fx * (w - 1))) * 3;
        return engine::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
    };
    // Not blank: the top and the bottom differ clearly.
    engine::Color top = at(0.5f, 0.03f), bottom = at(0.5f, 0.97f);
    float difference = std::abs(top.r - bottom.r) + std::abs(top.g - bottom.g) + std::abs(top.b - bottom.b);
    EXPECT_GT(difference, 0.3f);
    // The sky is bright; the viewer flies over the racing line, so the road fills the bottom middle.
    EXPECT_GT(top.r + top.g + top.b, 1.8f);
    int asphalt = 0, samples = 0;
    for (float x = 0.35f; x < 0.65f; x += 0.01f, ++samples) {
        engine::Color c = at(x, 0.9f);
        bool grey = std::abs(c.r - c.g) < 0.1f && std::abs(c.g - c.b) < 0.1f && c.r < 0.6f;
        if (grey) ++asphalt;
    }
    EXPECT_GT(asphalt, samples / 2) << "road below";
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, TrackView, ::testing::Values(0, 1, 2));

}  // namespace

// Projection, view and viewport maths of cameras.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {

using namespace engine;

Vector3 clip(const Matrix4& m, Vector3 p) {
    float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
    float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
    float z = m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3);
    float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    return {x / w, y / w, z / w};
}

TEST(Camera, PerspectiveMapsTheFrustumOntoClipSpace) {
    Matrix4 p = perspective(90, 2, 0.5f, 100);
    // Near and far planes at depth -1 and 1; straight ahead at the centre.
    EXPECT_NEAR(clip(p, {0, 0, 0.5f}).z, -1, 1e-5f);
    EXPECT_NEAR(clip(p, {0, 0, 100}).z, 1, 1e-4f);
    // 90 degrees vertically: the top edge at 45 degrees up; the side edge twice as wide.
    EXPECT_NEAR(clip(p, {0, 10, 10}).y, 1, 1e-5f);
    EXPECT_NEAR(clip(p, {20, 0, 10}).x, 1, 1e-5f);
    // Left-handed: +X stays on the right, +Y up.
    EXPECT_GT(clip(p, {1, 0, 10}).x, 0);
    EXPECT_GT(clip(p, {0, 1, 10}).y, 0);
}

TEST(Camera, ViewFollowsTheObjectAndIgnoresItsScale) {
    Engine e;
    SceneObject& o = e.scene().create("cam");
    o.setPosition({0, 2, -10});
    o.setLocalScale({3, 3, 3});
    auto& cam = o.addComponent<Camera>();
    Vector3 ahead = cam.view().transformPoint({0, 2, 0});
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    // Turned right by 90 degrees, the camera looks along +X.
    o.setEulerAngles({0, 90, 0});
    Vector3 p = cam.worldToViewportPoint({10, 2, -10}, 16.0f / 9);
    EXPECT_NEAR(p.x, 0.5f, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    EXPECT_NEAR(p.z, 10, 1e-4f);
    // A point to the camera's right lands right of the centre; behind reads negative.
    EXPECT_GT(cam.worldToViewportPoint({10, 2, -12}, 16.0f / 9).x, 0.5f);
    EXPECT_LT(cam.worldToViewportPoint({-10, 2, -10}, 16.0f / 9).z, 0);
}

TEST(Camera, ViewportRectangleInPixels) {
    struct Case {
        ViewportRect rect;
        PixelRect want;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 1280, 720}},
        {{0.5f, 0, 0.5f, 1}, {640, 0, 640, 720}},           // right half (split screen)
        {{0.25f, 0.5f, 0.5f, 0.5f}, {320, 360, 640, 360}},  // top middle
        {{0.8f, 0.8f, 0.5f, 0.5f}, {1024, 576, 256, 144}},  // clipped at the window's edge
        {{-0.5f, 0, 0.4f, 1}, {0, 0, 0, 720}},              // outside: nothing
    };
    Engine e;
    auto& cam = e.scene().create("cam").addComponent<Camera>();
    for (const Case& c : cases) {
        cam.viewport = c.rect;
        PixelRect r = cam.pixelRect(1280, 720);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.width, c.want.width);
        EXPECT_EQ(r.height, c.want.height);
    }
}

TEST(Camera, OrthographicPixelsFromTheTopLeft) {
    Matrix4 o = orthographicPixels(200, 100);
    Vector3 tl = o.transformPoint({0, 0, 0}), br = o.transformPoint({200, 100, 0});
    EXPECT_NEAR(tl.x, -1, 1e-6f);
    EXPECT_NEAR(tl.y, 1, 1e-6f);
    EXPECT_NEAR(br.x, 1, 1e-6f);
    EXPECT_NEAR(br.y, -1, 1e-6f);
}

}  // namespace

// The headset's view in a real window: two eyes side by side, each bent by its lens (black
// corners, the view filling the eye across), with the gaze pointer in the middle of each; a VR
// race riding and paused, the pause screen whole in both eyes; the VR instruction screen in the
// headset on the way from the menu to a VR race; a VR race's banner in both eyes.
#include <gtest/gtest.h>

#include <cmath>

#include "content/messages.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/memory_store.h"
#include "engine/ui/canvas.h"
#include "frontend/on_screen_controls.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "scene/game_scene.h"
#include "scene/quick_race.h"
#include "tests/support/menu_walk.h"
#include "tests/support/window_game.h"
#include "vr/stereo_rig.h"

namespace {

using testsupport::Picture;

float brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

// Other tests' windows on the shared X server move the pointer inside ours, and on the desktop
// the mouse turns the head: a test that looks for something ahead holds the head still.
void holdTheHead(testsupport::WindowGame& game) { game.engine.config().set("vr.mouseDegreesPerPixel", "0"); }

// Each eye's corners black, its lens centre's pointer white, and the view between them.
void expectTwoLensedEyes(const Picture& pic, const rovanta::StereoRig& rig) {
    for (std::size_t i = 0; i < 2; ++i) {
        const float x0 = rig.eyes[i].viewport.x, w = rig.eyes[i].viewport.width;
        for (auto [fx, fy] : {std::pair{0.01f, 0.01f}, {0.99f, 0.01f}, {0.01f, 0.99f}, {0.99f, 0.99f}})
            EXPECT_LT(brightness(pic.at(x0 + fx * w, fy)), 0.02f) << "eye " << i << " corner " << fx << "," << fy;
        const float cx = x0 + rig.eyes[i].lensCenterX * w;
        EXPECT_GT(brightness(pic.at(cx, 0.5f)), 0.97f) << "eye " << i << ": the gaze pointer";
        EXPECT_GT(brightness(pic.at(cx + 0.1f * w, 0.5f)), 0.05f) << "eye " << i << ": the view beside the pointer";
    }
}

TEST(StereoWindow, TwoEyesSideBySideThroughTheirLenses) {
    testsupport::WindowGame game{7};
    if (!game.open()) GTEST_SKIP() << "no display";
    auto& scene = game.engine.scene();
    // Seen from above: red left of the middle, blue right of it.
    auto plane = [&](engine::Vector3 at, engine::Color c) {
        auto& o = scene.create("plane");
        o.setPosition(at);
        o.addComponent<engine::MeshRenderer>(engine::Mesh::make(engine::buildPlane(40, 40)),
                                             engine::Material::make("plain", c, false));
    };
    plane({-20, 0, 0}, {1, 0, 0});
    plane({20, 0, 0}, {0, 0, 1});
    auto& rigObject = scene.create("vrCam");
    rigObject.setPosition({0, 10, 0});
    rigObject.setRotation(engine::Quaternion::euler(90, 0, 0));
    rovanta::HeadsetDevice device;
    device.eyeDistance = 2;  // far apart, so each eye sees its own side nearer the middle
    auto& rig = rovanta::buildStereoRig(scene, rigObject, device, 100);
    game.frames(3);
    Picture pic = game.screenshot("vr_stereo_lenses");
    ASSERT_TRUE(pic.ok());
    expectTwoLensedEyes(pic, rig);
    for (std::size_t i = 0; i < 2; ++i) {
        const float x0 = rig.eyes[i].viewport.x, w = rig.eyes[i].viewport.width;
        const engine::Color left = pic.at(x0 + 0.3f * w, 0.5f), right = pic.at(x0 + 0.7f * w, 0.5f);
        EXPECT_GT(left.r, 0.5f) << "eye " << i << ": red on its left";
        EXPECT_GT(right.b, 0.5f) << "eye " << i << ": blue on its right";
    }
    // The eyes stand apart: the boundary between red and blue sits further right in the left
    // eye's view than in the right eye's.
    auto boundary = [&](std::size_t i) {
        const float x0 = rig.eyes[i].viewport.x, w = rig.eyes[i].viewport.width;
        float f = 0.1f;
        while (f < 0.9f && pic.at(x0 + f * w, 0.4f).r > 0.5f) f += 0.002f;
        return f;
    };
    EXPECT_GT(boundary(0), boundary(1) + 0.02f);
}

// Runs of the pause screen's secondary button face down the column at x (fractions of the
// picture), between the heights y0 and y1.
int secondaryButtonsDown(const Picture& pic, float x, float y0, float y1) {
    const engine::Color face{0.231f, 0.510f, 0.769f};  // palette::secondary
    auto isFace = [&](engine::Color c) {
        return std::abs(c.r - face.r) < 0.1f && std::abs(c.g - face.g) < 0.1f && std::abs(c.b - face.b) < 0.1f;
    };
    int runs = 0;
    bool in = false;
    for (float y = y0; y <= y1; y += 0.5f / static_cast<float>(pic.height)) {
        const bool now = isFace(pic.at(x, y));
        if (now && !in) ++runs;
        in = now;
    }
    return runs;
}

// `--vr --quick-race 0` as a player would see it in the headset, riding and then paused: the
// pause screen in each eye, its restart and menu buttons both in sight over the bike's dash.
TEST(StereoWindow, AVrQuickRaceShowsTheTrackAndThePauseScreenThroughBothLenses) {
    testsupport::WindowGame game{7};
    holdTheHead(game);
    game.engine.addSystem<engine::MemoryStore>();
    if (!game.open()) GTEST_SKIP() << "no display";
    rovanta::GameScene scene = rovanta::buildGameScene(game.engine);
    rovanta::QuickRace* quick = rovanta::startQuickRace(scene, 0, 1, false, false);
    ASSERT_TRUE(quick);
    quick->vr = true;
    game.frames(150);  // 5 s: the countdown over, riding
    auto* stereo = scene.camSet->vrCam->getComponent<rovanta::StereoRig>();
    ASSERT_TRUE(stereo);
    const rovanta::StereoRig& rig = *stereo;
    Picture riding = game.screenshot("vr_quick_race");
    ASSERT_TRUE(riding.ok());
    expectTwoLensedEyes(riding, rig);

    scene.rig->getComponent<rovanta::onScreenControls>()->pause();
    Picture pic = game.screenshot("vr_pause_screen");
    ASSERT_TRUE(pic.ok());
    for (std::size_t i = 0; i < 2; ++i) {
        // Beside the captions, within the buttons' faces.
        const float w = rig.eyes[i].viewport.width;
        const float x = rig.eyes[i].viewport.x + rig.eyes[i].lensCenterX * w + 0.075f * w;
        EXPECT_EQ(secondaryButtonsDown(pic, x, 0.5f, 0.95f), 2) << "eye " << i << ": restart and menu";
    }
}

// The menu's road to a VR race: the instruction screen shows in the headset, its title in both
// eyes over the garage; 8 s on the race starts in VR mode and the screen is back in the menu.
TEST(StereoWindow, TheVrInstructionScreenShowsInTheHeadsetOnTheWayToAVrRace) {
    rovanta::omniReset();
    testsupport::WindowGame game{7};
    holdTheHead(game);
    auto& store = game.engine.addSystem<engine::MemoryStore>();
    if (!game.open()) GTEST_SKIP() << "no display";
    rovanta::GameScene scene = rovanta::buildGameScene(game.engine);
    game.frames(3);
    auto click = [&](const std::string& path, int after = 8) { return testsupport::menuClick(game, path, after); };
    ASSERT_TRUE(click("mainPanel/play"));
    ASSERT_TRUE(click("mulkPanel/page0/asia/0"));
    ASSERT_TRUE(click("trackPanel/track0"));
    ASSERT_TRUE(click("lapPanel/laps2", 36));
    ASSERT_TRUE(click("ftSettings/mode/mode1"));
    ASSERT_TRUE(click("ftSettings/start", 60));
    ASSERT_EQ(rovanta::keys::read(store, rovanta::keys::vMode), 1);

    engine::SceneObject& screen = *scene.menu.vrLoding.get();
    engine::SceneObject* menu = scene.menu.root.get();
    ASSERT_TRUE(screen.activeInHierarchy());
    EXPECT_TRUE(scene.camSet->vrCam->activeInHierarchy());
    EXPECT_FALSE(scene.camSet->saadaCam->activeInHierarchy());
    EXPECT_NE(screen.parent(), menu) << "hung in the headset";
    EXPECT_FALSE(menu->getComponent<engine::Canvas>()->enabled()) << "the flat menu not drawn across the eyes";
    Picture pic = game.screenshot("vr_instructions");
    ASSERT_TRUE(pic.ok());
    auto& rig = *scene.camSet->vrCam->getComponent<rovanta::StereoRig>();
    expectTwoLensedEyes(pic, rig);
    const engine::Color title{0.961f, 0.651f, 0.137f};  // palette::accent
    for (std::size_t i = 0; i < 2; ++i) {
        const float x0 = rig.eyes[i].viewport.x, w = rig.eyes[i].viewport.width;
        int lit = 0;
        for (float fy = 0.2f; fy < 0.5f; fy += 0.005f) {
            for (float fx = 0.2f; fx < 0.8f; fx += 0.01f) {
                const engine::Color c = pic.at(x0 + fx * w, fy);
                lit +=
                    std::abs(c.r - title.r) < 0.1f && std::abs(c.g - title.g) < 0.1f && std::abs(c.b - title.b) < 0.1f;
            }
        }
        EXPECT_GT(lit, 20) << "eye " << i << ": the title above the middle";
    }

    game.frames(8 * 30);
    EXPECT_EQ(screen.parent(), menu) << "back in the menu";
    EXPECT_TRUE(menu->getComponent<engine::Canvas>()->enabled());
    EXPECT_FALSE(screen.activeSelf());
    ASSERT_TRUE(scene.camSet->meraSkootar) << "the race";
    EXPECT_TRUE(scene.camSet->vrCam->activeInHierarchy());
    EXPECT_FALSE(scene.camSet->saadaCam->activeInHierarchy());
}

// The banner a VR restart asks for, as the house network draws it on the desktop: in each eye,
// above the gaze pointer and the race's screens, not flat across the two.
TEST(StereoWindow, TheBannerOfAVrRaceShowsInBothEyes) {
    testsupport::WindowGame game{7};
    holdTheHead(game);
    game.engine.addSystem<engine::MemoryStore>();
    for (auto [key, value] :
         {std::pair{"ads.house", "true"}, {"ads.house.fillRate", "1"}, {"ads.house.loadSeconds", "0"}})
        game.engine.config().set(key, value);
    if (!game.open()) GTEST_SKIP() << "no display";
    rovanta::GameScene scene = rovanta::buildGameScene(game.engine);
    rovanta::QuickRace* quick = rovanta::startQuickRace(scene, 0, 1, false, false);
    ASSERT_TRUE(quick);
    quick->vr = true;
    game.frames(60);
    scene.camSet->restartGame();
    game.engine.scene().find("AdsManager")->send(rovanta::msg::ShowBannerAd);
    Picture pic = game.screenshot("vr_banner", 30);
    ASSERT_TRUE(pic.ok());
    const auto& rig = *scene.camSet->vrCam->getComponent<rovanta::StereoRig>();
    expectTwoLensedEyes(pic, rig);
    const engine::Color face{0.231f, 0.510f, 0.769f};  // palette::secondary, the banner's
    auto isFace = [&](engine::Color c) {
        return std::abs(c.r - face.r) < 0.08f && std::abs(c.g - face.g) < 0.08f && std::abs(c.b - face.b) < 0.08f;
    };
    auto faceIn = [&](float x0, float x1, float y0, float y1) {
        int n = 0;
        for (float y = y0; y < y1; y += 0.004f)
            for (float x = x0; x < x1; x += 0.004f) n += isFace(pic.at(x, y));
        return n;
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const float w = rig.eyes[i].viewport.width;
        const float cx = rig.eyes[i].viewport.x + rig.eyes[i].lensCenterX * w;
        EXPECT_GT(faceIn(cx - 0.1f * w, cx + 0.1f * w, 0.2f, 0.45f), 40)
            << "eye " << i << ": the banner above the middle";
    }
    EXPECT_EQ(faceIn(0.45f, 0.55f, 0, 0.12f), 0) << "nothing flat at the top of the screen's middle";
}

}  // namespace

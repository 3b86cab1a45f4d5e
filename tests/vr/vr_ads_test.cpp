// VR mode's ads in the game's real scene, on the house network that stands in for the ad
// networks on the desktop (here quick to load and always filled): while the headset is on, what
// it shows hangs there, drawn in both eyes where the gaze presses its buttons, and it comes back
// flat with the garage; no app-open ad comes up in the headset, while the garage's closes at one
// press of Enter; `--vr --quick-race` starts with the banner hidden, as the menu's VR road leaves
// it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "ads/ads_controller.h"
#include "content/messages.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/vr/look_at.h"
#include "vr/stereo_rig.h"

namespace {

using namespace rovanta;
using engine::SceneObject;
using testsupport::shown;

GameScene withHouseAds(engine::Engine& engine) {
    engine::Config& config = engine.config();
    for (auto [key, value] : {std::pair{"ads.house", "true"},
                              {"ads.house.fillRate", "1"},
                              {"ads.house.loadSeconds", "0.02"},
                              {"ads.house.closeAfterSeconds", "0.2"}})
        config.set(key, value);
    return buildGameScene(engine);
}

struct HouseAdsGame : testsupport::HeadlessGame {
    GameScene scene;
    engine::Input& input = *engine.system<engine::Input>();

    HouseAdsGame() : HeadlessGame(7, {.track = 0, .laps = 3, .vr = true}), scene(withHouseAds(engine)) {}

    AdsController& ads() { return *AdsController::_instance; }
    SceneObject& vrCam() { return *scene.camSet->vrCam.get(); }
    SceneObject& houseCanvas() { return *engine.scene().find("houseAds"); }
    // The network answers its loads on a thread of its own, in real time: frames with a little of
    // it between them, until `done` or five seconds have passed.
    bool until(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The shown card whose name starts so ("banner", "appOpen"), or null.
    SceneObject* card(const std::string& kind) {
        for (SceneObject* c : houseCanvas().children()) {
            if (c->name().rfind(kind, 0) == 0 && !c->destroyPending() && c->activeInHierarchy()) return c;
        }
        return nullptr;
    }
    // The window loses the focus and gets it back.
    void awayAndBack() {
        input.setForeground(false);
        frames(1);
        input.setForeground(true);
        frames(3);
    }
    // One press of Enter, or of the gamepad's south button (the game's button 0).
    void pressSubmit(bool pad = false) {
        pad ? input.setGamepadButton(0, true) : input.setKey("return", true);
        frames(1);
        pad ? input.setGamepadButton(0, false) : input.setKey("return", false);
        frames(1);
    }
    bool hungInTheHeadset() {
        return houseCanvas().isChildOf(vrCam()) &&
               houseCanvas().getComponent<engine::Canvas>()->mode == engine::CanvasMode::world;
    }
};

TEST(VrAds, TheBannerOfAVrRestartHangsInTheHeadsetAndComesBackFlatWithTheGarage) {
    HouseAdsGame g;
    g.frames(1);
    g.scene.rig->send(msg::vrMode);
    g.frames(1);
    ASSERT_TRUE(g.hungInTheHeadset()) << "with the headset on, before any ad";
    // As the bike's VR race end asks: the race again at once, and the banner.
    g.scene.rig->send(msg::restartGame);
    g.engine.scene().find("AdsManager")->send(msg::ShowBannerAd);
    ASSERT_TRUE(g.until([&] { return g.card("banner"); }));
    EXPECT_TRUE(g.hungInTheHeadset());
    EXPECT_TRUE(g.houseCanvas().getComponent<engine::Canvas>()->overScene);

    g.scene.rig->send(msg::disableAi);
    EXPECT_EQ(g.houseCanvas().parent(), nullptr);
    EXPECT_EQ(g.houseCanvas().getComponent<engine::Canvas>()->mode, engine::CanvasMode::screen);
    EXPECT_EQ(g.houseCanvas().localScale(), engine::Vector3::one());
    EXPECT_TRUE(g.card("banner")) << "on the flat screen now";
}

TEST(VrAds, NoAppOpenAdComesUpInTheHeadsetAndTheGaragesClosesAtOnePressOfEnter) {
    HouseAdsGame g;
    g.frames(1);
    g.scene.rig->send(msg::vrMode);
    ASSERT_TRUE(g.until([&] { return g.ads().appOpenAd.loaded; }));
    g.awayAndBack();
    EXPECT_FALSE(g.card("appOpen"));
    EXPECT_FALSE(g.ads().isShowingAppOpenAd);

    g.scene.rig->send(msg::disableAi);
    g.frames(1);
    g.awayAndBack();
    ASSERT_TRUE(g.card("appOpen")) << "the ad held for the headset comes at the garage";
    EXPECT_FALSE(g.hungInTheHeadset());
    g.pressSubmit();
    EXPECT_FALSE(g.card("appOpen"));
    EXPECT_TRUE(g.until([&] { return !g.ads().isShowingAppOpenAd; }));
}

// An app-open card up at the garage when a VR race starts over it (the link's can): it hangs in
// the headset, in front of the race's screens, and the gaze's 2 s press, Enter or the gamepad's
// south button closes it.
TEST(VrAds, ACardUpAsTheHeadsetComesOnIsClosedThereByTheGazeOrEnterOrTheGamepad) {
    enum Closer { gaze, enter, pad };
    for (Closer closer : {gaze, enter, pad}) {
        SCOPED_TRACE(closer);
        HouseAdsGame g;
        g.frames(1);
        ASSERT_TRUE(g.until([&] { return g.ads().appOpenAd.loaded; }));
        g.awayAndBack();
        ASSERT_TRUE(g.card("appOpen"));
        g.scene.rig->send(msg::vrMode);
        g.frames(2);
        ASSERT_TRUE(g.hungInTheHeadset());
        if (closer == gaze) {
            SceneObject& head = *g.vrCam().getComponent<StereoRig>()->head.get();
            ASSERT_TRUE(testsupport::lookAt(*g.engine.system<engine::UiSystem>(), head,
                                            *g.card("appOpen")->find("panel/close")));
            g.seconds(1.8);
            EXPECT_TRUE(g.card("appOpen")) << "not before 2 s";
            g.seconds(0.4);
        } else {
            g.pressSubmit(closer == pad);
        }
        EXPECT_FALSE(g.card("appOpen"));
        EXPECT_TRUE(g.until([&] { return !g.ads().isShowingAppOpenAd; }));
    }
}

TEST(VrAds, AVrQuickRaceStartsWithTheStartUpBannerHidden) {
    HouseAdsGame g;
    QuickRace* quick = startQuickRace(g.scene, 0, 1, false);
    ASSERT_TRUE(quick);
    quick->vr = true;
    ASSERT_TRUE(g.until([&] { return g.ads().bannerView.loaded; }));
    g.frames(2);
    EXPECT_FALSE(g.card("banner"));
    // The banner a VR restart asks for still comes.
    g.engine.scene().find("AdsManager")->send(msg::ShowBannerAd);
    g.frames(1);
    EXPECT_TRUE(g.card("banner"));
}

}  // namespace

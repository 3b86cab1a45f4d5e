// VR mode's screens in the game's real scene, headless: the race's screens and the pause screen
// hang in the headset as world canvases under the race's VR HUD while a VR race runs, and come
// back to the flat screen with the garage; the gaze pauses the race at the race screens' pause
// button and resumes it at the pause screen's, each after 2 s; the VR HUD shows the speed and
// gear that the hidden riding HUD would; the VR instruction screen takes the headset while the
// menu shows it, its hint for the head's control saying what the head pitch does; the crash
// ragdoll's view has a stereo rig of its own; the free ride in VR has the HUD in the headset.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/messages.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/post_pass.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "frontend/on_screen_controls.h"
#include "route/waypoint.h"
#include "scene/free_ride.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/vr/look_at.h"
#include "vr/stereo_rig.h"

namespace {

using namespace rovanta;
using engine::SceneObject;
using testsupport::shown;

struct VrGame : testsupport::GameSceneFixture {
    explicit VrGame(int track = 0) : GameSceneFixture({.track = track, .laps = 3, .vr = true}) {}

    onScreenControls& controls() { return *scene.rig->getComponent<onScreenControls>(); }
    SceneObject& head() { return *camSet().vrCam->getComponent<StereoRig>()->head.get(); }
    engine::Canvas& canvasOf(const engine::ObjectRef& o) { return *o->getComponent<engine::Canvas>(); }
    SceneObject& pauseCanvas() { return *controls().pauseScreen->parent(); }

    // Looks at `control` for 1.8 s, when `pressed` must not hold yet, and 0.4 s more.
    void gazeAt(const SceneObject* control, const std::function<bool()>& pressed) {
        ASSERT_TRUE(control && testsupport::lookAt(*engine.system<engine::UiSystem>(), head(), *control));
        seconds(1.8);
        EXPECT_FALSE(pressed()) << "not before 2 s";
        seconds(0.4);
    }
};

TEST(VrHud, TheRaceAndPauseScreensHangUnderTheVrHudInVrAndComeBackFlatWithTheGarage) {
    VrGame g;
    g.start("vrMode");
    auto& camSet = g.camSet();
    SceneObject& pause = g.pauseCanvas();
    ASSERT_EQ(camSet.gpUIvr->parent(), camSet.vrCam.get());
    for (SceneObject* canvas : {camSet.gpUIs.get(), &pause}) {
        SCOPED_TRACE(canvas->name());
        EXPECT_EQ(canvas->parent(), camSet.gpUIvr.get());
        EXPECT_EQ(g.canvasOf(canvas).mode, engine::CanvasMode::world);
        EXPECT_TRUE(canvas->activeInHierarchy());
    }
    // Ahead of the rider, within the lenses' clear middle, the pause screen before the race's.
    const engine::Vector3 raceAt = camSet.gpUIs->localPosition(), pauseAt = pause.localPosition();
    EXPECT_GT(raceAt.z, pauseAt.z);
    EXPECT_GT(pauseAt.z, 1);

    g.scene.rig->send("disableAi");
    EXPECT_EQ(camSet.gpUIvr->parent(), g.scene.rig);
    EXPECT_TRUE(shown(camSet.saadaCam));
    EXPECT_FALSE(shown(camSet.vrCam));
    for (SceneObject* canvas : {camSet.gpUIs.get(), &pause}) {
        SCOPED_TRACE(canvas->name());
        EXPECT_EQ(canvas->parent(), nullptr);
        EXPECT_EQ(g.canvasOf(canvas).mode, engine::CanvasMode::screen);
        EXPECT_EQ(canvas->localScale(), engine::Vector3::one());
    }
    EXPECT_FALSE(shown(camSet.gpUIs)) << "hidden with the race, as the flat race leaves it";
    EXPECT_TRUE(shown(&pause)) << "its screen's own flag hides it";

    // A simple-mode race after it keeps both on the flat screen.
    keys::write(g.store, keys::vMode, 0);
    g.scene.rig->send("sMode");
    EXPECT_EQ(camSet.gpUIvr->parent(), camSet.saadaCam.get());
    EXPECT_TRUE(shown(camSet.gpUIs));
    EXPECT_EQ(g.canvasOf(camSet.gpUIs).mode, engine::CanvasMode::screen);
    EXPECT_EQ(camSet.gpUIs->parent(), nullptr);
}

TEST(VrHud, TheGazePausesAtThePauseButtonAndResumesAtResumeEachAfterTwoSeconds) {
    for (int track : {0, 2}) {
        SCOPED_TRACE(track);
        VrGame g(track);
        g.start("vrMode");
        g.seconds(6);  // through the countdown
        ASSERT_TRUE(g.player()->rrace);

        auto paused = [&] { return g.controls().isgp; };
        g.gazeAt(g.camSet().gpUIs->find("pause"), paused);
        ASSERT_TRUE(paused()) << "the gaze pressed the pause button";
        EXPECT_TRUE(shown(g.controls().pauseScreen));
        EXPECT_EQ(g.engine.time().timeScale, 0);

        // In real time: the race is paused.
        g.gazeAt(g.controls().pauseScreen->find("panel/resume"), [&] { return !paused(); });
        EXPECT_FALSE(paused()) << "the gaze pressed resume";
        EXPECT_FALSE(shown(g.controls().pauseScreen));
        EXPECT_EQ(g.engine.time().timeScale, 1);
    }
}

TEST(VrHud, TheVrHudShowsTheSpeedAndGearInTheHeadsetOnly) {
    VrGame g;
    g.start("vrMode");
    g.seconds(12);  // the head-pitch throttle rides from the go
    SceneObject* readout = g.scene.rig->find("vrUi/vrUi1/vrReadout");
    ASSERT_TRUE(readout);
    EXPECT_TRUE(readout->activeInHierarchy()) << "child 1 shown at the go";
    EXPECT_TRUE(g.canvasOf(readout).enabled());
    auto figure = [&](const char* path) { return readout->find(path)->getComponent<engine::UiText>()->text; };
    const std::string speed = testsupport::text(g.player()->hud.speedText);
    EXPECT_NE(speed, "0");
    EXPECT_EQ(figure("face/speedText"), speed);
    EXPECT_EQ(figure("face/GearText"), testsupport::text(g.player()->hud.GearText));
    // The first-person lap timer stands where the readout hangs: only one of them shows.
    SceneObject* timer = g.player()->riderRig.bady->find("lapTimer");
    ASSERT_TRUE(timer);
    EXPECT_FALSE(timer->activeSelf()) << "the lap timer under the headset's readout";

    g.scene.rig->send("disableAi");
    keys::write(g.store, keys::vMode, 0);
    g.scene.rig->send("sMode");
    g.seconds(6);
    EXPECT_TRUE(readout->activeInHierarchy()) << "the bike shows child 1 in both modes";
    EXPECT_FALSE(g.canvasOf(readout).enabled()) << "not drawn on the flat screen";
    EXPECT_TRUE(timer->activeSelf()) << "the lap timer back on the bars";
}

// The instruction screen as the menu shows and hides it, and when the menu is hidden under it.
TEST(VrHud, TheInstructionScreenTakesTheHeadsetWhileShownAndGivesItBack) {
    VrGame g;
    g.frames(1);
    auto& camSet = g.camSet();
    SceneObject& screen = *g.scene.menu.vrLoding.get();
    SceneObject& menu = *g.scene.menu.root.get();
    const int index = screen.siblingIndex();
    for (bool menuHidden : {false, true}) {
        SCOPED_TRACE(menuHidden);
        screen.setActive(true);
        g.frames(1);
        EXPECT_TRUE(shown(camSet.vrCam));
        EXPECT_FALSE(shown(camSet.saadaCam));
        EXPECT_TRUE(screen.isChildOf(*camSet.vrCam.get()));
        EXPECT_FALSE(menu.getComponent<engine::Canvas>()->enabled());
        if (menuHidden) {
            camSet.gpUIon();
            g.frames(1);
            EXPECT_FALSE(screen.activeSelf());
        } else {
            screen.setActive(false);
        }
        EXPECT_EQ(screen.parent(), &menu);
        EXPECT_EQ(screen.siblingIndex(), index);
        EXPECT_TRUE(menu.getComponent<engine::Canvas>()->enabled());
        EXPECT_FALSE(shown(camSet.vrCam));
        EXPECT_TRUE(shown(camSet.saadaCam));
        camSet.mmUIon();
    }
}

// The crash ragdoll's own rig in VR mode: its lenses draw over the race rig's, which stays with
// the bike; its flat camera, drawn under both lenses, is off; the race's VR HUD hangs under it
// while it lives. In simple mode the flat one shows and the HUD stays.
TEST(VrHud, TheCrashRagdollBringsAStereoRigOfItsOwnInVrMode) {
    for (bool vr : {true, false}) {
        SCOPED_TRACE(vr);
        VrGame g;
        keys::write(g.store, keys::vMode, vr ? 1 : 0);
        g.start(vr ? "vrMode" : "sMode");
        const waypoint& assist = *g.scene.bikes[0]->getComponent<waypoint>();
        SceneObject& ragdoll = engine::instantiate(g.engine.scene(), assist.rd, g.scene.bikes[0]->position(),
                                                   engine::Quaternion::identity());
        g.frames(1);
        SceneObject& vrCam = *ragdoll.find("vrCam");
        EXPECT_EQ(vrCam.activeInHierarchy(), vr);
        EXPECT_EQ(ragdoll.find("saadaCam")->activeInHierarchy(), !vr);
        auto* rig = vrCam.getComponent<StereoRig>();
        ASSERT_TRUE(rig);
        EXPECT_FALSE(vrCam.getComponent<engine::Camera>()->enabled());
        const auto& raceLens =
            *g.camSet().vrCam->getComponent<StereoRig>()->lenses[0]->getComponent<engine::PostPass>();
        for (const engine::ObjectRef& lens : rig->lenses)
            EXPECT_GT(lens->getComponent<engine::PostPass>()->order, raceLens.order);
        // The race's screens go with the view, and come back when the ragdoll goes.
        SceneObject& hud = *g.camSet().gpUIvr.get();
        EXPECT_EQ(hud.parent(), vr ? &vrCam : g.camSet().saadaCam.get());
        ragdoll.destroy();
        g.frames(1);
        EXPECT_EQ(hud.parent(), vr ? g.camSet().vrCam.get() : g.camSet().saadaCam.get());
        EXPECT_TRUE(hud.isChildOf(*g.scene.rig));
    }
}

// The instruction screen's hint for VR's own control says what the head-pitch throttle does: in
// the race after it, looking level rides, looking down or up brakes.
TEST(VrHud, TheHeadControlsHintSaysWhatTheHeadPitchDoes) {
    VrGame g;
    keys::write(g.store, keys::fazulControl, 0);
    g.frames(1);
    g.scene.menu.root->send(msg::meharbaniGameShuruKaro);
    g.frames(1);
    SceneObject* hint = g.scene.menu.vrLoding->find("head/text");
    ASSERT_TRUE(shown(hint));
    EXPECT_FALSE(shown(g.scene.menu.vrLoding->find("gamepad")));
    const std::string words = hint->getComponent<engine::UiText>()->text;
    EXPECT_NE(words.find("level to ride, look up or down to brake"), std::string::npos) << words;

    g.seconds(8 + 5);  // the screen, then the countdown
    ASSERT_TRUE(g.player() && g.player()->rrace);
    for (auto [pitch, rides] : {std::pair{0.0f, true}, {30.0f, false}, {-15.0f, false}}) {
        SCOPED_TRACE(pitch);  // positive looks down
        g.head().setLocalEulerAngles({pitch, 0, 0});
        g.frames(2);
        EXPECT_EQ(g.player()->accel, rides ? 1.0f : 0.0f);
        EXPECT_EQ(g.player()->brake, !rides);
    }
}

// `--vr --free-ride` on every shipped track looks as a VR race does: the speed and gear in the
// headset, and neither the riding HUD's dial nor its on-screen buttons drawn flat across both
// eyes. The flat free ride keeps its riding HUD.
TEST(VrHud, TheVrFreeRideHasTheHudInTheHeadsetOnEveryTrack) {
    for (int track : {0, 1, 2}) {
        for (bool vr : {true, false}) {
            SCOPED_TRACE(testing::Message() << "track " << track << (vr ? " vr" : " flat"));
            testsupport::HeadlessGame g(7, {});
            ASSERT_EQ(buildFreeRide(g.engine, track, {}, false, vr), "");
            g.seconds(4);
            const auto& bike = *g.engine.scene().find("myBike")->getComponent<BikeControl>();
            EXPECT_EQ(shown(bike.hud.canvas), !vr);
            SceneObject* readout = g.engine.scene().find("raceSetUp/vrUi/vrUi1/vrReadout");
            if (!vr) {
                EXPECT_FALSE(readout);
                continue;
            }
            ASSERT_TRUE(readout);
            EXPECT_TRUE(readout->activeInHierarchy());
            EXPECT_TRUE(readout->getComponent<engine::Canvas>()->enabled());
            const std::string speed = testsupport::text(bike.hud.speedText);
            EXPECT_NE(speed, "0") << "the head-pitch throttle rides";
            EXPECT_EQ(readout->find("face/speedText")->getComponent<engine::UiText>()->text, speed);
        }
    }
}

}  // namespace

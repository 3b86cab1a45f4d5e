// The headset kit without a window: the gaze's look-to-press, the head turned by the mouse and
// the gyroscope, the no-gyroscope steps, and `--vr --quick-race` reaching a race in VR mode.
#include <gtest/gtest.h>

#include <cmath>

#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/support/game_scene_fixture.h"
#include "vr/gaze_input.h"
#include "vr/head_tracker.h"
#include "vr/stereo_rig.h"
#include "vr/vr_camera.h"

namespace {

using engine::Vector3;

float folded(float degrees) { return engine::deltaAngle(0, degrees); }

// A stereo rig at the origin looking along +z, and a world canvas 3 m ahead with one button in
// its middle.
struct GazeScene : ::testing::Test {
    engine::Engine e;
    engine::UiSystem& ui = e.addSystem<engine::UiSystem>(e);
    engine::SceneObject& rig = e.scene().create("vrCam");
    rovanta::StereoRig& stereo = rovanta::buildStereoRig(e.scene(), rig, {}, 100);
    int clicks = 0;

    GazeScene() {
        rig.addComponent<rovanta::GazeInput>();
        auto& canvas = e.scene().create("panel");
        canvas.addComponent<engine::UiRect>().sizeDelta = {200, 200};
        canvas.addComponent<engine::Canvas>().mode = engine::CanvasMode::world;
        canvas.setPosition({0, 0, 3});
        canvas.setLocalScale({0.01f, 0.01f, 0.01f});
        auto& button = e.scene().create("next", &canvas);
        button.addComponent<engine::UiRect>().place({0.5f, 0.5f}, {0, 0}, {80, 80});
        button.addComponent<engine::UiButton>().clickListeners.push_back([this] { ++clicks; });
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 30 + 0.5); ++i) e.runFrame(1.0f / 30);
    }
    void look(float yaw) { stereo.head->setLocalEulerAngles({0, yaw, 0}); }
};

TEST_F(GazeScene, LookingTwoSecondsPressesOnceAndLookingAwayStartsOver) {
    seconds(1.9);
    EXPECT_EQ(clicks, 0) << "not before 2 s";
    EXPECT_GT(stereo.gazeProgress, 0.85f) << "the ring nearly full";
    seconds(0.3);
    EXPECT_EQ(clicks, 1) << "pressed after 2 s";
    EXPECT_EQ(stereo.gazeProgress, 0) << "the ring empties with the press";
    seconds(3);
    EXPECT_EQ(clicks, 1) << "held on it, pressed only once";

    look(40);  // off the panel
    seconds(0.2);
    EXPECT_EQ(stereo.gazeProgress, 0);
    look(0);
    seconds(1.5);
    EXPECT_EQ(clicks, 1) << "looking away started the time over";
    look(40);
    seconds(0.2);
    look(0);
    seconds(1.5);
    EXPECT_EQ(clicks, 1) << "and again: 1.5 s twice is no press";
    seconds(0.7);
    EXPECT_EQ(clicks, 2);
}

TEST(HeadTracking, TheMouseTurnsTheHeadAndTheGyroscopeWinsWherePresent) {
    engine::Engine e;
    auto& input = e.addSystem<engine::Input>(e);
    auto& head = e.scene().create("Head");
    head.addComponent<rovanta::HeadTracker>();
    input.setMousePosition({600, 300});  // the first position turns nothing
    e.runFrame(1.0f / 30);
    EXPECT_NEAR(folded(head.localEulerAngles().y), 0, 1e-3f);
    input.setMousePosition({650, 280});  // 50 right, 20 up at 0.2 degrees a pixel
    e.runFrame(1.0f / 30);
    EXPECT_NEAR(folded(head.localEulerAngles().y), 10, 1e-2f);
    EXPECT_NEAR(folded(head.localEulerAngles().x), -4, 1e-2f);
    input.setMousePosition({650, 5000});  // far down: the pitch stops short of straight down
    e.runFrame(1.0f / 30);
    EXPECT_NEAR(folded(head.localEulerAngles().x), 85, 1e-2f);

    head.setLocalRotation(engine::Quaternion::identity());
    input.setGyroscopeAvailable(true);
    input.setRotationRate(Vector3{0, 90, 0});  // degrees a second, to the right
    for (int i = 0; i < 30; ++i) {
        input.setMousePosition({static_cast<float>(i * 10), 0});
        e.runFrame(1.0f / 30);
    }
    EXPECT_NEAR(folded(head.localEulerAngles().y), 90, 0.5f) << "a second of the gyroscope, the mouse ignored";
}

// The rig of a phone with an accelerometer and no gyroscope.
TEST(NoGyroscope, ThePivotFollowsTheRigAndPitchesWithTheAccelerationChangeWithinEightyFive) {
    engine::Engine e;
    auto& input = e.addSystem<engine::Input>(e);
    auto& rig = e.scene().create("vrCam");
    auto& head = e.scene().create("Head", &rig);
    auto& tracker = head.addComponent<rovanta::HeadTracker>();
    auto& vr = rig.addComponent<rovanta::VRCamera>();
    vr.sirfUperNeche = true;
    input.setAcceleration(Vector3{0, -1, 0});
    e.runFrame(1.0f / 30);
    ASSERT_TRUE(vr.noGyroscope);
    EXPECT_FALSE(tracker.enabled()) << "the steps replace the head tracking";
    auto* zorvat = vr.optp.get();
    ASSERT_TRUE(zorvat);
    EXPECT_EQ(zorvat->name(), "Zorvat");
    EXPECT_EQ(zorvat->parent(), nullptr) << "the pivot lives in world space";
    ASSERT_TRUE(vr.optp222);
    EXPECT_EQ(vr.optp222->name(), "Quenli");
    EXPECT_EQ(vr.optp222->parent(), zorvat);

    rig.setPosition({5, 1, -2});
    input.setAcceleration(Vector3{0, -1, 0.1f});  // tipped back: 0.1 g more along z
    e.runFrame(1.0f / 30);
    EXPECT_NEAR((zorvat->position() - Vector3{5, 1, -2}).length(), 0, 1e-4f);
    EXPECT_NEAR(folded(zorvat->localEulerAngles().x), -10, 1e-3f);
    input.setAcceleration(Vector3{0, -1, -1.0f});  // -10 + 110: held at 85
    e.runFrame(1.0f / 30);
    EXPECT_NEAR(folded(zorvat->localEulerAngles().x), 85, 1e-3f);
    input.setAcceleration(Vector3{0, -1, -1.0f});  // no change: the pivot keeps its pitch
    for (int i = 0; i < 90; ++i) e.runFrame(1.0f / 30);
    EXPECT_NEAR(folded(zorvat->localEulerAngles().x), 85, 1e-3f);
    EXPECT_NEAR(folded(head.eulerAngles().x), 85, 1) << "the head has turned to the look target";
}

TEST(NoGyroscope, AGyroscopeOrNoMotionSensorLeavesTheHeadToTheTracker) {
    for (bool gyroscope : {true, false}) {
        engine::Engine e;
        auto& input = e.addSystem<engine::Input>(e);
        auto& rig = e.scene().create("vrCam");
        auto& tracker = e.scene().create("Head", &rig).addComponent<rovanta::HeadTracker>();
        auto& vr = rig.addComponent<rovanta::VRCamera>();
        input.setGyroscopeAvailable(gyroscope);
        if (gyroscope) input.setAcceleration(Vector3{0, -1, 0});  // else the desktop's keys alone
        e.runFrame(1.0f / 30);
        EXPECT_FALSE(vr.noGyroscope) << gyroscope;
        EXPECT_FALSE(vr.optp) << gyroscope;
        EXPECT_TRUE(tracker.enabled()) << gyroscope;
    }
}

TEST(VrOption, GoesWithAQuickRaceOrTheFreeRideOnly) {
    const char* alone[] = {"rovanta", "--vr"};
    EXPECT_TRUE(std::holds_alternative<app::ParseError>(app::parseCommandLine(2, alone)));
    const char* race[] = {"rovanta", "--vr", "--quick-race", "0"};
    auto parsed = app::parseCommandLine(4, race);
    ASSERT_TRUE(std::holds_alternative<app::Options>(parsed));
    EXPECT_TRUE(std::get<app::Options>(parsed).vr);
    const char* ride[] = {"rovanta", "--free-ride", "--vr"};
    EXPECT_TRUE(std::holds_alternative<app::Options>(app::parseCommandLine(3, ride)));
}

// `--vr --quick-race 0` with simple mode stored: the race runs on the stereo rig, the gaze has
// the UI's pointers, and the bike rides on the level head's full throttle once the race is on.
TEST(VrQuickRace, ReachesARaceInVrModeThatTheHeadRides) {
    testsupport::GameSceneFixture game({0, 1, std::nullopt, false});
    rovanta::QuickRace* quick = game.startQuickRace(0, 1, false);
    ASSERT_TRUE(quick);
    quick->vr = true;
    game.seconds(1);
    auto& camSet = game.camSet();
    ASSERT_TRUE(game.player());
    EXPECT_EQ(rovanta::keys::read(game.store, rovanta::keys::vMode), 1);
    EXPECT_TRUE(testsupport::shown(camSet.vrCam));
    EXPECT_FALSE(testsupport::shown(camSet.saadaCam));
    EXPECT_EQ(camSet.gpUIvr->parent(), camSet.vrCam.get());
    EXPECT_TRUE(game.player()->riderInput.fpc) << "first person at once";
    EXPECT_FALSE(game.engine.system<engine::UiSystem>()->takesScreenPointers()) << "the gaze replaced the mouse";
    EXPECT_EQ(game.player()->riderRig.vrCam.get(), camSet.vrCam->find("Head"));

    const Vector3 start = game.player()->object().position();
    game.seconds(12);
    EXPECT_GT((game.player()->object().position() - start).length(), 20) << "head-pitch throttle";
}

}  // namespace

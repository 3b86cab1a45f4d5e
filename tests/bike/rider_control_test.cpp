// The player's bike ridden through engine::Input in each of its ways (on-screen buttons with
// tilt, gamepad, VR head pitch, the development keyboard), a remote rider's bike, the camera
// toggle with the rig's two modes, the HUD the bike writes and what its frame tick moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bike/bike_control.h"
#include "bike/bike_prefab.h"
#include "bike/riding_hud.h"
#include "bike/test_ride.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/smooth_follow.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "tests/support/message_log.h"

namespace rovanta {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The stored settings a test starts from. All zeros give the on-screen buttons with tilt, osc = 1
// gives the gamepad, and vMode = 1 with fazulControl = 0 gives the VR head pitch.
struct Choice {
    int vMode = 0, osc = 0, fazulControl = 0, trackk = 0;
};

// The test road with the race set-up's camera rig and a bike whose references point at it.
struct Rider {
    // Declared first, so it is built before and destroyed after everything below: the references
    // and raw pointers that follow all lead into systems and objects the engine holds.
    engine::Engine engine{9};
    engine::MemoryStore& store = engine.addSystem<engine::MemoryStore>();
    engine::Input& input = engine.addSystem<engine::Input>(engine);
    SceneObject* rig = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* root = nullptr;
    SceneObject* head = nullptr;  // the VR camera
    BikeControl* bike = nullptr;
    SmoothFollow* follow = nullptr;
    testsupport::MessageLog* ears = nullptr;  // hears what the bike sends to the race set-up object
    SceneObject* hudText[3] = {};

    // Builds the scene with the bike switched off, fills in its references and wakes it last. The
    // settings and references must be in place by then, because the bike takes its control mode
    // and camera from them when it starts.
    explicit Rider(Choice choice = {}, const char* name = "myBike", ControlMode mode = ControlMode::simple) {
        // These values belong to no object and outlive a Rider, so without the reset one test
        // would start with what the last one left.
        omniReset();
        keys::write(store, keys::vMode, choice.vMode);
        keys::write(store, keys::osc, choice.osc);
        keys::write(store, keys::fazulControl, choice.fazulControl);
        keys::write(store, keys::trackk, choice.trackk);
        buildTestRoad(engine);
        engine::Scene& scene = engine.scene();
        rig = &scene.create("raceSetUp");
        scene.create("vrUi", rig);
        camera = &scene.create("camera", rig);
        // The camera's resting place, which it must be back at once the bike is disabled.
        camera->setLocalPosition({0, -0.12f, 0});
        auto& camSet = rig->addComponent<startingCamSet>();
        follow = &rig->addComponent<SmoothFollow>();
        ears = &rig->addComponent<testsupport::MessageLog>("kuchHua");
        head = &scene.create("vrCam");

        engine::Prefab prefab = bikePrefab(name);
        // Instantiated inactive, so that nothing on the bike starts before controlMode, riderRig
        // and hud are set below.
        prefab.active = false;
        root = &engine::instantiate(scene, prefab, {0, 0.8f, 0}, engine::Quaternion::identity());
        bike = root->getComponent<BikeControl>();
        bike->controlMode = mode;
        bike->riderRig.item = rig;
        bike->riderRig.vrCam = head;
        for (int i = 0; i < 3; ++i) {
            hudText[i] = &scene.create("hudText");
            hudText[i]->addComponent<engine::UiText>();
        }
        // The order that text(i) relies on: 0 is the speed with its unit, 1 the bare number, 2 the
        // gear.
        bike->hud.speedTxt = hudText[0];
        bike->hud.speedText = hudText[1];
        bike->hud.GearText = hudText[2];
        camSet.ppp = bike->bikeSetting.cameraSwitchView.front();
        camSet.meraSkootar = root;
        root->setActive(true);
    }
    // Each frame lasts one fixed step, so the step counts in the tests can be read as physics
    // steps, and per-step limits such as the steering's can be checked exactly.
    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.runFrame(engine.time().fixedDeltaTime);
    }
    // Adding a half before the cast rounds to the nearest step. At 0.02 s a step, 4 s is 200 steps
    // even if the float division gives slightly less than 200.
    void seconds(float s) { step(static_cast<int>(s / engine.time().fixedDeltaTime + 0.5f)); }
    // The on-screen button tests need both flags. The gamepad, head pitch and keyboard tests set
    // rrace alone.
    void race() { bike->rrace = true, bike->riderInput.smode = true; }
    std::string text(int i) const { return hudText[i]->getComponent<engine::UiText>()->text; }
};

// --- on-screen buttons ---------------------------------------------------------------------------

TEST(RiderButtons, BrakeWinsAndNitroAloneAccelerates) {
    Rider r;
    ASSERT_TRUE(r.bike->riderInput.osc);
    r.race();
    // The messages come in pairs, one for pressing and one for letting go: bbbb and bboo for the
    // brake, rrrr and rroo for accelerate, ssss and ssoo for nitro. The bike remembers what is
    // held, and the next step turns it into accel, brake and shift.
    r.root->send("bbbb");
    r.root->send("rrrr");
    r.step();
    EXPECT_TRUE(r.bike->brake);
    EXPECT_EQ(r.bike->accel, 0);
    r.root->send("bboo");
    r.root->send("rroo");
    r.root->send("ssss");  // nitro alone
    r.step();
    EXPECT_EQ(r.bike->accel, 1);
    EXPECT_TRUE(r.bike->shift);
    EXPECT_FALSE(r.bike->brake);
}

// Either button alone gives full throttle, so accel falls to 0 only when both have been let go. A
// single shared "held" flag would fail here, since letting go of one button would also drop the
// other.
TEST(RiderButtons, AccelerateAndNitroAreLetGoOfApart) {
    Rider r;
    r.race();
    r.root->send("rrrr");
    r.root->send("ssss");
    r.root->send("ssoo");  // nitro let go, accelerate still held
    r.step();
    EXPECT_EQ(r.bike->accel, 1);
    EXPECT_FALSE(r.bike->shift);
    r.root->send("ssss");
    r.root->send("rroo");  // accelerate let go, nitro still held
    r.step();
    EXPECT_TRUE(r.bike->shift);
    EXPECT_EQ(r.bike->accel, 1);
    r.root->send("ssoo");
    r.step();
    EXPECT_EQ(r.bike->accel, 0);
}

TEST(RiderButtons, AccelerateRidesAndTheCollisionPenaltyDoesNotBrake) {
    Rider r;
    r.race();
    r.root->send("rrrr");
    // With the buttons this flag must leave the brake alone, while the brake button itself still
    // works. On the gamepad the same flag holds the brakes, as CollisionPenaltyHoldsAllBrakes
    // checks.
    r.bike->takkar = true;
    r.seconds(3);
    EXPECT_FALSE(r.bike->brake);
    EXPECT_GT(r.bike->speed, 20);
    r.root->send("rroo");
    r.root->send("bbbb");
    r.step();
    EXPECT_TRUE(r.bike->brake);
}

// The x of the acceleration is the target, and steer moves towards it by at most 0.1 a step.
// Towards 1 it reads 0.1 after one step and 0.3 after three. Towards -0.25, five steps take it
// from 0.3 to -0.2, and the next is cut short at -0.25 instead of going on to -0.3.
TEST(RiderButtons, TiltSteersAtMostATenthPerStep) {
    Rider r;
    r.race();
    r.input.setAcceleration(Vector3{1, 0, 0});
    r.step();
    EXPECT_NEAR(r.bike->steer, 0.1f, 1e-5f);
    r.step(2);
    EXPECT_NEAR(r.bike->steer, 0.3f, 1e-5f);
    r.input.setAcceleration(Vector3{-0.25f, -0.97f, 0});
    r.step(5);
    EXPECT_NEAR(r.bike->steer, -0.2f, 1e-5f);
    r.step(3);
    EXPECT_NEAR(r.bike->steer, -0.25f, 1e-5f);  // reached, and no further
}

// --- gamepad ------------------------------------------------------------------------------------

TEST(RiderGamepad, BeforeTheRaceTheRearBrakeHoldsTheBike) {
    Rider r({.osc = 1});
    ASSERT_FALSE(r.bike->riderInput.osc);
    // Full throttle against the held brake: accel reads 1 for the whole two seconds, yet the bike
    // must stay below 1. Setting rrace releases the brake with the button still down, so the bike
    // pulls away without a new press.
    r.input.setGamepadButton(0, true);
    r.seconds(2);
    EXPECT_TRUE(r.bike->brake);
    EXPECT_EQ(r.bike->accel, 1);
    EXPECT_LT(r.bike->speed, 1);
    r.bike->rrace = true;
    r.seconds(2);
    EXPECT_FALSE(r.bike->brake);
    EXPECT_GT(r.bike->speed, 5);
}

TEST(RiderGamepad, ButtonsAndStick) {
    Rider r({.osc = 1});
    r.bike->rrace = true;
    r.input.setGamepadButton(0, true);
    r.seconds(2);
    EXPECT_EQ(r.bike->accel, 1);
    r.input.connectScriptedGamepad("pad");
    // Let go first, because the throttle wins over button 3 and accel would otherwise stay at 1.
    r.input.setGamepadButton(0, false);
    r.input.setGamepadButton(3, true);  // rolling in a forward gear, so not reversed
    r.input.setGamepadButton(2, true);
    r.input.setGamepadAxis(engine::GamepadAxis::leftX, -1);
    r.step(2);  // the first frame takes the scripted events in
    EXPECT_EQ(r.bike->accel, -1);
    EXPECT_TRUE(r.bike->shift);
    // The stick is limited to 0.1 a step like the tilt, so two steps towards -1 give -0.2.
    EXPECT_NEAR(r.bike->steer, -0.2f, 1e-5f);
    r.input.setGamepadButton(1, true);
    r.step();
    EXPECT_TRUE(r.bike->brake);
}

// --- VR head pitch --------------------------------------------------------------------------------

TEST(RiderHeadPitch, LookLevelToRideUpOrDownToBrake) {
    Rider r({.vMode = 1, .fazulControl = 0});
    EXPECT_TRUE(r.bike->riderInput.fazulControl);
    EXPECT_TRUE(r.bike->riderInput.fpc);  // VR rides in first person
    r.bike->rrace = true;
    // The head's angles may come as 0 to 360, so they are folded before they are compared with the
    // band from -10 to 25: 355 becomes -5 and rides, while 300 becomes -60 and brakes.
    struct Case {
        float pitch;
        bool rides;
    } cases[] = {{0, true}, {-9, true}, {24, true}, {26, false}, {-11, false}, {300, false}, {355, true}};
    for (auto c : cases) {
        r.head->setLocalEulerAngles({c.pitch, 0, 0});
        r.step();
        EXPECT_EQ(r.bike->accel, c.rides ? 1.0f : 0.0f) << c.pitch;
        EXPECT_EQ(r.bike->brake, !c.rides) << c.pitch;
    }
    r.input.setAcceleration(Vector3{-1, 0, 0});  // steering by tilt
    r.step(2);
    EXPECT_LT(r.bike->steer, -0.05f);
}

// --- the development keyboard and the collision penalty ------------------------------------------

TEST(RiderKeyboardAxes, VerticalThrottleAndJumpBrake) {
    Rider r({.osc = 0});
    // Set after the bike has started, and it takes over from the on-screen buttons that osc = 0
    // would give.
    r.bike->riderInput.developmentEditor = true;
    r.input.setKey("up", true);
    // The axis gets half a second to rise, and the check asks for more than 0.9, not exactly 1.
    r.seconds(0.5f);
    EXPECT_GT(r.bike->accel, 0.9f);
    EXPECT_TRUE(r.bike->brake);  // held on before the race
    r.bike->rrace = true;
    r.step();
    EXPECT_FALSE(r.bike->brake);
    r.input.setKey("space", true);
    r.input.setKey("left shift", true);
    r.step(2);
    EXPECT_TRUE(r.bike->brake);
    EXPECT_TRUE(r.bike->shift);
}

TEST(RiderGamepad, CollisionPenaltyHoldsAllBrakes) {
    Rider r({.osc = 1});
    r.bike->rrace = true;
    // On the gamepad the penalty sets both brak and brake, although the race is on and the
    // throttle is held.
    r.bike->takkar = true;
    r.input.setGamepadButton(0, true);
    r.step(2);
    EXPECT_TRUE(r.bike->brak);
    EXPECT_TRUE(r.bike->brake);
}

// --- remote riders --------------------------------------------------------------------------------

TEST(RemoteRider, TakesItsInputsFromOutsideAndSteersSlower) {
    Rider r({}, "remoteBike2", ControlMode::touch);
    // A remote bike reads these fields instead of engine::Input. Its steering moves 0.07 a step
    // where the player's moves 0.1, so three steps towards 1 give 0.21.
    r.bike->accelFwd = 0.5f;
    r.bike->accelBack = -1;
    r.bike->steerAmount = 1;
    r.step();
    EXPECT_FLOAT_EQ(r.bike->accel, 0.5f);  // forward wins while it is not 0
    EXPECT_NEAR(r.bike->steer, 0.07f, 1e-5f);
    r.step(2);
    EXPECT_NEAR(r.bike->steer, 0.21f, 1e-5f);
    // The text objects are wired up as for the player, so an empty text shows that the bike itself
    // leaves the HUD alone.
    EXPECT_EQ(r.text(1), "");  // no HUD
}

// --- cameras --------------------------------------------------------------------------------------

TEST(RiderCamera, SimpleModeStartsInTheChaseCamera) {
    Rider r({.trackk = 1});
    EXPECT_FALSE(r.bike->riderInput.fpc);
    // The key keeps the value from before the last toggle, so it reads 1 while the bike is in the
    // chase camera and fpc is false.
    EXPECT_EQ(keys::read(r.store, keys::fpc), 1);
    EXPECT_TRUE(r.follow->enabled());
    EXPECT_EQ(r.follow->target.get(), r.root->child(1));
    EXPECT_FLOAT_EQ(r.follow->distance, 5);  // 5.5 on track 0 only
    EXPECT_EQ(r.rig->parent(), nullptr);
}

// The wait runs from the last toggle that was accepted. The third one comes 0.12 s after the first
// but only 0.06 s after the ignored one, so it would fail if ignored toggles restarted the wait.
TEST(RiderCamera, ASecondToggleWithinATenthIsIgnored) {
    Rider r;
    r.root->send("camChange");
    EXPECT_TRUE(r.bike->riderInput.fpc);
    EXPECT_EQ(keys::read(r.store, keys::fpc), 0);  // the value before the flip
    EXPECT_FALSE(r.follow->enabled());
    EXPECT_EQ(r.follow->target.get(), nullptr);
    // In first person the rig hangs from the bike's camera mount at kSeat and the follower is off
    // with no target. In the chase camera the rig has no parent and the follower moves it.
    EXPECT_EQ(r.rig->parent(), r.bike->bikeSetting.cameraSwitchView.front().get());
    EXPECT_EQ(r.rig->localPosition(), startingCamSet::kSeat);

    r.step(3);  // 0.06 s
    r.root->send("camChange");
    EXPECT_TRUE(r.bike->riderInput.fpc);
    r.step(3);  // past 0.1 s
    r.root->send("camChange");
    EXPECT_FALSE(r.bike->riderInput.fpc);
    EXPECT_EQ(keys::read(r.store, keys::fpc), 1);
    EXPECT_TRUE(r.follow->enabled());
    EXPECT_EQ(r.rig->parent(), nullptr);
}

TEST(RiderCamera, AtRestTheFirstPersonViewReturnsToItsSeat) {
    Rider r;
    r.root->send("camChange");
    // Pushed away from the seat by hand. With the bike standing still, which the gear text N
    // confirms, two seconds must bring it back to within 0.01.
    r.rig->setLocalPosition({0.3f, 0.1f, -0.6f});
    r.seconds(2);
    EXPECT_EQ(r.text(2), "N");
    EXPECT_LT((r.rig->localPosition() - startingCamSet::kSeat).length(), 0.01f);
}

TEST(RiderCamera, DisablingTheBikeResetsTheCameraAndDropsTheLookHelpers) {
    Rider r;
    // Both helpers must exist first, or finding neither of them at the end would prove nothing.
    ASSERT_NE(r.engine.scene().find("Zorvat"), nullptr);
    ASSERT_NE(r.engine.scene().find("Quenli"), nullptr);
    r.camera->setLocalPosition({1, 2, 3});
    r.root->setActive(false);
    // The checks wait one frame, so the helpers need not vanish within the setActive call itself.
    r.step();
    EXPECT_EQ(r.camera->localPosition(), (Vector3{0, -0.12f, 0}));
    EXPECT_EQ(r.engine.scene().find("Zorvat"), nullptr);
    EXPECT_EQ(r.engine.scene().find("Quenli"), nullptr);
}

// --- HUD and the frame tick -----------------------------------------------------------------------

TEST(RiderHud, ShowsTheSpeedAndGearOfTheStep) {
    Rider r;
    r.race();
    r.root->send("rrrr");
    r.seconds(4);
    // Read after the last step. The texts must match this very speed, so a HUD that lagged behind
    // by a step could fail.
    const float speed = r.bike->speed;
    EXPECT_EQ(r.text(0), speedWithUnit(speed));
    EXPECT_EQ(r.text(1), speedNumber(speed));
    EXPECT_EQ(r.text(2), std::to_string(r.bike->currentGear));
    EXPECT_EQ(r.hudText[2]->getComponent<engine::UiText>()->color, gearColor(GearTone::green));
}

TEST(RiderFrame, EscapeGoesBackAndTheTiltSwaysTheChaseCamera) {
    Rider r;
    r.step();
    // A tap before the race must send nothing, so the single entry expected at the end comes from
    // the second tap alone.
    r.input.tapKey("escape");
    r.step(2);
    EXPECT_TRUE(r.ears->calls.empty());  // only while racing
    r.race();
    r.root->send("rrrr");
    r.input.setAcceleration(Vector3{0.5f, -0.87f, 0});
    r.seconds(2);
    r.input.tapKey("escape");
    r.step(2);
    EXPECT_EQ(r.ears->calls, std::vector<std::string>{"kuchHua"});
    // A tilt of 0.5 gives an angle of 8.5. The distance grows with the engine speed from 1, so
    // 5000 rpm would give 1.25.
    EXPECT_FLOAT_EQ(omni::yAngle, 0.5f * 17);
    EXPECT_FLOAT_EQ(omni::dis, r.bike->motorRPM / 20000 + 1);
    EXPECT_FLOAT_EQ(omni::meriSpeet, r.bike->speed);
}

}  // namespace
}  // namespace rovanta

// The rider in the game's scene, headless: the race starts in first person with the player's
// first-person body shown and his full body undrawn; the chase view swaps them back; the
// computer riders keep their full bodies throughout; nitro's wheelie shows in the chase view.
#include <gtest/gtest.h>

#include "bike/bike_control.h"
#include "bike/bike_input.h"
#include "content/messages.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using namespace rovanta;
using testsupport::shown;

// Whether the rider's limbs are drawn: the torso, helmet, arms, hand and legs.
int drawnLimbs(const BikeControl& bike) {
    int drawn = 0;
    const engine::SceneObject* rider = bike.riderRig.bandar.get();
    for (const char* limb : {"torso", "torso/head", "torso/armLeft", "torso/armRight", "torso/armRight/handRight",
                             "legLeft", "legRight"}) {
        const auto* mesh = rider->find(limb)->getComponent<engine::MeshRenderer>();
        drawn += mesh->enabled() && mesh->object().activeInHierarchy();
    }
    return drawn;
}

TEST(RiderView, FirstPersonShowsTheRidersFrontAndTheChaseViewHisFullBody) {
    for (int track : {0, 1, 2}) {
        SCOPED_TRACE(track);
        testsupport::GameSceneFixture g({.track = track});
        g.start();
        g.seconds(track == 1 ? 9 : 1);  // the countdown has set first person (track 1 opens first)
        BikeControl& bike = *g.player();
        const RiderRig& rig = bike.riderRig;
        ASSERT_TRUE(rig.bady && rig.asliBady && rig.haathoHaath);
        EXPECT_TRUE(bike.riderInput.fpc);
        EXPECT_TRUE(shown(rig.bandar));
        EXPECT_TRUE(shown(rig.bady));
        EXPECT_FALSE(shown(rig.asliBady));
        EXPECT_EQ(drawnLimbs(bike), 0) << "none of the full body in the eye's way";
        EXPECT_FALSE(shown(rig.haathoHaath));

        bike.object().send(msg::camChange);
        EXPECT_FALSE(bike.riderInput.fpc);
        EXPECT_FALSE(shown(rig.bady));
        EXPECT_TRUE(shown(rig.asliBady));
        EXPECT_EQ(drawnLimbs(bike), 7);
        EXPECT_FALSE(shown(rig.haathoHaath));

        // Back at the menu and into the next race the body shows as the view it starts in.
        g.scene.rig->send(msg::disableAi);
        g.start();
        g.seconds(track == 1 ? 9 : 1);
        EXPECT_TRUE(bike.riderInput.fpc);
        EXPECT_EQ(drawnLimbs(bike), 0);
        EXPECT_TRUE(shown(rig.bady));

        if (track == 2) continue;  // no computer riders
        auto* rider = g.engine.scene().find("aiBike4")->getComponent<BikeControl>();
        EXPECT_EQ(drawnLimbs(*rider), 7) << "a computer rider is always seen whole";
        EXPECT_FALSE(rider->riderRig.bady);
    }
}

// Nitro rears the bike up in the chase view; from the saddle the view is held level on the
// road, so there the bike stays down, or the bars and tank would rise to fill the view.
TEST(RiderView, NitroRearsTheBikeUpInTheChaseViewOnly) {
    testsupport::GameSceneFixture g({.track = 2});
    g.start();
    BikeControl& bike = *g.player();
    for (int i = 0; i < 60 * 6 && !bike.rrace; ++i) g.frames(1);
    HeldInputs held;
    held.accel = 1;
    held.shift = true;
    bike.inputSource = &held;
    g.seconds(3);
    ASSERT_TRUE(bike.shifting);
    ASSERT_GT(bike.Wheelie, 10);
    auto pitch = [&] { return engine::deltaAngle(0, bike.bikeSetting.MainBody->localEulerAngles().x); };
    EXPECT_TRUE(bike.riderInput.fpc);
    EXPECT_NEAR(pitch(), 0, 0.5f) << "first person";
    bike.object().send(msg::camChange);
    g.frames(1);
    EXPECT_NEAR(pitch(), -bike.Wheelie, 1.0f) << "chase view";
    bike.inputSource = nullptr;
}

}  // namespace

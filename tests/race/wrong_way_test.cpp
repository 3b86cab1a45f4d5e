// The player's race on the real tracks, ridden with the keyboard: a ride back over the lap line
// counts no lap and shows "WRONG WAY"; letting go of nitro at full throttle keeps the throttle.
#include <gtest/gtest.h>

#include <memory>

#include "bike/bike_control.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "route/waypoint.h"
#include "scene/game_scene.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using namespace rovanta;
using engine::Vector3;

struct Race : testsupport::HeadlessGame {
    GameScene scene;
    engine::Input* input = nullptr;
    engine::SceneObject* bike = nullptr;
    BikeControl* control = nullptr;
    int track;

    explicit Race(int t) : HeadlessGame(3, {.track = t, .laps = 3}), track(t) {
        scene = buildGameScene(engine);
        input = engine.system<engine::Input>();
        frames(1);
        scene.rig->send(msg::sMode);
        frames(1);
        bike = scene.camSet->meraSkootar.get();
        control = bike->getComponent<BikeControl>();
        for (int i = 0; i < 60 * 20 && !control->rrace; ++i) frames(1);  // the countdown
    }
    template <class Until>
    bool runUntil(float most, Until until) {
        for (int i = 0; i < static_cast<int>(most * 60); ++i) {
            if (until()) return true;
            frames(1);
        }
        return until();
    }
    // The bike in the lap line's frame: z > 0 ahead of the line.
    Vector3 fromLine() const {
        return scene.world.tracks[static_cast<std::size_t>(track)].lapLine->inverseTransformPoint(bike->position());
    }
    bool wrongWayShown() const { return scene.screens.wrongWay && scene.screens.wrongWay->activeInHierarchy(); }
    // The bike spun round where it stands, as a bump can leave it.
    void spin() {
        const engine::Quaternion round = engine::Quaternion::euler(0, 180, 0) * bike->rotation();
        bike->setPositionAndRotation(bike->position(), round);
        auto* body = bike->getComponent<engine::Rigidbody>();
        body->moveRotation(round);  // over the upright hold's turn of the last step
        body->setVelocity(Vector3::zero());
    }
};

class TrackRace : public testing::TestWithParam<int> {};

TEST_P(TrackRace, ARideBackOverTheLineCountsNoLapAndShowsWrongWay) {
    Race r(GetParam());
    r.input->setKey("up", true);
    ASSERT_TRUE(r.runUntil(20, [&] { return omni::lap1 == 1; })) << "the start crossing";
    r.seconds(0.6f);
    EXPECT_FALSE(r.wrongWayShown());

    // The route assist turns the bike towards its next waypoint, ahead: off, as when a bump
    // leaves that waypoint behind the bike.
    r.bike->getComponent<waypoint>()->setEnabled(false);
    r.spin();
    ASSERT_TRUE(r.runUntil(8, [&] { return r.fromLine().z < -8; })) << "back over the line";
    EXPECT_TRUE(r.runUntil(3, [&] { return r.wrongWayShown(); }));
    EXPECT_EQ(omni::lap1, 1);

    r.spin();  // round again, and forwards over the line once more
    ASSERT_TRUE(r.runUntil(8, [&] { return r.fromLine().z > 5; }));
    EXPECT_FALSE(r.wrongWayShown());
    EXPECT_EQ(omni::lap1, 1);
    EXPECT_EQ(r.scene.screens.lapText->text, "1/2");
}

TEST_P(TrackRace, LettingGoOfNitroAtFullThrottleKeepsTheSpeedUp) {
    Race r(GetParam());
    r.input->setKey("up", true);
    r.seconds(2);
    r.input->setKey("left shift", true);
    r.seconds(2);
    r.input->setKey("left shift", false);
    const float atRelease = r.control->speed;
    r.seconds(2);
    EXPECT_GT(atRelease, 30);
    EXPECT_GT(r.control->speed, atRelease);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackRace, testing::Values(0, 1),
                         [](const auto& param) { return "track" + std::to_string(param.param); });

}  // namespace

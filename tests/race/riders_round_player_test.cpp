// The game's race on tracks 0 and 1 with a human player who stands on the riders' line: the
// computer riders coming up behind ride round the player's bike instead of into it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "bike/bike_control.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "race/bike_ai_control.h"
#include "race/waypoint_circuit.h"
#include "race/waypoint_progress_tracker.h"
#include "scene/game_scene.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using namespace rovanta;
using engine::Vector3;

// Counts the contacts begun with computer riders.
class RiderContacts : public engine::Component {
public:
    int count = 0;
    void onCollisionEnter(const engine::Collision& c) override {
        const engine::SceneObject* other = c.body.get();
        if (other && other->getComponent<BikeAIControl>()) ++count;
    }
};

class RidersRoundPlayer : public testing::TestWithParam<int> {};

TEST_P(RidersRoundPlayer, AStandingPlayerIsRiddenRoundNotInto) {
    const int track = GetParam();
    testsupport::HeadlessGame game(5, {.track = track, .laps = 3});
    GameScene scene = buildGameScene(game.engine);
    game.frames(1);
    scene.rig->send(msg::sMode);
    game.frames(1);
    engine::SceneObject& bike = *scene.camSet->meraSkootar.get();
    auto& control = *bike.getComponent<BikeControl>();
    for (int i = 0; i < 60 * 20 && !control.rrace; ++i) game.frames(1);  // the countdown
    ASSERT_TRUE(control.rrace);

    // Well ahead of the grid, on the riders' line, facing along it, at rest; no key is pressed.
    auto& circuit = *scene.world.tracks[static_cast<std::size_t>(track)].route->getComponent<WaypointCircuit>();
    const RoutePoint on = circuit.GetRoutePoint(700);
    const Vector3 at = on.position + Vector3{0, 0.8f, 0};
    const engine::Quaternion facing = engine::Quaternion::lookRotation(on.direction);
    bike.setPositionAndRotation(at, facing);
    auto* body = bike.getComponent<engine::Rigidbody>();
    body->movePosition(at);
    body->moveRotation(facing);
    body->setVelocity(Vector3::zero());
    auto& contacts = bike.addComponent<RiderContacts>();

    // Every rider rides by within a minute, none touching it (a touch at speed throws the
    // player's rider off).
    game.seconds(60);
    for (int k = 1; k < 8; ++k) {
        const engine::SceneObject* rider = game.engine.scene().find(fmt::format("aiBike{}", k));
        ASSERT_TRUE(rider);
        EXPECT_GT(rider->getComponent<WaypointProgressTracker>()->progressDistance, 750)
            << rider->name() << " never came by";
    }
    EXPECT_EQ(contacts.count, 0) << "riders rode into the standing bike";
}

INSTANTIATE_TEST_SUITE_P(Tracks, RidersRoundPlayer, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& p) { return "track" + std::to_string(p.param); });

}  // namespace

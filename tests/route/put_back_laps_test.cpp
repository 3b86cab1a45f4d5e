// A put-back is a rescue, neither a shortcut nor a penalty. In a race of one lap (two crossings
// of the line: the start and the finish) on the real tracks the bike is ridden along its own half
// of the road (moved on 0.8 m a frame, as a fast bike goes) and put back ahead at a chosen place:
// the checkpoints it jumps over are credited and the lap line counts a jump over it, so the race
// finishes on the lap it should. Over one checkpoint mid-lap the lap rule's missed-gate allowance
// would hide a fault; over the lap's last two, or over the line, it would not.
#include <gtest/gtest.h>

#include <string>

#include "bike/bike_control.h"
#include "bike/safety_net.h"
#include "content/track_layout.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "game/omni.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using engine::Vector3;
using namespace rovanta;

enum class Where { overOneCheckpoint, overTheLastTwo, overTheLine };

struct Case {
    int track;
    Where where;
};

std::string caseName(const ::testing::TestParamInfo<Case>& p) {
    const char* where[] = {"overOneCheckpoint", "overTheLastTwo", "overTheLine"};
    return "track" + std::to_string(p.param.track) + "_" + where[static_cast<int>(p.param.where)];
}

class PutBackLaps : public ::testing::TestWithParam<Case> {};

TEST_P(PutBackLaps, TheJumpedCheckpointsAndLapLineCountAndTheRaceFinishes) {
    const Case c = GetParam();
    testsupport::GameSceneFixture game({c.track, 2});
    ASSERT_TRUE(game.startQuickRace(c.track, 2, false));
    for (int f = 0; f < 60 * 20 && !omni::waqaiRace; ++f) game.frames(1);
    ASSERT_TRUE(omni::waqaiRace) << "the race started";
    BikeControl* bike = game.player();
    ASSERT_TRUE(bike);
    engine::SceneObject& rider = bike->object();
    auto* net = rider.getComponent<SafetyNet>();
    ASSERT_TRUE(net);
    const TrackLayout& layout = game.scene.world.layouts[static_cast<std::size_t>(c.track)];
    const Centreline& line = layout.centreline;
    const float L = line.length;

    // Distances along the centreline from the lap line, counted on past L into the race's lap.
    float along = 0, across = 0;
    line.project(rider.position(), along, across);
    auto rideTo = [&](float to) {
        for (; along < to && !bike->gEnd; along += 0.8f) {
            const CentrelinePoint p = line.at(along);
            rider.setPositionAndRotation(p.position + p.right * net->ownSide + Vector3{0, net->rideHeight, 0},
                                         engine::Quaternion::lookRotation(p.forward));
            if (auto* body = rider.getComponent<engine::Rigidbody>()) body->setVelocity(p.forward * 48);
            game.frames(1);
        }
    };
    rideTo(L + 1);  // over the line from the grid: the start crossing opens the lap
    ASSERT_EQ(omni::lap(0), 1) << "the start crossing";

    float standAt = 2 * L - 15;  // before the line
    if (c.where != Where::overTheLine) {
        const auto& gates = layout.checkpoints;
        const std::size_t gate = c.where == Where::overOneCheckpoint ? gates.size() / 2 : gates.size() - 2;
        float gateAlong = 0, gateAcross = 0;
        line.project(gates[gate].pose.position, gateAlong, gateAcross);
        standAt = L + gateAlong - 5;
    }
    rideTo(standAt);
    ASSERT_FALSE(bike->gEnd) << "no finish before the put-back";
    rider.getComponent<engine::Rigidbody>()->setVelocity(Vector3::zero());
    game.frames(1);
    if (c.where == Where::overTheLastTwo) {
        // A computer rider at the first spot tried sends the bike 10 m farther, past both.
        for (engine::SceneObject* other : game.engine.scene().findWithTag("Player")) {
            if (other == &rider) continue;
            const CentrelinePoint p = line.at(standAt + SafetyNet::kPutAhead - 3);
            other->setPosition(p.position + p.right * net->ownSide + Vector3{0, 1, 0});
            break;
        }
    }
    net->putAhead();
    game.frames(5);  // its credits, one a physics step
    line.project(rider.position(), along, across);
    if (along < standAt - L) along += L;
    along += L;
    EXPECT_GT(along, standAt + SafetyNet::kPutAhead - 5) << "put back ahead";

    if (c.where == Where::overTheLine) {
        EXPECT_TRUE(bike->gEnd) << "put back over the line on the last lap: the race is over";
    } else {
        EXPECT_FALSE(bike->gEnd);
        rideTo(2 * L + 1);
        EXPECT_TRUE(bike->gEnd) << "the race finishes at the next crossing";
    }
    EXPECT_EQ(omni::lap(0), 2) << "the lap was counted once";
}

INSTANTIATE_TEST_SUITE_P(Tracks, PutBackLaps,
                         ::testing::Values(Case{0, Where::overOneCheckpoint}, Case{0, Where::overTheLastTwo},
                                           Case{0, Where::overTheLine}, Case{1, Where::overOneCheckpoint},
                                           Case{1, Where::overTheLastTwo}, Case{1, Where::overTheLine}),
                         caseName);

}  // namespace

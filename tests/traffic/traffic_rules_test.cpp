// The traffic's scene-free rules: the start waypoint, the wheels' axis, the marker's index and
// the recycler's placements.
#include "traffic/traffic_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace rovanta {
namespace {

using engine::Vector3;

TEST(TrafficRules, TheNearestWaypointInTheGroundPlaneTiesKeepingTheEarlier) {
    // Points 1 and 3 share x = 10 and differ in z. From {11, 0, 1} point 1 is about 1.4 away and
    // point 3 about 9.1, so z has to count.
    const std::vector<Vector3> route{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {10, 0, 10}};
    EXPECT_EQ(nearestWaypoint(route, {11, 0, 1}), 1);
    EXPECT_EQ(nearestWaypoint(route, {19, 50, 0}), 2) << "height does not count";
    EXPECT_EQ(nearestWaypoint(route, {15, 0, 0}), 1) << "halfway between 1 and 2: the earlier";
    // An empty route gives 0 rather than a negative index, so a caller has to check for a missing
    // waypoint itself, as ajeebTraffic::onFrame does before it drives.
    EXPECT_EQ(nearestWaypoint({}, {5, 0, 5}), 0);
}

TEST(TrafficRules, BusesVansAndTrucksTurnTheirWheelsAboutX) {
    for (const char* name : {"lolvo4", "passied1", "doserTruck10", "cementTruck6", "newsVan", "van2"})
        EXPECT_TRUE(turnsWheelsAboutX(name)) << name;
    // Case matters: "van2" matches and a bare "Van" does not, although "newsVan" does.
    for (const char* name : {"car0", "Van", "truck"}) EXPECT_FALSE(turnsWheelsAboutX(name)) << name;
    // The turn is time times speed times 100: 0.02 * 17 * 100 = 34.
    EXPECT_FLOAT_EQ(wheelTurn(0.02f, 17), 34);
}

TEST(TrafficRules, NextWaypointGoesRoundOnlyOnALoop) {
    EXPECT_EQ(nextWaypoint(3, 10, false), 4);
    EXPECT_EQ(nextWaypoint(9, 10, true), 0);
    // The negative result is how ajeebTraffic::onFrame learns that the route has ended: it then
    // stops instead of taking a new point.
    EXPECT_EQ(nextWaypoint(9, 10, false), -1);
}

TEST(TrafficRules, ZangIs150AheadOfTheMarkerAndGoesRound) {
    EXPECT_EQ(zangAhead(1027, 1200), 1177);
    EXPECT_EQ(zangAhead(1049, 1200), 1199) << "the last waypoint";
    EXPECT_EQ(zangAhead(1050, 1200), 0) << "one past it: the first";
    // 1199 + 150 = 1349, less the 1200 waypoints of the lap, is 149.
    EXPECT_EQ(zangAhead(1199, 1200), 149);
}

TEST(TrafficRules, SameWayTrafficComesBack120To147AheadAndWrapsBehindTheStart) {
    // conter2 from 0: offsets 0, 3, ..., 27, then 3, ..., 27 again.
    std::vector<int> offsets;
    int conter2 = 0;
    for (int k = 0; k < 19; ++k) {
        // The index is base + offset - 30, so taking 470 from it leaves the offset. Feeding the
        // returned conter back in walks the whole cycle. With the base 150 ahead of the marker,
        // offsets 0 to 27 mean 120 to 147 ahead.
        const Placement p = sameWayPlacement(500, conter2, 1200);
        offsets.push_back(p.index - 470);
        conter2 = p.conter;
    }
    EXPECT_EQ(offsets, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 3, 6, 9, 12, 15, 18, 21, 24, 27}));
    EXPECT_EQ(sameWayPlacement(10, 6, 1200).index, 1186) << "10 + 6 - 30 wraps to the route's end";
}

TEST(TrafficRules, OtherTrafficComesBackFiveApartAndStartsAgainPastTheEnd) {
    EXPECT_EQ(otherPlacement(100, 0, 1200).index, 100);
    EXPECT_EQ(otherPlacement(100, 0, 1200).conter, 5);
    EXPECT_EQ(otherPlacement(100, 25, 1200).index, 125);
    // The index still uses the old offset: 1190 + 15 = 1205, which wraps to 5. The reset shows in
    // the returned conter, which is 5 and not 20.
    const Placement past = otherPlacement(1190, 15, 1200);
    EXPECT_EQ(past.index, 5) << "past the end it goes round";
    EXPECT_EQ(past.conter, 5) << "and the offset starts again";
    // Left to grow, the offset would reach round the lap to the player's own place.
    EXPECT_EQ(otherPlacement(100, 60, 1200).index, 160);
    // 60 is the last offset used as it is. 65 counts as 0, so the index falls back to the base and
    // the next offset is 5.
    const Placement far = otherPlacement(100, 65, 1200);
    EXPECT_EQ(far.index, 100) << "past the spread it starts again";
    EXPECT_EQ(far.conter, 5);
}

// The shipped road: 8 m of asphalt each side of the centre line, the same-way lane 6 m right of
// it, the oncoming lane 2 m from it on the other half; a car is 1.9 m wide, a bus 2.5 m.
TEST(TrafficRules, ARecycledVehicleKeepsToItsOwnHalfOfTheRoad) {
    struct Case {
        float offset, lane, halfWidth, expected;
        const char* why;
    } cases[] = {
        {3, 2, 0.95f, 3, "oncoming, 3 to its right: 5 m from the centre line, as drawn"},
        {9, 2, 0.95f, 5.05f, "oncoming, 9 to its right would leave the asphalt: its right side on the edge"},
        {9, 2, 1.25f, 4.75f, "a bus's edge on the edge"},
        {2, 2, 0.95f, 2, "the least offset drawn stays"},
        {-2, 6, 0.95f, -2, "same way, 2 to its left: 4 m right of the centre line"},
        {-9, 6, 0.95f, -4.75f, "9 to its left would cross the centre line: its left side clear of it"},
        {-9, 6, 1.25f, -4.45f, "a bus likewise"},
        {0, 6, 0.95f, 0, "on its lane"},
        {-1, 0, 0.95f, 1.25f, "a lane on the centre line itself: onto its own half"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ownSideOffset(c.offset, c.lane, 8, c.halfWidth), c.expected, 1e-4f) << c.why;
    EXPECT_NEAR(ownSideOffset(5, 1, 1, 0.95f), -0.5f, 1e-4f)
        << "a road narrower than the vehicle: the middle of its half";
}

// A look ahead from the origin along +z, 15 m, at a car (1.9 m wide, 1.5 m high, 4.2 m long).
TEST(TrafficRules, ALookAheadMeetsTheNearFaceOfABoxWithinItsReach) {
    const Vector3 half{0.95f, 0.75f, 2.1f};
    const engine::Quaternion along, across = engine::Quaternion::euler(0, 90, 0);
    struct Case {
        Vector3 middle;
        engine::Quaternion turn;
        float meets;
        const char* why;
    } cases[] = {
        {{0, 0.5f, 10}, along, 7.9f, "10 m ahead: its tail"},
        {{0.9f, 0.5f, 10}, along, 7.9f, "off-centre, its side just across the look"},
        {{1, 0.5f, 10}, along, -1, "its side just beside it"},
        {{0, 0.5f, 17.2f}, along, -1, "its tail past the 15 m"},
        {{0, 0.5f, -3}, along, -1, "behind"},
        {{0, 0.5f, 1}, along, 0, "the look starts inside it"},
        {{0, 2, 10}, along, -1, "above it"},
        {{0, 0.5f, 10}, across, 9.05f, "across the road: its side"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rayMeets({0, 0, 0}, {0, 0, 1}, 15, {c.middle, c.turn, half}), c.meets, 1e-4f) << c.why;
}

}  // namespace
}  // namespace rovanta

// The traffic's scene-free rules: the start waypoint, the wheels' axis, the marker's index and
// the recycler's placements.
#include <gtest/gtest.h>

#include <vector>

#include "traffic/traffic_rules.h"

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

}  // namespace
}  // namespace rovanta

// How the tuned bike rides on the straight test road: the figures the tuning aims at.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/bike/bike_ride.h"

namespace rovanta {
namespace {

TEST(RideFigures, StockBikeReaches100InAbout10sAndStopsInAbout4s) {
    BikeRide ride;
    ride.settle();
    ride.input.accel = 1;
    float to100 = ride.until([&] { return ride.bike->speed >= 100; }, 20);
    EXPECT_GT(to100, 6);
    EXPECT_LT(to100, 11.5f);
    ride.seconds(4);
    EXPECT_LT(ride.bike->speed, 118);  // the stock engine's limit is 110

    ride.input.accel = -1;
    float stop = ride.until([&] { return ride.bike->speed < 1; }, 15);
    EXPECT_GT(stop, 0);
    EXPECT_LT(stop, 4.5f);
    EXPECT_LT(std::abs(ride.root->position().x), 1.0f);  // braked in a straight line
}

TEST(RideFigures, LevelTwoEngineReachesAbout200) {
    BikeRide ride({2, 0, 0});
    ride.settle();
    ride.input.accel = 1;
    EXPECT_GT(ride.until([&] { return ride.bike->speed >= 190; }, 45), 0) << ride.bike->speed;
}

TEST(RideFigures, NitroVisiblyBoosts) {
    auto speedAfter = [](bool nitro) {
        BikeRide ride;
        ride.settle();
        ride.input.accel = 1;
        ride.seconds(3);
        ride.input.shift = nitro;
        ride.seconds(4);
        return ride.bike->speed;
    };
    float plain = speedAfter(false);
    float boosted = speedAfter(true);
    // About 8 KPH more after four seconds of the tank (7.8 with the body held level on the road).
    EXPECT_GT(boosted, plain + 6) << plain << " " << boosted;
}

TEST(RideFigures, HoldsALineThroughACornerAtASensibleSpeed) {
    BikeRide ride;
    ride.settle();
    ride.input.accel = 1;
    ride.until([&] { return ride.bike->speed >= 70; }, 15);
    ride.input.accel = 0.5f;
    ride.input.steer = 0.6f;
    float yaw0 = ride.root->eulerAngles().y;
    float slideMax = 0;  // degrees between the heading and the way the bike moves
    for (int i = 0; i < 150; ++i) {
        ride.step();
        engine::Vector3 v = ride.body().velocity();
        float sideways = std::abs(dot(v, ride.root->right()));
        slideMax = std::max(slideMax, std::atan2(sideways, std::abs(dot(v, ride.root->forward()))) * engine::kRad2Deg);
    }
    float turned = std::abs(engine::deltaAngle(yaw0, ride.root->eulerAngles().y));
    EXPECT_GT(turned, 40);
    EXPECT_TRUE(ride.bike->grounded);
    EXPECT_GT(ride.bike->speed, 40);
    // It carves, not skids. (The speed keeps rising in this corner, so the slide is measured
    // as an angle: a tyre at 1 g of cornering runs at a slip angle of about 5 degrees.)
    EXPECT_LT(slideMax, 8);
    EXPECT_NEAR(ride.root->position().y, 0.75f, 0.2f);
}

}  // namespace
}  // namespace rovanta

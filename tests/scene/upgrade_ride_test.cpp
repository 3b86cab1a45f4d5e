// The shop's upgrades felt in a race of the game's scene: the engine, handling and nitro levels
// stored before the start set up the player's bike, and a ride on autopilot, on a road cleared of
// traffic, shows them in its top speed, its time to 100 and (at full throttle) what each nitro
// level adds. The figures are printed for tuning.
#include <gtest/gtest.h>

#include <algorithm>

#include "bike/bike_control.h"
#include "engine/core/scene.h"
#include "game/stored_keys.h"
#include "race/autopilot.h"
#include "scene/quick_race.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using namespace rovanta;

struct Levels {
    int engane = 0, handling = 0, noss = 0;
};

// The autopilot's inputs, with the nitro held when asked, and the throttle when asked.
struct NitroOnTop : BikeInputSource {
    BikeInputSource* base = nullptr;
    bool nitro = false, fullThrottle = false;
    void readInputs(BikeControl& bike) override {
        if (base) base->readInputs(bike);
        bike.shift = nitro;
        if (fullThrottle) {
            bike.accel = 1;
            bike.brake = false;
        }
    }
};

struct Ride {
    float to100 = -1;    // s from the go signal, or -1
    float topSpeed = 0;  // the most the speedometer read
};

struct UpgradedRace : testsupport::GameSceneFixture {
    NitroOnTop input;
    int track;

    explicit UpgradedRace(Levels levels, int track = 0) : GameSceneFixture({.track = track, .laps = 3}), track(track) {
        keys::write(store, keys::engane, levels.engane);
        keys::write(store, keys::handling, levels.handling);
        keys::write(store, keys::noss, levels.noss);
    }
    BikeControl& go() {
        startQuickRace(track, 3, true);
        frames(2);
        BikeControl& bike = *player();
        for (int i = 0; i < 60 * 14 && !bike.rrace; ++i) frames(1);  // track 1 opens with 8 s more
        EXPECT_TRUE(bike.rrace);
        parkTheTraffic();
        frames(1);  // the autopilot takes the bike on the go signal
        input.base = bike.inputSource;
        bike.inputSource = &input;
        return bike;
    }
    // The ride measures the bike, not what it meets: the road is cleared of traffic and of the
    // computer riders ahead on the grid.
    void parkTheTraffic() {
        for (engine::SceneObject* body : engine.scene().findWithTag("traffic")) {
            if (engine::SceneObject* vehicle = body->parent()) vehicle->setActive(false);
        }
        for (engine::SceneObject* bike : engine.scene().findWithTag("Player")) {
            if (bike != &player()->object()) bike->setActive(false);
        }
    }
    Ride ride(double seconds, bool nitro) {
        BikeControl& bike = go();
        input.nitro = nitro;
        Ride r;
        const int n = static_cast<int>(seconds * 60);
        for (int i = 0; i < n; ++i) {
            frames(1);
            r.topSpeed = std::max(r.topSpeed, bike.speed);
            if (r.to100 < 0 && bike.speed >= 100) r.to100 = static_cast<float>(i + 1) / 60;
        }
        return r;
    }
};

TEST(UpgradeRide, TheStoredLevelsSetUpThePlayersBikeAndNotTheRiders) {
    struct Row {
        Levels levels;
        float bikePower, limit, maxSteerAngle, slipBrake, brakePower, shiftPower;
    };
    const Row rows[] = {
        {{0, 0, 0}, 150, 110, 25, 15, 5000, 250},
        {{1, 1, 1}, 175, 150, 28, 7, 10000, 325},
        {{2, 2, 2}, 200, 220, 30, 3, 15000, 400},
        {{2, 0, 1}, 200, 220, 25, 15, 5000, 325},
    };
    for (const Row& row : rows) {
        UpgradedRace g(row.levels);
        g.start();
        const BikeSetting& s = g.player()->bikeSetting;
        SCOPED_TRACE(row.bikePower);
        EXPECT_EQ(s.bikePower, row.bikePower);
        EXPECT_EQ(s.LimitForwardSpeed, row.limit);
        EXPECT_EQ(s.maxSteerAngle, row.maxSteerAngle);
        EXPECT_EQ(s.slipBrake, row.slipBrake);
        EXPECT_EQ(s.brakePower, row.brakePower);
        EXPECT_EQ(s.maxTurn, 2);
        EXPECT_EQ(s.shiftPower, row.shiftPower);
        // The computer riders keep their own settings.
        auto* rider = g.engine.scene().find("aiBike3")->getComponent<BikeControl>();
        if (row.levels.engane != 0) {
            EXPECT_NE(rider->bikeSetting.bikePower, row.bikePower);
        }
    }
}

TEST(UpgradeRide, AStoredLevelOutsideTheShopsLeavesTheSceneSettings) {
    UpgradedRace g({3, -1, 7});
    // The bike as the scene built it, before the race enables it.
    const BikeSetting built = g.scene.bikes[0]->getComponent<BikeControl>()->bikeSetting;
    g.start();
    const BikeSetting& s = g.player()->bikeSetting;
    EXPECT_EQ(s.bikePower, built.bikePower);
    EXPECT_EQ(s.LimitForwardSpeed, built.LimitForwardSpeed);
    EXPECT_EQ(s.maxSteerAngle, built.maxSteerAngle);
    EXPECT_EQ(s.slipBrake, built.slipBrake);
    EXPECT_EQ(s.brakePower, built.brakePower);
    EXPECT_EQ(s.shiftPower, built.shiftPower);
}

TEST(UpgradeRide, EachEngineLevelRidesFasterAndReaches100Sooner) {
    Ride rides[3];
    for (int level = 0; level < 3; ++level) rides[level] = UpgradedRace({.engane = level}).ride(45, false);
    for (int level = 0; level < 3; ++level)
        std::printf("engine %d: 0-100 %.2f s, top %.1f\n", level, rides[level].to100, rides[level].topSpeed);
    EXPECT_LT(rides[0].topSpeed, 118);  // the stock limit is 110
    EXPECT_GT(rides[1].topSpeed, 120);
    EXPECT_GT(rides[2].topSpeed, rides[1].topSpeed + 5);
    for (const Ride& r : rides) ASSERT_GT(r.to100, 0);
    EXPECT_LT(rides[1].to100, rides[0].to100);
    EXPECT_LT(rides[2].to100, rides[1].to100);
}

TEST(UpgradeRide, EachNitroLevelBurnsItsOwnTorqueAndGainsSpeedSoonerThanTheOneBelow) {
    // Full throttle from the go signal, the autopilot steering, with the level 2 engine so that
    // no speed limit gets in the way: the torque while the tank burns and the time from 60 to
    // 110, on every track. Nitro burns for 10 s, longer than any of these.
    struct Burn {
        float from60 = -1, torque = 0;
    };
    auto burn = [](int track, int level) {  // level -1: no nitro
        UpgradedRace g({.engane = 2, .noss = std::max(level, 0)}, track);
        BikeControl& bike = g.go();
        g.input.fullThrottle = true;
        g.input.nitro = level >= 0;
        Burn b;
        float at60 = -1;
        for (int i = 1; i <= 60 * 12 && b.from60 < 0; ++i) {
            g.frames(1);
            if (bike.shifting) b.torque = std::max(b.torque, bike.curTorque);
            if (at60 < 0 && bike.speed >= 60) at60 = static_cast<float>(i) / 60;
            if (at60 >= 0 && bike.speed >= 110) b.from60 = static_cast<float>(i) / 60 - at60;
        }
        return b;
    };
    const float torque[] = {250, 325, 400};
    for (int track : {0, 1, 2}) {
        SCOPED_TRACE(track);
        Burn burns[4];  // no nitro, levels 0, 1, 2
        for (int level = -1; level < 3; ++level) burns[level + 1] = burn(track, level);
        std::printf("track %d, 60-110: no nitro %.2f s, nitro 0 %.2f s, 1 %.2f s, 2 %.2f s\n", track, burns[0].from60,
                    burns[1].from60, burns[2].from60, burns[3].from60);
        EXPECT_EQ(burns[0].torque, 0) << "no burn without the button";
        for (int level = 0; level < 3; ++level) {
            EXPECT_EQ(burns[level + 1].torque, torque[level]) << level;
            ASSERT_GT(burns[level + 1].from60, 0) << level;
        }
        const bool plainGot110 = burns[0].from60 > 0;  // without nitro it may meet a corner first
        EXPECT_TRUE(!plainGot110 || burns[1].from60 < burns[0].from60 - 0.5f) << "the stock tank over none";
        EXPECT_LT(burns[2].from60, burns[1].from60 - 0.3f) << "level 1 over the stock tank";
        // Level 2 gains less on level 1: above 60 the tyre's grip takes little more than level 1's.
        EXPECT_LE(burns[3].from60, burns[2].from60) << "level 2 over level 1";
    }
}

}  // namespace

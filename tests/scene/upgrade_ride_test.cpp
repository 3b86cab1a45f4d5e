// The shop's upgrades felt in a race of the game's scene: the engine, handling and nitro levels
// stored before the start set up the player's bike, and a ride on autopilot shows them in its
// top speed, its time to 100 and what the nitro adds. The figures are printed for tuning.
#include <gtest/gtest.h>

#include <algorithm>

#include "bike/bike_control.h"
#include "game/stored_keys.h"
#include "race/autopilot.h"
#include "scene/quick_race.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using namespace rovanta;

struct Levels {
    int engane = 0, handling = 0, noss = 0;
};

// The autopilot's inputs, with the nitro held when asked.
struct NitroOnTop : BikeInputSource {
    BikeInputSource* base = nullptr;
    bool nitro = false;
    void readInputs(BikeControl& bike) override {
        if (base) base->readInputs(bike);
        bike.shift = nitro;
    }
};

struct Ride {
    float to100 = -1;    // s from the go signal, or -1
    float topSpeed = 0;  // the most the speedometer read
};

struct UpgradedRace : testsupport::GameSceneFixture {
    NitroOnTop input;

    explicit UpgradedRace(Levels levels) : GameSceneFixture({.track = 0, .laps = 3}) {
        keys::write(store, keys::engane, levels.engane);
        keys::write(store, keys::handling, levels.handling);
        keys::write(store, keys::noss, levels.noss);
    }
    BikeControl& go() {
        startQuickRace(0, 3, true);
        frames(2);
        BikeControl& bike = *player();
        for (int i = 0; i < 60 * 10 && !bike.rrace; ++i) frames(1);
        EXPECT_TRUE(bike.rrace);
        frames(1);  // the autopilot takes the bike on the go signal
        input.base = bike.inputSource;
        bike.inputSource = &input;
        return bike;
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

TEST(UpgradeRide, TheNitroLevelSetsTheBoostAndAnyBurnGetsTo100Sooner) {
    // From the go signal on the autopilot, the nitro held or not: the torque while it burns
    // and the time to 100.
    struct Burn {
        float to100 = -1, torque = 0;
    };
    auto burn = [](int level, bool nitro) {
        UpgradedRace g({.noss = level});
        BikeControl& bike = g.go();
        g.input.nitro = nitro;
        Burn b;
        for (int i = 0; i < 60 * 20 && b.to100 < 0; ++i) {
            g.frames(1);
            if (bike.shifting) b.torque = std::max(b.torque, bike.curTorque);  // bikePower once the tank is empty
            if (bike.speed >= 100) b.to100 = static_cast<float>(i + 1) / 60;
        }
        return b;
    };
    const Burn plain = burn(0, false);
    Burn burns[3];
    for (int level = 0; level < 3; ++level) burns[level] = burn(level, true);
    for (int level = 0; level < 3; ++level)
        std::printf("nitro %d: 0-100 %.2f s, torque %.0f\n", level, burns[level].to100, burns[level].torque);
    std::printf("no nitro: 0-100 %.2f s\n", plain.to100);
    ASSERT_GT(plain.to100, 0);
    EXPECT_EQ(plain.torque, 0) << "no burn without the button";
    const float torque[] = {250, 325, 400};
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(burns[level].torque, torque[level]) << level;
        ASSERT_GT(burns[level].to100, 0) << level;
    }
    EXPECT_LT(burns[0].to100, plain.to100 - 0.5f);
    // The bought levels are a clear step up from the stock tank. (Level 2 is no quicker than
    // level 1 off the line: the rear wheel reaches its wanted revolutions either way.)
    EXPECT_LT(burns[1].to100, burns[0].to100 - 1);
    EXPECT_LT(burns[2].to100, burns[0].to100 - 1);
}

}  // namespace

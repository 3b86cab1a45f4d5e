// The rider's input rules and the riding HUD's texts, as tables of cases.
#include "bike/rider_input.h"

#include <gtest/gtest.h>

#include "bike/riding_hud.h"

namespace rovanta {
namespace {

// The rules form a strict order. The brake gives accel 0 with the rear brake on, whatever else is
// held. Next, accelerate or nitro gives 1, then the foot brake gives -1, and with nothing held
// accel is 0. Only the brake button ever sets the rear brake.
TEST(RiderInput, OnScreenButtons) {
    struct Case {
        bool brake, accelerate, shift, footBrake;
        float accel;
        bool rearBrake;
        const char* why;
    } cases[] = {
        {false, false, false, false, 0, false, "nothing held coasts"},
        {false, true, false, false, 1, false, "accelerate"},
        {true, false, false, false, 0, true, "brake"},
        {true, true, false, false, 0, true, "brake wins over accelerate"},
        {true, true, true, false, 0, true, "brake wins over nitro too"},
        {false, false, true, false, 1, false, "nitro alone accelerates"},
        {false, true, true, false, 1, false, "accelerate and nitro"},
        {false, false, false, true, -1, false, "the foot brake's key (backwards at a standstill)"},
        {false, true, false, true, 1, false, "accelerate wins over the foot brake"},
        {false, false, true, true, 1, false, "so does nitro"},
        {true, false, false, true, 0, true, "the brake wins over all"},
    };
    for (auto c : cases) {
        ThrottleAndBrake t = buttonThrottle(c.brake, c.accelerate, c.shift, c.footBrake);
        EXPECT_EQ(t.accel, c.accel) << c.why;
        EXPECT_EQ(t.brake, c.rearBrake) << c.why;
    }
}

// Before the race the rear brake is on, but the throttle still comes through, so button 0 gives
// accel 1 and brake together. Button 0 also wins over button 3.
TEST(RiderInput, Gamepad) {
    struct Case {
        bool b0, b1, b3, racing;
        float accel;
        bool rearBrake;
        const char* why;
    } cases[] = {
        {true, false, false, true, 1, false, "button 0 throttle"},
        {false, false, true, true, -1, false, "button 3 foot brake"},
        {true, false, true, true, 1, false, "throttle wins over the foot brake"},
        {false, true, false, true, 0, true, "button 1 rear brake"},
        {true, false, false, false, 1, true, "before the race the rear brake is held"},
        {false, false, false, false, 0, true, "whatever button 1 does"},
    };
    for (auto c : cases) {
        ThrottleAndBrake t = gamepadThrottle(c.b0, c.b1, c.b3, c.racing);
        EXPECT_EQ(t.accel, c.accel) << c.why;
        EXPECT_EQ(t.brake, c.rearBrake) << c.why;
    }
}

// Both limits brake: -10 and 25 are outside, -9.99 and 24.99 inside. The pitch is signed here, so
// an angle such as 355 has to be folded to -5 before it is passed in.
TEST(RiderInput, HeadPitchRidesInsideAnOpenBand) {
    struct Case {
        float pitch;
        bool rides;
    } cases[] = {{-10, false}, {-9.99f, true}, {0, true}, {24.99f, true}, {25, false}, {60, false}, {-45, false}};
    for (auto c : cases) {
        ThrottleAndBrake t = headPitchThrottle(c.pitch);
        EXPECT_EQ(t.accel, c.rides ? 1.0f : 0.0f) << c.pitch;
        EXPECT_EQ(t.brake, !c.rides) << c.pitch;
    }
}

// The range leaves out -180 and includes 180. So 181 becomes -179, 540 loses a full turn and
// becomes 180, and -180 itself comes back as 180.
TEST(RiderInput, AnglesFoldIntoHalfOpenRange) {
    struct Case {
        float in, out;
    } cases[] = {{0, 0}, {180, 180}, {181, -179}, {350, -10}, {-180, 180}, {540, 180}, {25, 25}};
    for (auto c : cases) EXPECT_FLOAT_EQ(foldAngle(c.in), c.out) << c.in;
}

TEST(RidingHud, SpeedTexts) {
    EXPECT_EQ(speedWithUnit(0), "0KPH");
    EXPECT_EQ(speedWithUnit(87.6f), "88KPH");  // rounded
    EXPECT_EQ(speedNumber(87.6f), "87");       // the big number is the integer part
    EXPECT_EQ(speedWithUnit(219.4f), "219KPH");
}

// Gear 0 is reverse. An automatic shows N up to a speed of 1 whatever its gear, and shows the gear
// above that, as at 1.5. A manual ignores the speed: it shows N only when in neutral, and
// otherwise its gear, even at rest.
TEST(RidingHud, GearTextAndColour) {
    struct Case {
        bool automatic, neutral;
        int gear;
        float speed;
        const char* text;
        GearTone tone;
    } cases[] = {
        {true, false, 3, 40, "3", GearTone::green},
        {true, false, 1, 1.5f, "1", GearTone::green},
        {true, false, 1, 1, "N", GearTone::white},  // at rest even in gear
        {true, false, 0, 4, "R", GearTone::red},    // moving in reverse
        {true, false, 0, 0, "N", GearTone::white},
        {false, true, 0, 30, "N", GearTone::white},  // manual neutral, rolling
        {false, false, 0, 0, "R", GearTone::red},
        {false, false, 2, 0, "2", GearTone::green},  // manual shows its gear at rest too
    };
    for (auto c : cases) {
        GearLabel g = gearLabel(c.automatic, c.neutral, c.gear, c.speed);
        EXPECT_EQ(g.text, c.text) << c.gear << " at " << c.speed;
        EXPECT_EQ(g.tone, c.tone) << c.gear << " at " << c.speed;
    }
    EXPECT_NE(gearColor(GearTone::green).g, gearColor(GearTone::red).g);
}

// The angle is rpm / 20 - 175, kept within -180 and 90. So 700 rpm gives 35 - 175 = -140 and 3500
// gives 0. The upper stop is reached at 5300 rpm, and -200 would give -185 but stops at -180.
TEST(RidingHud, TachometerAngleIsClamped) {
    struct Case {
        float rpm, angle;
    } cases[] = {{0, -175}, {-200, -180}, {-1000, -180}, {700, -140}, {3500, 0}, {5300, 90}, {5500, 90}, {9000, 90}};
    for (auto c : cases) EXPECT_FLOAT_EQ(tachometerAngle(c.rpm), c.angle) << c.rpm;
}

}  // namespace
}  // namespace rovanta

#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kTol = 1e-4f;

void expectNear(Vector3 a, Vector3 b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The same rotation whatever the sign of the quaternion.
void expectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(angle(a, b), 0.05f); }

TEST(Math, PositivePitchLooksDownAndPositiveYawTurnsRight) {
    expectNear(Quaternion::euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    expectNear(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // Positive roll about forward turns the up axis towards -X (left-handed, clockwise seen
    // from behind is negative).
    expectNear(Quaternion::euler(0, 0, 90) * Vector3::up(), Vector3::left());
    const float h = std::sqrt(0.5f);
    expectNear(Quaternion::euler(45, 0, 0) * Vector3::forward(), {0, -h, h});
}

TEST(Math, EulerAppliesRollThenPitchThenYaw) {
    // Roll 90 then pitch 90 then yaw 90, applied to right (+X): roll takes X to +Y, pitch
    // (about X) takes +Y to +Z, yaw (about Y) takes +Z to +X.
    expectNear(Quaternion::euler(90, 90, 90) * Vector3::right(), Vector3::right());
    Quaternion composed = Quaternion::angleAxis(30, Vector3::up()) * Quaternion::angleAxis(20, Vector3::right()) *
                          Quaternion::angleAxis(10, Vector3::forward());
    expectSameRotation(Quaternion::euler(20, 30, 10), composed);
}

TEST(Math, EulerRoundTripsReadBackIn0To360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},       {{0, 0, -45}, {0, 0, 315}},          {{0, 370, 0}, {0, 10, 0}},
        {{80, 200, 350}, {80, 200, 350}}, {{-80, -170, -10}, {280, 190, 350}}, {{0, 359.5f, 0}, {0, 359.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vector3 e = Quaternion::euler(c.in).eulerAngles();
        expectNear(e, c.out, 2e-3f);
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
}

TEST(Math, EulerReadBackOfAPitchOver90PicksTheEquivalentAngles) {
    // Pitch 120 is the same rotation as pitch 60 seen from the other side.
    Quaternion q = Quaternion::euler(120, 0, 0);
    Vector3 e = q.eulerAngles();
    expectNear(e, {60, 180, 180}, 2e-3f);
    expectSameRotation(Quaternion::euler(e), q);
    // Straight down: the roll folds into the yaw, the rotation is kept.
    Quaternion down = Quaternion::euler(90, 30, 20);
    Vector3 d = down.eulerAngles();
    EXPECT_NEAR(d.x, 90, 0.1f);
    expectSameRotation(Quaternion::euler(d), down);
}

TEST(Math, LookRotation) {
    expectSameRotation(Quaternion::lookRotation(Vector3::forward()), Quaternion::identity());
    expectSameRotation(Quaternion::lookRotation(Vector3::right()), Quaternion::euler(0, 90, 0));
    expectSameRotation(Quaternion::lookRotation({0, -1, 1}), Quaternion::euler(45, 0, 0));
    expectSameRotation(Quaternion::lookRotation({-1, 0, -1}), Quaternion::euler(0, 225, 0));
    // The up hint tilts the result: looking forward with up to the right is a roll of -90.
    expectSameRotation(Quaternion::lookRotation(Vector3::forward(), Vector3::right()), Quaternion::euler(0, 0, -90));
    // Degenerate input stays usable.
    EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
    Quaternion up = Quaternion::lookRotation(Vector3::up());
    expectNear(up * Vector3::forward(), Vector3::up());
    EXPECT_NEAR(dot(up * Vector3::up(), Vector3::up()), 0.0f, kTol);
}

TEST(Math, SlerpAndAngle) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::euler(0, 90, 0);
    EXPECT_NEAR(angle(a, b), 90, 1e-3f);
    expectSameRotation(slerp(a, b, 0.5f), Quaternion::euler(0, 45, 0));
    expectSameRotation(slerp(a, b, 0.25f), Quaternion::euler(0, 22.5f, 0));
    expectSameRotation(slerp(a, b, 2.0f), b);  // t clamped
    expectSameRotation(slerp(a, b, -1.0f), a);
    // The shorter way round, even when the quaternions have opposite signs.
    Quaternion c = Quaternion::euler(0, 350, 0);
    Quaternion negated{-c.x, -c.y, -c.z, -c.w};
    expectSameRotation(slerp(Quaternion::euler(0, 10, 0), negated, 0.5f), Quaternion::identity());
    EXPECT_NEAR(angle(c, negated), 0, 1e-3f);
    // Nearly equal rotations take the stable path and stay unit length.
    Quaternion n = slerp(a, Quaternion::euler(0, 0.01f, 0), 0.5f);
    EXPECT_NEAR(dot(n, n), 1.0f, 1e-5f);
}

TEST(Math, QuaternionRotateTowards) {
    Quaternion from = Quaternion::identity();
    Quaternion to = Quaternion::euler(0, 90, 0);
    expectSameRotation(rotateTowards(from, to, 30), Quaternion::euler(0, 30, 0));
    expectSameRotation(rotateTowards(from, to, 200), to);  // never past the target
    EXPECT_EQ(rotateTowards(to, to, 5), to);
}

TEST(Math, VectorRotateTowardsAndAngle) {
    Vector3 r = rotateTowards(Vector3::forward(), Vector3::right() * 3, 45 * kDeg2Rad, 0.5f);
    const float h = std::sqrt(0.5f);
    expectNear(r, Vector3{h, 0, h} * 1.5f);
    expectNear(rotateTowards(Vector3::forward(), Vector3::right(), kPi, 1), Vector3::right());
    // Opposite directions still turn (about some perpendicular axis).
    Vector3 o = rotateTowards(Vector3::forward(), Vector3::back(), 90 * kDeg2Rad, 0);
    EXPECT_NEAR(angle(o, Vector3::forward()), 90, 1e-2f);
    EXPECT_NEAR(o.length(), 1, kTol);
    EXPECT_NEAR(angle(Vector3::forward(), Vector3{1, 0, 1}), 45, 1e-3f);
    EXPECT_EQ(angle(Vector3::zero(), Vector3::up()), 0);
}

TEST(Math, FromToRotation) {
    expectNear(Quaternion::fromToRotation(Vector3::forward(), Vector3::up()) * Vector3::forward(), Vector3::up());
    expectNear(Quaternion::fromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(), Vector3::left());
}

TEST(Math, ScalarHelpers) {
    EXPECT_FLOAT_EQ(repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(repeat(-361, 360), 359);
    EXPECT_FLOAT_EQ(repeat(725, 360), 5);
    EXPECT_FLOAT_EQ(repeat(360, 360), 0);
    EXPECT_LT(repeat(-1e-6f, 360), 360);  // rounding never yields length itself

    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(deltaAngle(0, 720 + 90), 90);
    EXPECT_FLOAT_EQ(deltaAngle(-90, 180), -90);
    EXPECT_FLOAT_EQ(std::fabs(deltaAngle(0, 180)), 180);

    EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360);  // across 0/360, not back through 180
    EXPECT_FLOAT_EQ(lerpAngle(10, 350, 0.25f), 5);
    EXPECT_FLOAT_EQ(lerpAngle(0, 90, 2), 90);

    EXPECT_FLOAT_EQ(moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(moveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(moveTowards(9, 10, 3), 10);
    expectNear(moveTowards(Vector3::zero(), {0, 0, 10}, 4), {0, 0, 4});
    expectNear(moveTowards(Vector3::zero(), {0, 0, 1}, 4), {0, 0, 1});

    EXPECT_FLOAT_EQ(inverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(inverseLerp(20, 10, 12), 0.8f);
    EXPECT_FLOAT_EQ(inverseLerp(10, 20, 30), 1);
    EXPECT_FLOAT_EQ(inverseLerp(10, 20, 0), 0);
    EXPECT_FLOAT_EQ(inverseLerp(5, 5, 5), 0);

    EXPECT_FLOAT_EQ(lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(lerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(clamp(5.0f, 0.0f, 1.0f), 1);
    EXPECT_EQ(clamp(-5, 0, 3), 0);
}

TEST(Math, MatrixInverseUndoesATransform) {
    Matrix4 m = Matrix4::trs({1, 2, 3}, Quaternion::euler(10, 20, 30), {2, 3, 4});
    Vector3 p{0.5f, -1, 7};
    expectNear(m.transformPoint(p), Quaternion::euler(10, 20, 30) * Vector3{1, -3, 28} + Vector3{1, 2, 3});
    expectNear(m.inverse().transformPoint(m.transformPoint(p)), p);
    expectNear((m * m.inverse()).transformPoint(p), p);
}

}  // namespace
}  // namespace engine

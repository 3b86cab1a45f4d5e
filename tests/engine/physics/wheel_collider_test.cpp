#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

TEST(TyreFrictionCurve, ValuesAtTheKnotsAndFlatBeyondTheAsymptote) {
    const TyreFrictionCurve forward{0.4f, 1, 0.8f, 0.5f, 1};
    const TyreFrictionCurve sideways{0.2f, 1, 0.5f, 0.75f, 1};
    struct Case {
        const TyreFrictionCurve* curve;
        float slip, value;
    };
    for (const Case& c : {Case{&forward, 0.1f, 0.2969f}, Case{&forward, 0.2f, 0.625f}, Case{&forward, 0.3f, 0.8906f},
                          Case{&forward, 0.4f, 1.0f}, Case{&forward, 0.6f, 0.75f}, Case{&forward, 0.8f, 0.5f},
                          Case{&forward, 3.0f, 0.5f}, Case{&sideways, 0.05f, 0.2969f}, Case{&sideways, 0.1f, 0.625f},
                          Case{&sideways, 0.2f, 1.0f}, Case{&sideways, 0.3f, 0.9352f}, Case{&sideways, 0.4f, 0.8148f},
                          Case{&sideways, 0.6f, 0.75f}, Case{&sideways, 50.0f, 0.75f}}) {
        EXPECT_NEAR(c.curve->evaluate(c.slip), c.value, 1e-4f) << c.slip;
        EXPECT_NEAR(c.curve->evaluate(-c.slip), -c.value, 1e-4f) << c.slip;
    }
    EXPECT_EQ(forward.evaluate(0), 0);
    TyreFrictionCurve stiff = forward;
    stiff.stiffness = 2;
    EXPECT_NEAR(stiff.evaluate(0.4f), 2, 1e-5f);
    // A stiffness divided by a factor that starts at 0: infinite, never NaN.
    stiff.stiffness = std::numeric_limits<float>::infinity();
    EXPECT_EQ(stiff.evaluate(0.2f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(stiff.evaluate(0), 0);
    stiff.stiffness = 0;
    EXPECT_EQ(stiff.evaluate(0.4f), 0);
    stiff.stiffness = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(stiff.evaluate(0.4f), 0);
}

// Drives the rear wheel like the bike does: torque while the wheel turns slower than wanted.
struct Governor : Component {
    WheelCollider* wheel = nullptr;
    float wantedRpm = 0;
    float torque = 0;
    void onPhysicsStep() override { wheel->motorTorque = std::fabs(wheel->rpm()) < std::fabs(wantedRpm) ? torque : 0; }
};

struct RigWorld : World {
    Rig rig;
    Governor* governor = nullptr;
    explicit RigWorld(Quaternion slope = {}) {
        SceneObject& ground = staticBox("ground", Vector3::zero(), {2000, 1, 2000});
        ground.setRotation(slope);
        ground.setPosition(slope * Vector3(0, -0.5f, 0));
        rig = makeRig(*this, slope * Vector3(0, 0.5f, 0), slope);
        governor = &rig.root->addComponent<Governor>();
        governor->wheel = rig.rear;
        steps(50);  // settle on the springs
    }
    void drive(float wantedRpm, float torque) {
        governor->wantedRpm = wantedRpm;
        governor->torque = torque;
    }
    // Yaw rate about the world's up axis, rad/s.
    float yawRate() const { return rig.body->angularVelocity().y; }
};

TEST(WheelCollider, RigSettlesOnItsSpringsAtTheTargetPosition) {
    RigWorld w;
    w.steps(50);
    for (WheelCollider* wheel : {w.rig.front, w.rig.rear}) {
        WheelHit hit;
        ASSERT_TRUE(wheel->getGroundHit(hit));
        EXPECT_TRUE(wheel->isGrounded());
        EXPECT_NEAR(hit.force, 220 * 9.81f / 2, 20);  // the load shared between the wheels
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0, 0.005f);
        EXPECT_EQ(hit.object->name(), "ground");
        Vector3 centre;
        Quaternion turn;
        wheel->getWorldPose(centre, turn);
        EXPECT_NEAR(centre.y, 0.3f, 0.005f);  // wheel on the ground
    }
    // Sag below the target position: the spring carries the sprung mass there.
    float rest = w.rig.root->position().y;
    EXPECT_NEAR(rest, 0.3f + 0.2f - 0.1f, 0.01f);
    w.steps(25);
    EXPECT_NEAR(w.rig.root->position().y, rest, 1e-3f);
    EXPECT_LT(w.rig.body->velocity().length(), 1e-3f);
}

TEST(WheelCollider, RigAcceleratesToASteadySpeed) {
    RigWorld w;
    // 200 rpm at 0.3 m is 6.3 m/s. The heavy wheels (45 kg·m² each) count like 500 kg more
    // mass each, so this takes a while.
    w.drive(200, 3000);
    w.steps(10);
    WheelHit hit;
    ASSERT_TRUE(w.rig.rear->getGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, 0);  // accelerating slip reads negative
    EXPECT_GT(w.rig.rear->rpm(), 0);
    w.steps(590);
    float v12 = w.rig.forwardSpeed();
    w.steps(100);
    float v14 = w.rig.forwardSpeed();
    EXPECT_GT(v12, 5);
    EXPECT_NEAR(v14, v12, 0.02f * v12);
    EXPECT_NEAR(v14, 200 * 2 * kPi / 60 * 0.3f, 0.5f);
    // Straight ahead, upright, on the ground.
    EXPECT_NEAR(w.rig.root->position().x, 0, 0.05f);
    EXPECT_NEAR(w.rig.root->up().y, 1, 1e-3f);
    EXPECT_TRUE(w.rig.front->isGrounded());
}

TEST(WheelCollider, SteeringDrivesACircleThatTightensWithTheAngle) {
    std::vector<float> radii;
    for (float steer : {10.0f, 20.0f}) {
        RigWorld w;
        w.drive(100, 2000);  // about 3 m/s
        w.rig.front->steerAngle = steer;
        w.steps(400);
        float v = w.rig.body->velocity().length();
        float radius = v / std::fabs(w.yawRate());
        EXPECT_GT(w.yawRate(), 0) << "positive steer turns right";
        // Close to the geometric radius of a 1.4 m wheelbase.
        EXPECT_NEAR(radius, 1.4f / std::tan(steer * kDeg2Rad), 0.25f * radius) << steer;
        radii.push_back(radius);
    }
    EXPECT_LT(radii[1], 0.7f * radii[0]);
}

TEST(WheelCollider, BrakesToAStopWithoutReversingAndTheLockedWheelStays) {
    RigWorld w;
    w.drive(200, 3000);
    w.steps(500);
    ASSERT_GT(w.rig.forwardSpeed(), 5);
    w.drive(0, 0);
    w.rig.front->brakeTorque = 3000;
    w.rig.rear->brakeTorque = 3000;
    w.steps(5);
    WheelHit hit;
    ASSERT_TRUE(w.rig.rear->getGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0);  // braking slip reads positive
    // The heavy wheels take a moment to lock; then they stay locked and never turn backwards.
    float slowest = 1e9f, previous = w.rig.forwardSpeed();
    float rpm[2] = {w.rig.front->rpm(), w.rig.rear->rpm()};
    for (int i = 0; i < 300; ++i) {
        w.steps(1);
        float v = w.rig.forwardSpeed();
        if (previous > 0.05f) {
            EXPECT_LE(v, previous + 1e-3f);  // at rest it only sways
        }
        previous = v;
        slowest = std::min(slowest, v);
        for (int k = 0; k < 2; ++k) {
            float now = (k == 0 ? w.rig.front : w.rig.rear)->rpm();
            EXPECT_GE(now, 0);
            EXPECT_LE(now, rpm[k] + 1e-3f);
            rpm[k] = now;
        }
        if (i >= 50) {
            EXPECT_EQ(w.rig.front->rpm(), 0);
            EXPECT_EQ(w.rig.rear->rpm(), 0);
        }
    }
    EXPECT_GT(slowest, -0.01f);
    EXPECT_NEAR(w.rig.forwardSpeed(), 0, 0.01f);
    Vector3 stopped = w.rig.root->position();
    w.steps(100);
    EXPECT_LT(distance(w.rig.root->position(), stopped), 0.005f);
}

TEST(WheelCollider, ParkedWithBrakesHoldsOnATenDegreeSlope) {
    for (bool braked : {true, false}) {
        RigWorld w(Quaternion::euler(-10, 0, 0));  // nose up the slope
        float brake = braked ? 3000.0f : 0.0f;
        w.rig.front->brakeTorque = brake;
        w.rig.rear->brakeTorque = brake;
        w.steps(50);
        Vector3 parked = w.rig.root->position();
        w.steps(250);
        float moved = distance(w.rig.root->position(), parked);
        if (braked) {
            EXPECT_LT(moved, 0.01f);
            EXPECT_EQ(w.rig.rear->rpm(), 0);
        } else {
            EXPECT_GT(moved, 1.0f);           // it does roll back without them
            EXPECT_LT(w.rig.rear->rpm(), 0);  // rolling backwards: negative
        }
    }
}

// A stiffness divided by a factor near 0 is huge or infinite, but a real tyre has no unlimited
// grip: the tyre force is capped at maxFrictionStiffness × the curve × the load, so a huge
// torque spins the wheel up instead of locking it to the ground, and nothing turns NaN.
TEST(WheelCollider, InfiniteRearStiffnessWithHugeTorqueStaysFiniteAndGripIsCapped) {
    for (float stiffness : {std::numeric_limits<float>::infinity(), 1e30f, 1e6f}) {
        RigWorld w;
        w.rig.rear->forwardFriction.stiffness = stiffness;
        w.rig.rear->sidewaysFriction.stiffness = stiffness;
        w.rig.front->steerAngle = 5;
        w.drive(1500, 8000);
        float pushMax = 0;  // N·s: the most the capped rear tyre can have given the body
        for (int i = 0; i < 150; ++i) {
            w.steps(1);
            Vector3 p = w.rig.root->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << stiffness;
            ASSERT_TRUE(std::isfinite(w.rig.rear->rpm()));
            WheelHit hit;
            ASSERT_TRUE(w.rig.rear->getGroundHit(hit)) << i;
            ASSERT_TRUE(std::isfinite(hit.forwardSlip) && std::isfinite(hit.sidewaysSlip) && std::isfinite(hit.force));
            pushMax += w.rig.rear->maxFrictionStiffness * hit.force * 0.02f;
        }
        float v = w.rig.forwardSpeed();
        float surface = w.rig.rear->rpm() * 2 * kPi / 60 * 0.3f;
        EXPECT_GT(v, 2) << stiffness;  // it still drives
        EXPECT_LT(v, 1.05f * pushMax / w.rig.body->mass()) << stiffness;
        EXPECT_GT(surface, v + 1) << stiffness;  // and the wheel spins
        EXPECT_GT(w.rig.root->up().y, 0.9f);
        EXPECT_NEAR(w.rig.root->position().y, 0.4f, 0.15f);
    }
}

TEST(WheelCollider, ReverseTorqueTurnsTheWheelBackwards) {
    RigWorld w;
    w.drive(-200, -2000);
    w.steps(150);
    EXPECT_LT(w.rig.rear->rpm(), -50);
    EXPECT_LT(w.rig.forwardSpeed(), -2);
}

TEST(WheelCollider, DisabledWheelsExertNothingAndReportNoGround) {
    RigWorld w;
    w.rig.front->setEnabled(false);
    w.rig.rear->setEnabled(false);
    w.steps(100);
    WheelHit hit;
    for (WheelCollider* wheel : {w.rig.front, w.rig.rear}) {
        EXPECT_FALSE(wheel->isGrounded());
        EXPECT_FALSE(wheel->getGroundHit(hit));
    }
    // Down on its own box, which reaches 0.05 below the body's origin.
    EXPECT_NEAR(w.rig.root->position().y, -0.05f, 0.03f);
    w.rig.front->setEnabled(true);
    w.rig.rear->setEnabled(true);
    w.steps(100);
    EXPECT_TRUE(w.rig.rear->isGrounded());
    EXPECT_NEAR(w.rig.root->position().y, 0.4f, 0.02f);
}

TEST(WheelCollider, WheelInTheAirIsNotGroundedAndSpinsDown) {
    World w;
    Rig rig = makeRig(w, {0, 10, 0});
    rig.body->setUseGravity(false);
    rig.rear->motorTorque = 900;
    w.steps(10);
    EXPECT_FALSE(rig.rear->isGrounded());
    float spinning = rig.rear->rpm();
    EXPECT_NEAR(spinning, 900.0f / 45 * 0.2f * 60 / (2 * kPi), 5);  // free wheel: T/I·t
    rig.rear->motorTorque = 0;
    w.steps(50);
    EXPECT_LT(rig.rear->rpm(), spinning);
    EXPECT_GT(rig.rear->rpm(), 0);
    rig.rear->brakeTorque = 100;
    w.steps(150);
    EXPECT_EQ(rig.rear->rpm(), 0);
}

}  // namespace
}  // namespace physics_test

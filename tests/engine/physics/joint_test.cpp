// Joints: a body hangs on another at its pivot, swings within its limits, passes through the
// body it hangs on, and lets go when either body goes.
#include "engine/physics/joint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;

// A 1 m bar hanging straight down from a pivot at (0, 5, 0) on a kinematic post.
struct Pendulum : World {
    // World is the base, so its scene is ready before these members are initialised from it.
    SceneObject& post = scene.create("post");
    SceneObject& bar = scene.create("bar");
    Joint* joint = nullptr;

    explicit Pendulum(float swingLimit) {
        post.setPosition({0, 5, 0});
        post.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        // Kinematic, so neither gravity nor the pull of the bar moves the pivot.
        post.addComponent<Rigidbody>().setKinematic(true);
        bar.setPosition({0, 4.5f, 0});
        bar.addComponent<BoxCollider>().setSize({0.1f, 1, 0.1f});
        bar.addComponent<Rigidbody>().setMass(2);
        joint = &bar.addComponent<Joint>();
        joint->connectedBody = &post;
        // In the bar's own space: the centre at 4.5 plus half its length puts the anchor at 5,
        // right on the post.
        joint->anchor = {0, 0.5f, 0};
        joint->axis = Vector3::down();
        joint->swingLimit = swingLimit;
    }
    Vector3 pivot() const { return bar.transformPoint({0, 0.5f, 0}); }
    // Unsigned: 0 when hanging straight down, 180 when upside down.
    float swingDegrees() const { return angle(bar.up(), Vector3::up()); }
};

TEST(Joint, ABarHangsOnItsPivotAndSwingsNoFartherThanItsLimit) {
    struct Case {
        float limit;
        float lowest, highest;  // of the widest swing after a hard push, degrees
        const char* why;
    } cases[] = {
        {20, 12, 30, "held near 20 degrees (the limit is a little soft)"},
        {100, 60, 180, "a wide limit lets it swing up high"},
    };
    for (const Case& c : cases) {
        Pendulum p(c.limit);
        // The joint takes hold during a step, so one must pass before the push.
        p.steps(1);
        ASSERT_TRUE(p.joint->holding());
        p.bar.getComponent<Rigidbody>()->setVelocity({8, 0, 0});
        float widest = 0, drift = 0;
        for (int i = 0; i < 150; ++i) {
            p.steps(1);
            // The bar swings back, so its final pose says little; the extremes over all steps are
            // kept instead.
            widest = std::max(widest, p.swingDegrees());
            drift = std::max(drift, (p.pivot() - Vector3{0, 5, 0}).length());
        }
        // The lower bound matters too: without it a bar that hardly moved would pass.
        EXPECT_GT(widest, c.lowest) << c.why;
        EXPECT_LT(widest, c.highest) << c.why;
        EXPECT_LT(drift, 0.05f) << c.why << ": the bar stays on its pivot";
    }
}

TEST(Joint, JoinedBodiesPassThroughEachOtherButNotThroughOthers) {
    World w;
    SceneObject& ground = w.staticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    (void)ground;
    // Two boxes overlapping by half: without the joint they would push apart.
    SceneObject& a = w.dynamicBox("a", {0, 0.5f, 0});
    SceneObject& b = w.dynamicBox("b", {0.5f, 0.5f, 0});
    auto& j = b.addComponent<Joint>();
    j.connectedBody = &a;
    // With no swing or twist left the two boxes move as one rigid piece.
    j.swingLimit = 0;
    j.twistLimit = 0;
    w.steps(100);
    EXPECT_NEAR((b.position() - a.position()).length(), 0.5f, 0.05f) << "held together, inside each other";
    // Half the box height above the ground's top at 0: the joint turns off contact between the
    // pair only.
    EXPECT_NEAR(a.position().y, 0.5f, 0.05f) << "resting on the ground";
}

TEST(Joint, LetsGoWhenEitherBodyOrTheJointGoes) {
    Pendulum p(45);
    p.steps(1);
    ASSERT_TRUE(p.joint->holding());
    // Disabling lets go at once, without a step, whereas enabling needs one to take hold again.
    p.joint->setEnabled(false);
    EXPECT_FALSE(p.joint->holding());
    p.joint->setEnabled(true);
    p.steps(1);
    EXPECT_TRUE(p.joint->holding()) << "holds again, at the pose it first took";

    p.post.destroy();
    p.steps(1);
    EXPECT_FALSE(p.joint->holding());
    // No ground here: about a second of falling takes the bar from 4.5 to well below 2.
    p.steps(50);
    EXPECT_LT(p.bar.position().y, 2) << "falls freely";
}

TEST(Rigidbody, BodiesToldToIgnoreEachOtherPassThroughUntilOneIsGone) {
    World w;
    w.staticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& low = w.dynamicBox("low", {0, 0.5f, 0});
    // Its bottom is at 1.1 and the lower box's top at 1, so they are not yet touching when the
    // pass is set.
    SceneObject& high = w.dynamicBox("high", {0, 1.6f, 0});
    w.steps(1);
    high.getComponent<Rigidbody>()->ignoreCollisionsWith(*low.getComponent<Rigidbody>());
    w.steps(100);
    EXPECT_NEAR(high.position().y, 0.5f, 0.05f) << "fell through the other onto the ground";

    SceneObject& third = w.dynamicBox("third", {0, 1.6f, 0});
    third.getComponent<Rigidbody>()->ignoreCollisionsWith(*high.getComponent<Rigidbody>());
    // Destroyed before any step has run with the new pass. The third box must still land on "low",
    // whose top is at 1, and so rest at 1.5 instead of sinking to 0.5.
    high.destroy();
    w.steps(100);
    EXPECT_NEAR(third.position().y, 1.5f, 0.05f) << "the pass goes with the body: it still rests on the other";
}

}  // namespace

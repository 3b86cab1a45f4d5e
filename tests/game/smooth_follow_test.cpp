// The chase camera: where it places the rig behind its target, and how it keeps out of walls,
// out from under the road, and ignores moving bodies.
#include "game/smooth_follow.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/omni.h"

namespace rovanta {
namespace {

using engine::SceneObject;
using engine::Vector3;

struct Chase {
    engine::Engine engine{3};
    engine::PhysicsWorld& physics = engine.addSystem<engine::PhysicsWorld>();
    SceneObject& target = engine.scene().create("target");
    SceneObject& rig = engine.scene().create("rig");
    SmoothFollow& follow = rig.addComponent<SmoothFollow>();

    Chase() {
        omniReset();
        omni::dis = 1;
        box("ground", {0, -0.5f, 0}, {200, 1, 200});  // its top at y = 0
        target.setPosition({0, 0.75f, 0});
        // Damped so hard that one frame reaches the wanted place.
        follow.rotationDamping = follow.heightDamping = 1000;
        follow.distance = 6;
        follow.height = 2;
        rig.send("setTargat", engine::ObjectRef(&target));
    }
    SceneObject& box(const char* name, Vector3 centre, Vector3 size) {
        SceneObject& o = engine.scene().create(name);
        o.setPosition(centre);
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60);
    }
};

TEST(SmoothFollow, SitsBehindAndAboveLookingAtTheTarget) {
    Chase c;
    c.frames(2);
    EXPECT_NEAR(c.rig.position().z, -6, 1e-3f);
    EXPECT_NEAR(c.rig.position().y, 2.75f, 1e-3f);
    EXPECT_GT(c.rig.forward().z, 0.9f);
    EXPECT_LT(c.rig.forward().y, 0);  // looking down at the bike

    omni::yAngle = 90;  // the tilt sway turns the heading
    omni::dis = 0.5f;
    c.frames(2);
    EXPECT_NEAR(c.rig.position().x, -3, 1e-2f);
    EXPECT_NEAR(c.rig.position().z, 0, 1e-2f);
}

TEST(SmoothFollow, OperationsByMessage) {
    Chase c;
    c.rig.send("setDis", 5.5f);
    c.rig.send("setHeit", 3.0f);
    EXPECT_FLOAT_EQ(c.follow.distance, 5.5f);
    EXPECT_FLOAT_EQ(c.follow.meraDis, 5.5f);
    EXPECT_FLOAT_EQ(c.follow.height, 3);
    c.frames(2);
    EXPECT_NEAR(c.rig.position().z, -5.5f, 1e-3f);
    c.rig.send("setNullTargat");
    c.target.setPosition({0, 0.75f, 50});
    c.frames(2);
    EXPECT_NEAR(c.rig.position().z, -5.5f, 1e-3f);  // left where it was
}

TEST(SmoothFollow, NeverInsideAWall) {
    Chase c;
    c.box("barrier", {0, 2, -3.5f}, {20, 6, 1});  // its face towards the target at z = -3
    c.frames(2);
    EXPECT_GT(c.rig.position().z, -3 + 0.2f);
    EXPECT_LT(c.rig.position().z, 0);
}

TEST(SmoothFollow, AWallRightBehindLiftsItOverTheTargetNotIntoIt) {
    Chase c;
    c.box("barrier", {0, 2, -1.0f}, {20, 6, 1});  // its face half a metre behind the target
    c.frames(2);
    EXPECT_GE((c.rig.position() - c.target.position()).length(), c.follow.nearest - 1e-3f);
    EXPECT_GT(c.rig.position().z, -0.5f) << "still in front of the wall";
    EXPECT_LT(c.rig.forward().y, -0.5f) << "looking down at the target";
}

TEST(SmoothFollow, ATargetSunkInTheRoadIsStillFollowedFromBehind) {
    Chase c;
    c.target.setPosition({0, -0.1f, 0});  // a bike on its side: its low point in the road
    c.frames(2);
    EXPECT_NEAR(c.rig.position().z, -6, 1e-2f);
}

TEST(SmoothFollow, NeverUnderTheRoad) {
    Chase c;
    c.follow.height = -3;  // wanted below the road
    c.frames(2);
    EXPECT_GE(c.rig.position().y, c.follow.groundClearance - 1e-3f);
}

TEST(SmoothFollow, MovingBodiesDoNotPullItIn) {
    Chase c;
    SceneObject& car = c.box("car", {0, 1.5f, -3}, {3, 2, 2});
    car.addComponent<engine::Rigidbody>().setKinematic(true);
    c.frames(2);
    EXPECT_NEAR(c.rig.position().z, -6, 1e-3f);
}

}  // namespace
}  // namespace rovanta

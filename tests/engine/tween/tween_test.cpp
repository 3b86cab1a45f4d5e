/*
 * Checks punch and shake motion at two levels. The curve tests call the maths directly with a
 * progress from 0 to 1, so no engine is needed. The tweener tests each build a fresh posed object,
 * start effects on it and step whole engine frames, then compare its local pose with the rest
 * pose. Elapsed time there is the frame count times 0.02 s, so the counts decide which effects are
 * still running at each check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_curves.h"
#include "engine/tween/tweener.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

TEST(PunchCurve, StartsAndEndsAtRestKicksOutFirstAndDecays) {
    EXPECT_EQ(engine::punchCurve(0, 10, 1), 0);
    EXPECT_EQ(engine::punchCurve(1, 10, 1), 0);
    EXPECT_EQ(engine::punchCurve(1.5f, 10, 1), 0);
    // The first swing goes towards the kick, nearly its full size.
    EXPECT_NEAR(engine::punchCurve(0.05f, 10, 1), 0.95f, 1e-4);
    EXPECT_NEAR(engine::punchCurve(0.15f, 10, 1), -0.85f, 1e-4);  // back past the rest
    EXPECT_NEAR(engine::punchCurve(0.45f, 10, 1), 0.55f, 1e-4);   // decayed to 1 - u
    // Elasticity scales only the swing past the rest: half of -0.85 is -0.425.
    EXPECT_NEAR(engine::punchCurve(0.15f, 10, 0.5f), -0.425f, 1e-4);
    EXPECT_NEAR(engine::punchCurve(0.15f, 10, 0), 0, 1e-6);  // no elasticity: never past the rest
    float latest = 1;
    // Steps of 0.1 from 0.05 land on the peak of each half swing, so the sizes compared are 0.95,
    // 0.85, 0.75 and so on.
    for (float u = 0.05f; u < 1; u += 0.1f) {
        float peak = std::fabs(engine::punchCurve(u, 10, 1));
        EXPECT_LT(peak, latest + 1e-6f) << u;
        latest = peak;
    }
}

TEST(ShakeCurve, StaysWithinTheStrengthAndSettles) {
    engine::Random random(7);
    Vector3 strength(0, 0, 15);
    auto points = engine::shakePoints(strength, 3, 10, random);
    ASSERT_EQ(points.size(), 32u);
    EXPECT_EQ(engine::shakeOffset(points, 0), Vector3::zero());
    EXPECT_EQ(engine::shakeOffset(points, 1), Vector3::zero());
    float largest = 0;
    for (float u = 0; u <= 1; u += 0.001f) {
        Vector3 o = engine::shakeOffset(points, u);
        EXPECT_EQ(o.x, 0);
        EXPECT_LE(std::fabs(o.z), 15.0f);
        largest = std::max(largest, std::fabs(o.z));
    }
    // Without this, a shake that stayed at zero would pass the bounds above.
    EXPECT_GT(largest, 4.5f);  // it does shake
}

struct Rig {
    engine::Engine engine;
    // Initialised from the engine member, so it must stay declared after it.
    engine::SceneObject& rig = engine.scene().create("rig");
    Rig() {
        rig.setLocalPosition({0, 0.3f, -0.3f});
        rig.setLocalEulerAngles({5, 30, 0});
        engine.runFrame(0.02f);
    }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
};

TEST(Tweener, PunchesMoveThenReturnExactlyToTheRestPose) {
    Rig r;
    const Vector3 restPos = r.rig.localPosition();
    const Quaternion restRot = r.rig.localRotation();
    engine::punchPosition(r.rig, {0.2f, 0.1f, 0.07f}, 2);
    engine::punchRotation(r.rig, {10, 10, 10}, 1);
    r.frames(3);  // 0.06 s: in the first swing of both
    EXPECT_GT(r.rig.localPosition().x - restPos.x, 0.12f);
    EXPECT_GT(engine::angle(r.rig.localRotation(), restRot), 10.0f);
    // 51 frames make 1.02 s, past the rotation's 1 s but only halfway through the position's 2 s.
    r.frames(48);  // past 1 s: the rotation is done
    EXPECT_EQ(r.rig.localRotation(), restRot);
    EXPECT_TRUE(r.rig.getComponent<engine::Tweener>()->isPositionTweening());
    EXPECT_FALSE(r.rig.getComponent<engine::Tweener>()->isRotationTweening());
    r.frames(50);
    EXPECT_EQ(r.rig.localPosition(), restPos);
}

TEST(Tweener, ANewPunchReplacesTheRunningOneFromTheRestPose) {
    Rig r;
    const Vector3 restPos = r.rig.localPosition();
    engine::punchPosition(r.rig, {1, 0, 0}, 2);
    r.frames(5);
    // No frame runs before the next check, so starting the new punch must itself put the object
    // back at rest.
    engine::punchPosition(r.rig, {0, 1, 0}, 0.5f);
    EXPECT_EQ(r.rig.localPosition(), restPos);  // the first punch was completed
    r.frames(30);
    EXPECT_EQ(r.rig.localPosition(), restPos);
    EXPECT_FALSE(r.rig.getComponent<engine::Tweener>()->isPositionTweening());
}

TEST(Tweener, RidesOnOutsideMovesPausesWithTimeAndCompletesOnKill) {
    Rig r;
    engine::shakeRotation(r.rig, 3, {0, 0, 15});
    engine::punchPosition(r.rig, {0, 0, 1}, 1);
    r.frames(3);
    r.rig.setLocalPosition(r.rig.localPosition() + Vector3(5, 0, 0));  // someone else moves it
    // 63 frames make 1.26 s: the 1 s punch has ended and left the outside move of 5 in place,
    // while the 3 s shake still runs for the pause check below.
    r.frames(60);
    EXPECT_NEAR(r.rig.localPosition().x, 5, 1e-5);
    EXPECT_NEAR(r.rig.localPosition().y, 0.3f, 1e-5);
    EXPECT_NEAR(r.rig.localPosition().z, -0.3f, 1e-5);

    // Game time paused: the shake holds still.
    Quaternion before = r.rig.localRotation();
    r.engine.time().timeScale = 0;
    r.frames(10);
    EXPECT_EQ(r.rig.localRotation(), before);
    r.engine.time().timeScale = 1;
    // No frame follows, so kill itself has to restore the rest rotation.
    r.rig.getComponent<engine::Tweener>()->kill();
    EXPECT_LT(engine::angle(r.rig.localRotation(), Quaternion::euler({5, 30, 0})), 1e-3f);
}

}  // namespace

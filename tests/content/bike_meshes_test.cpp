/*
 * Checks the bike and rider geometry that is generated in code. Simple shapes from the mesh kit
 * are tested for faces that look outwards. Then each bike look is built with its own paint on one
 * shared set of anchors, and its pieces are measured against those anchors. The remaining checks
 * cover the length of the rider's arm and that the tracks have different bikes.
 */
#include "content/bike_meshes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/mesh_kit.h"

namespace rovanta {
namespace {

using engine::MeshData;
using engine::Vector3;

// Up is y and forward is z. The wheels reach the ground at -0.45 - 0.3 = -0.75, and the axles are
// 1.4 apart.
BikeAnchors standardAnchors() {
    BikeAnchors a;
    a.steer = {0, 0.38f, 0.55f};
    a.axleFront = {0, -0.45f, 0.7f};
    a.axleBack = {0, -0.45f, -0.7f};
    a.wheelRadius = 0.3f;
    return a;
}

// Every face of a convex shape looks away from its middle (an inward face is culled, leaving a
// hole), and its winding agrees with its normal.
void expectFacingOut(const MeshData& m, const char* what) {
    // The average of all vertices stands in for the middle. That is enough for a convex shape,
    // where every face has the middle behind it.
    Vector3 centre;
    for (Vector3 p : m.positions) centre += p * (1.0f / static_cast<float>(m.positions.size()));
    int inward = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
        // The normal of the first corner stands for the whole triangle. Winding and direction are
        // counted separately, so one bad triangle can add two.
        const Vector3 n = m.normals[m.indices[t]];
        if (engine::dot(engine::cross(b - a, c - a), n) > 1e-7f) ++inward;  // left-handed: cross is inward
        if (engine::dot((a + b + c) * (1.0f / 3) - centre, n) < -1e-5f) ++inward;
    }
    EXPECT_EQ(inward, 0) << what;
}

TEST(MeshKit, ShapesFaceOutwards) {
    MeshData hull, bar, tube, lathe;
    const Vector3 bottom[4] = {{-0.2f, 0, -0.3f}, {0.2f, 0, -0.3f}, {0.15f, 0, 0.4f}, {-0.15f, 0, 0.4f}};
    const Vector3 top[4] = {{-0.1f, 0.3f, -0.2f}, {0.1f, 0.3f, -0.2f}, {0.1f, 0.2f, 0.3f}, {-0.1f, 0.2f, 0.3f}};
    mesh::addHull(hull, top, bottom, engine::Color::white());  // either way up
    mesh::addBar(bar, {0, 0, 0}, {0.1f, -0.5f, 0.3f}, {0.1f, 0.2f}, {0.05f, 0.1f}, engine::Color::white());
    mesh::addTube(tube, {0.3f, 0.1f, 0}, {-0.2f, 0.1f, 0.1f}, 0.05f, 0.03f, 8, engine::Color::white());
    // The profile is left open towards the axis. A face closing it on the inside would look at the
    // middle and be counted as inward.
    mesh::addLathe(lathe, engine::Matrix4::identity(),
                   {{-0.05f, 0.2f}, {-0.06f, 0.28f}, {0, 0.3f}, {0.06f, 0.28f}, {0.05f, 0.2f}}, 12,
                   engine::Color::white());
    expectFacingOut(hull, "hull");
    expectFacingOut(bar, "bar");
    expectFacingOut(tube, "tube");
    expectFacingOut(lathe, "lathe");
}

// Each TEST_P below runs once for every look listed in INSTANTIATE_TEST_SUITE_P, so a new look is
// covered only after it is added there.
class EveryLook : public ::testing::TestWithParam<BikeLook> {};

TEST_P(EveryLook, EveryPieceIsDrawn) {
    const BikeMeshes m = bikeMeshes(GetParam(), lookPaint(GetParam()), standardAnchors());
    for (const MeshData* piece : {&m.body, &m.bodyLamps, &m.steer, &m.axleFront, &m.axleBack, &m.wheelFront,
                                  &m.wheelBack, &m.brakeLight, &m.flame}) {
        // Stops at an empty piece, since the size checks after it would pass with 0 equal to 0.
        ASSERT_FALSE(piece->indices.empty());
        EXPECT_EQ(piece->normals.size(), piece->positions.size());
        EXPECT_EQ(piece->colors.size(), piece->positions.size());
    }
}

TEST_P(EveryLook, WheelsSpinTrueAndMeetTheRoadWhereTheirCollidersDo) {
    const BikeAnchors a = standardAnchors();
    const BikeMeshes m = bikeMeshes(GetParam(), lookPaint(GetParam()), a);
    // The far wheels too, with a fraction of the triangles.
    EXPECT_LT(m.wheelFrontFar.triangleCount() * 3, m.wheelFront.triangleCount());
    EXPECT_LT(m.wheelBackFar.triangleCount() * 3, m.wheelBack.triangleCount());
    expectFacingOut(m.wheelFrontFar, "far wheel");
    // The tight limits also bind the coarse far wheels, which need a vertex right at the top and
    // bottom. A 12-sided wheel turned by half a side would reach only 0.3 * cos(15°) = 0.29 and
    // fail.
    for (const MeshData* w : {&m.wheelFront, &m.wheelBack, &m.wheelFrontFar, &m.wheelBackFar}) {
        Vector3 lo, hi;
        mesh::bounds(*w, lo, hi);
        // Centred on the axle (a wobble would show as the wheel turns) and as big as the collider.
        EXPECT_NEAR(hi.y, a.wheelRadius, 0.005f);
        EXPECT_NEAR(lo.y, -a.wheelRadius, 0.005f);
        EXPECT_NEAR(hi.z + lo.z, 0, 0.005f);
        EXPECT_LT(hi.x - lo.x, 0.25f);
    }
}

TEST_P(EveryLook, FlameBlowsBackFromTheExhaust) {
    const BikeMeshes m = bikeMeshes(GetParam(), lookPaint(GetParam()), standardAnchors());
    ASSERT_FALSE(m.exhaustTips.empty());
    Vector3 lo, hi;
    mesh::bounds(m.flame, lo, hi);
    // The flame is measured from its own origin at the tip, and the tips below from the bike's. It
    // may reach 0.08 forwards and must stretch more than 0.4 backwards.
    EXPECT_LE(hi.z, 0.08f);  // the flame's axes start at the first tip
    EXPECT_LT(lo.z, -0.4f);
    for (Vector3 tip : m.exhaustTips) EXPECT_LT(tip.z, -0.2f);  // behind the rider's feet
}

INSTANTIATE_TEST_SUITE_P(BikeMeshes, EveryLook,
                         ::testing::Values(BikeLook::sport, BikeLook::street, BikeLook::tourer, BikeLook::rider));

TEST(BikeMeshes, ArmReachesItsGripAndEachTrackHasItsOwnBike) {
    const RiderLook r = riderLook(BikeLook::rider, engine::Color::hex(0x336699));
    for (float reach : {0.45f, 0.6f, 0.75f}) {
        Vector3 lo, hi;
        mesh::bounds(riderArm(r, reach, -1), lo, hi);
        // The arm starts at the shoulder and runs along z, with the hand going about 0.05 past the
        // grip: a reach of 0.45 ends near 0.5.
        EXPECT_NEAR(hi.z, reach + 0.05f, 0.02f) << reach;
    }
    // All three pairs are needed, as the first two alone would let tracks 0 and 2 share a look.
    EXPECT_NE(playerBikeLook(0), playerBikeLook(1));
    EXPECT_NE(playerBikeLook(1), playerBikeLook(2));
    EXPECT_NE(playerBikeLook(0), playerBikeLook(2));
}

}  // namespace
}  // namespace rovanta

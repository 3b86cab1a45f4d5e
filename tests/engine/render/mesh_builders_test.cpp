// Procedural meshes: counts, closed outward-facing surfaces, and the road strip's layout.
#include "engine/render/mesh_builders.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/texture.h"

namespace {

using namespace engine;

// Every triangle must face the way its vertex normals point (our winding: cross(c-a, b-a) is
// the outside in a left-handed space), and every normal must be unit length.
void expectConsistent(const MeshData& m) {
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (const Vector3& n : m.normals) EXPECT_NEAR(n.length(), 1.0f, 1e-4f);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        ASSERT_LT(std::max({a, b, c}), m.positions.size());
        Vector3 face = cross(m.positions[c] - m.positions[a], m.positions[b] - m.positions[a]);
        Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
        EXPECT_GT(dot(face, n), 0) << "triangle " << t / 3 << " faces inwards";
    }
}

// Closed surfaces around the origin: each face points away from the centre.
void expectOutward(const MeshData& m) {
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        Vector3 face = cross(c - a, b - a);
        EXPECT_GT(dot(face, (a + b + c) / 3), 0) << "triangle " << t / 3;
    }
}

TEST(MeshBuilders, ClosedShapesHaveTheirCountsAndFaceOutwards) {
    struct Case {
        const char* name;
        MeshData mesh;
        std::size_t vertices, triangles;
    };
    const Case cases[] = {
        {"box", buildBox({2, 1, 3}), 24, 12},
        // 6 rings of 17 (seam doubled); caps lose their centre slivers: 4 per segment.
        {"cylinder", buildCylinder(0.5f, 2, 16), 6 * 17, 4 * 16},
        // 11 rings of 17; the pole rows give one triangle per slice.
        {"sphere", buildSphere(1, 16, 10), 11 * 17, 2 * 16 * 10 - 2 * 16},
        {"capsule", buildCapsule(0.5f, 2, 16, 4), 10 * 17, 2 * 16 * 9 - 2 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh.positions.size(), c.vertices);
        EXPECT_EQ(c.mesh.triangleCount(), c.triangles);
        EXPECT_EQ(c.mesh.uvs.size(), c.vertices);
        expectConsistent(c.mesh);
        expectOutward(c.mesh);
    }
}

TEST(MeshBuilders, WheelRollsAlongZOnTheXAxle) {
    MeshData w = buildWheel(0.35f, 0.2f, 20);
    expectConsistent(w);
    expectOutward(w);
    float maxX = 0, maxR = 0;
    for (const Vector3& p : w.positions) {
        maxX = std::max(maxX, std::fabs(p.x));
        maxR = std::max(maxR, std::sqrt(p.y * p.y + p.z * p.z));
    }
    EXPECT_NEAR(maxR, 0.35f, 1e-4f);
    EXPECT_LE(maxX, 0.1f + 1e-4f);
    // The tread is tyre-dark, the centre of the hub metal.
    ASSERT_EQ(w.colors.size(), w.positions.size());
    for (std::size_t i = 0; i < w.positions.size(); ++i) {
        float r = std::sqrt(w.positions[i].y * w.positions[i].y + w.positions[i].z * w.positions[i].z);
        if (r > 0.349f) {
            EXPECT_LT(w.colors[i].r, 0.2f);
        }
        if (r < 0.01f) {
            EXPECT_GT(w.colors[i].r, 0.3f);
        }
    }
}

TEST(MeshBuilders, RoadStripFollowsTheCurveWithItsCrossSection) {
    // A right-hand quarter bend of radius 20, a flat 8 m road with 0.2 m kerbs (hard edges).
    std::vector<Vector3> curve;
    for (int i = 0; i <= 8; ++i) {
        float a = 0.5f * kPi * i / 8;
        curve.push_back({20 - 20 * std::cos(a), 0, 20 * std::sin(a)});
    }
    std::vector<Vector2> section = {{-4, 0.2f}, {-4, 0.2f}, {-4, 0}, {-4, 0}, {4, 0}, {4, 0}, {4, 0.2f}};
    MeshData m = buildRoadStrip(curve, section, 5);
    ASSERT_EQ(m.positions.size(), curve.size() * section.size());
    // Per segment: the two kerb faces and the road, two triangles each.
    EXPECT_EQ(m.triangleCount(), (curve.size() - 1) * 3 * 2);
    expectConsistent(m);

    // Road vertices face up; the left kerb face looks towards the road (right), the right one left.
    const std::size_t s = section.size();
    for (std::size_t i = 0; i < curve.size(); ++i) {
        EXPECT_NEAR(m.normals[i * s + 4].y, 1, 1e-4f);
        Vector3 right = (m.positions[i * s + 4] - m.positions[i * s + 3]).normalized();
        EXPECT_GT(dot(m.normals[i * s + 1], right), 0.99f);
        EXPECT_LT(dot(m.normals[i * s + 6], right), -0.99f);
        // The edges stay 4 m either side of the centre line.
        EXPECT_NEAR(distance(m.positions[i * s + 3], curve[i]), 4, 1e-3f);
    }
    // At the start the road runs (nearly) along +Z, so its right edge is at +X.
    EXPECT_NEAR(m.positions[4].x, 4, 0.05f);
    // v is the distance along the curve over uvLength: a quarter of 2πr.
    EXPECT_NEAR(m.uvs.back().y, (0.5f * kPi * 20) / 5, 0.05f);
    EXPECT_NEAR(m.uvs[3].x, 0.2f / 8.4f, 1e-4f);
}

TEST(MeshBuilders, RoadStripEdgeCases) {
    EXPECT_TRUE(buildRoadStrip({{0, 0, 0}}, {{-1, 0}, {1, 0}}).positions.empty());
    EXPECT_TRUE(buildRoadStrip({{0, 0, 0}, {0, 0, 1}}, {{0, 0}}).positions.empty());
    // A closed loop joins the last point to the first: one more segment, no seam gap.
    std::vector<Vector3> square = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    MeshData loop = buildRoadStrip(square, {{-1, 0}, {1, 0}}, 10, true);
    EXPECT_EQ(loop.triangleCount(), 4u * 2);
    EXPECT_EQ(loop.positions.front(), loop.positions[loop.positions.size() - 2]);
    expectConsistent(loop);
}

TEST(MeshBuilders, AppendFillsMissingAttributes) {
    MeshData a = buildBox({1, 1, 1});
    MeshData bare;
    bare.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    bare.indices = {0, 1, 2};
    appendMesh(a, bare);
    ASSERT_EQ(a.positions.size(), 27u);
    EXPECT_EQ(a.normals.size(), 27u);
    EXPECT_EQ(a.colors.size(), 27u);
    EXPECT_EQ(a.indices.back(), 26u);
    // The bare triangle gets the normal its winding implies: seen from above it runs
    // clockwise, so it faces down.
    EXPECT_NEAR(a.normals[24].y, -1, 1e-5f);
}

// Merged on a grid, a fine sphere keeps its place, size and outward faces with a fraction of
// its triangles, and a box (all of it corners in cells of their own) stays a box.
TEST(MeshBuilders, SimplifiedMeshIsLighterAndInPlace) {
    const MeshData fine = buildSphere(1, 32, 20);
    const MeshData coarse = simplifiedMesh(fine, 0.4f);
    EXPECT_LT(coarse.triangleCount() * 3, fine.triangleCount());
    EXPECT_GT(coarse.triangleCount(), 20u);
    ASSERT_EQ(coarse.normals.size(), coarse.positions.size());
    for (const Vector3& p : coarse.positions) EXPECT_NEAR(p.length(), 1, 0.2f);
    Vector3 lo{9, 9, 9}, hi{-9, -9, -9};
    for (const Vector3& p : coarse.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    EXPECT_GT(hi.x - lo.x, 1.6f);
    EXPECT_GT(hi.y - lo.y, 1.6f);
    for (std::size_t t = 0; t < coarse.indices.size(); t += 3) {
        const Vector3 a = coarse.positions[coarse.indices[t]], b = coarse.positions[coarse.indices[t + 1]],
                      c = coarse.positions[coarse.indices[t + 2]];
        EXPECT_GT(dot(cross(c - a, b - a), a + b + c), 0) << "triangle " << t / 3 << " faces inwards";
    }
    const MeshData box = buildBox({1, 1, 1});
    EXPECT_EQ(simplifiedMesh(box, 0.2f).triangleCount(), box.triangleCount());
}

TEST(Texture, PixelsRoundTripAndIgnoreTheEdge) {
    auto t = Texture::make("t", 4, 2, Color::hex(0x336699));
    ASSERT_EQ(t->pixels.size(), 4u * 2 * 4);
    EXPECT_EQ(t->pixels[0], 0x33);
    EXPECT_EQ(t->pixels[2], 0x99);
    t->setPixel(3, 1, {1, 0, 0.5f, 0.25f});
    Color c = t->pixel(3, 1);
    EXPECT_NEAR(c.r, 1, 1e-6f);
    EXPECT_NEAR(c.b, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.a, 64 / 255.0f, 1e-6f);
    // Rows run from the top: (3, 1) is the last pixel.
    EXPECT_EQ(t->pixels[(1 * 4 + 3) * 4], 255);
    t->setPixel(4, 0, Color::black());
    t->setPixel(-1, 0, Color::black());
    EXPECT_EQ(t->pixel(4, 0), Color::clear());
    EXPECT_EQ(t->pixels[0], 0x33);
    // Out-of-range values clamp into bytes.
    t->setPixel(0, 0, {2, -1, 0, 1});
    EXPECT_EQ(t->pixels[0], 255);
    EXPECT_EQ(t->pixels[1], 0);
}

TEST(Texture, ACoverageOnlyPictureKeepsTheAlphaAndReadsWhite) {
    Texture t;
    t.width = 2;
    t.height = 2;
    t.channels = 1;
    t.pixels.assign(4, 0);
    t.setPixel(1, 1, {0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_EQ(t.pixels[3], 128);
    EXPECT_EQ(t.pixels[0], 0) << "a byte a pixel: nothing else written";
    EXPECT_EQ(t.pixel(1, 1), Color(1, 1, 1, 128 / 255.0f));
    EXPECT_EQ(t.pixel(0, 0), Color(1, 1, 1, 0));
}

}  // namespace

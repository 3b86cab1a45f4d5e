#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "content/mesh_kit.h"
#include "content/track_layout.h"
#include "content/track_meshes.h"

using namespace rovanta;
using engine::Vector3;

namespace {

// Nearest hit of a ray straight down onto any triangle of m, or false.
bool rayDownHits(const engine::MeshData& m, Vector3 from, float maxDistance) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
        // Point-in-triangle in the ground plane, then the height of the plane there.
        auto side = [](Vector3 p, Vector3 q, Vector3 r) {
            return (q.x - p.x) * (r.z - p.z) - (q.z - p.z) * (r.x - p.x);
        };
        const float d1 = side(a, b, from), d2 = side(b, c, from), d3 = side(c, a, from);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (neg && pos) continue;
        const Vector3 n = engine::cross(b - a, c - a);
        if (std::fabs(n.y) < 1e-6f) continue;
        const float y = a.y - (n.x * (from.x - a.x) + n.z * (from.z - a.z)) / n.y;
        if (y <= from.y && from.y - y <= maxDistance) return true;
    }
    return false;
}

// Whether the segment from `from` along the unit `dir`, `length` long, crosses a triangle of m.
bool segmentHits(const engine::MeshData& m, Vector3 from, Vector3 dir, float length) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
        const Vector3 e1 = b - a, e2 = c - a, h = engine::cross(dir, e2);
        const float det = engine::dot(e1, h);
        if (std::fabs(det) < 1e-9f) continue;
        const Vector3 s = from - a, q = engine::cross(s, e1);
        const float u = engine::dot(s, h) / det, v = engine::dot(dir, q) / det, along = engine::dot(e2, q) / det;
        if (u >= 0 && v >= 0 && u + v <= 1 && along >= 0 && along <= length) return true;
    }
    return false;
}

float acrossOf(const Centreline& c, Vector3 p) {
    float along, across;
    c.project(p, along, across);
    return across;
}
float alongOf(const Centreline& c, Vector3 p) {
    float along, across;
    c.project(p, along, across);
    return along;
}

// Route closes on itself: the last-to-first step is like the others, and it never kinks.
void expectClosedSmooth(const std::vector<Pose>& route, float maxTurnDegrees) {
    ASSERT_GT(route.size(), 3u);
    const std::size_t n = route.size();
    float total = 0;
    for (std::size_t i = 0; i < n; ++i) total += engine::distance(route[i].position, route[(i + 1) % n].position);
    const float mean = total / static_cast<float>(n);
    EXPECT_NEAR(engine::distance(route.back().position, route.front().position), mean, mean * 0.5f);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 a = route[(i + 1) % n].position - route[i].position,
                      b = route[(i + 2) % n].position - route[(i + 1) % n].position;
        ASSERT_LT(engine::angle(a, b), maxTurnDegrees) << "kink at waypoint " << i;
    }
}

class ShippedTrack : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        for (int i = 0; i < 3; ++i) layouts()[static_cast<std::size_t>(i)] = buildTrackLayout(i, loadTrack(i));
    }
    static std::array<TrackLayout, 3>& layouts() {
        static std::array<TrackLayout, 3> all;
        return all;
    }
    const TrackLayout& t() const { return layouts()[static_cast<std::size_t>(GetParam())]; }
};

TEST_P(ShippedTrack, LapLengthAndNoOverlap) {
    const Centreline& c = t().centreline;
    ASSERT_FALSE(c.points.empty());
    if (GetParam() == 2) {
        EXPECT_GE(c.length, 1500);
        EXPECT_LE(c.length, 2500);
    } else {
        EXPECT_GE(c.length, 2500);
    }
    // Distinct parts of the lap stay further apart than two full road widths with barriers.
    EXPECT_GT(selfClearance(c, 80), 2 * t().settings.halfWidth() + 10);
    // Corners the bikes can take: nothing tighter than 25 m.
    EXPECT_GT(tightestRadius(c, 20), 25);
    // Some height.
    float lo = 1e9f, hi = -1e9f;
    for (auto& p : c.points) {
        lo = std::min(lo, p.position.y);
        hi = std::max(hi, p.position.y);
    }
    EXPECT_GT(hi - lo, 2.5f);
}

TEST_P(ShippedTrack, RidersRouteClosesOnTheRoad) {
    const TrackLayout& l = t();
    EXPECT_EQ(static_cast<int>(l.ridersRoute.size()), ridersRouteCount(l.centreline.length));
    expectClosedSmooth(l.ridersRoute, 20);
    for (auto& w : l.ridersRoute) ASSERT_LE(std::fabs(acrossOf(l.centreline, w.position)), l.settings.halfRoad());
    // Waypoints lie on the road surface: a ray down from just above each one meets the collider.
    const engine::MeshData collider = roadColliderMesh(l);
    for (std::size_t i = 0; i < l.ridersRoute.size(); ++i)
        ASSERT_TRUE(rayDownHits(collider, l.ridersRoute[i].position + Vector3{0, 1, 0}, 2)) << "waypoint " << i;
}

TEST_P(ShippedTrack, CheckpointsNumberedInDrivingOrderAcrossTheRoad) {
    const TrackLayout& l = t();
    ASSERT_GT(l.checkpoints.size(), 20u);
    ASSERT_LT(l.checkpoints.size(), 1000u);  // points are number + 1000 x laps
    float lastAlong = alongOf(l.centreline, l.lapLine.pose.position);
    EXPECT_LT(std::min(lastAlong, l.centreline.length - lastAlong), 1.0f);  // lap line at the start
    lastAlong = 0;
    for (std::size_t i = 0; i < l.checkpoints.size(); ++i) {
        const TriggerBox& g = l.checkpoints[i];
        char want[24];
        std::snprintf(want, sizeof want, "%04zu", i);
        ASSERT_EQ(g.name, want);
        const float along = alongOf(l.centreline, g.pose.position);
        ASSERT_GT(along, lastAlong) << g.name;
        lastAlong = along;
        EXPECT_GE(g.size.x, 2 * l.settings.halfWidth()) << g.name;
        const CentrelinePoint at = l.centreline.at(along);
        EXPECT_GT(engine::dot(g.pose.rotation * Vector3::forward(), at.forward), 0.97f) << g.name;
        EXPECT_LT(g.pose.position.y - g.size.y * 0.5f, at.position.y) << g.name;  // reaches down to the road
    }
    // The grid lies after the last checkpoint and before the line.
    for (auto& p : l.grid) EXPECT_GT(alongOf(l.centreline, p.position), lastAlong);
}

TEST_P(ShippedTrack, TrafficLanesBothWays) {
    const TrackLayout& l = t();
    const Centreline& c = l.centreline;
    ASSERT_GT(l.sameWayLane.size(), 1100u);
    ASSERT_GT(l.oncomingLane.size(), 1100u);
    expectClosedSmooth(l.sameWayLane, 5);
    expectClosedSmooth(l.oncomingLane, 5);
    for (auto& w : l.sameWayLane) {
        const float x = acrossOf(c, w.position);
        ASSERT_GT(x, 0);
        ASSERT_LT(x, l.settings.halfRoad());
    }
    for (auto& w : l.oncomingLane) {
        const float x = acrossOf(c, w.position);
        ASSERT_LT(x, 0);
        ASSERT_GT(x, -l.settings.halfRoad());
    }
    // Each lane runs (and faces) its own way round.
    for (std::size_t i = 0; i + 1 < l.sameWayLane.size(); i += 97) {
        const CentrelinePoint at = c.at(alongOf(c, l.sameWayLane[i].position));
        EXPECT_GT(engine::dot(l.sameWayLane[i + 1].position - l.sameWayLane[i].position, at.forward), 0);
        EXPECT_GT(engine::dot(l.sameWayLane[i].rotation * Vector3::forward(), at.forward), 0.9f);
        EXPECT_LT(engine::dot(l.oncomingLane[i + 1].position - l.oncomingLane[i].position,
                              c.at(alongOf(c, l.oncomingLane[i].position)).forward),
                  0);
        EXPECT_LT(engine::dot(l.oncomingLane[i].rotation * Vector3::forward(),
                              c.at(alongOf(c, l.oncomingLane[i].position)).forward),
                  -0.9f);
    }
}

TEST_P(ShippedTrack, BarriersAndSceneryStayOffTheRoad) {
    const TrackLayout& l = t();
    const float H = l.settings.halfRoad(), B = l.settings.halfWidth();
    ASSERT_FALSE(l.barriers.empty());
    for (auto& b : l.barriers) {
        for (float u : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
            ASSERT_GT(std::fabs(acrossOf(l.centreline, engine::lerp(b.a, b.b, u))), H + 0.5f);
    }
    int blades = 0;
    for (auto& p : l.scenery) {
        if (p.kind == PropKind::gantry) continue;
        if (p.kind == PropKind::blade) {
            ++blades;
            EXPECT_LT(std::fabs(acrossOf(l.centreline, p.pose.position)), H);
            continue;
        }
        const Vector3 q = l.centreline.points[l.centreline.nearest(p.pose.position)].position;
        ASSERT_GT(std::hypot(p.pose.position.x - q.x, p.pose.position.z - q.z), B);
    }
    EXPECT_EQ(blades, l.settings.blades);
    EXPECT_EQ(blades > 0, GetParam() == 2);
}

// Street lamps line the right of the road, one about every 50 m where nothing else is in the
// way: each behind its barrier, off the road, its arm reaching out over the verge.
TEST_P(ShippedTrack, LampsStandJustBehindTheRightBarrier) {
    const TrackLayout& l = t();
    const float B = l.settings.halfWidth();
    int lamps = 0;
    for (const Prop& p : l.scenery) {
        if (p.kind != PropKind::lamp) continue;
        ++lamps;
        const float across = acrossOf(l.centreline, p.pose.position);
        EXPECT_GT(across, B + 0.5f + 0.11f) << "inside the barrier at " << alongOf(l.centreline, p.pose.position);
        EXPECT_LT(across, B + 2);
    }
    EXPECT_GT(lamps, static_cast<int>(l.centreline.length / 50 * 0.6f));
}

TEST_P(ShippedTrack, BrakeZonesBumpsAndGrid) {
    const TrackLayout& l = t();
    const Centreline& c = l.centreline;
    ASSERT_FALSE(l.brakeZones.empty());
    const std::vector<float> k = smoothedCurvature(c, 15);
    for (auto& z : l.brakeZones) {
        EXPECT_NE(z.name.find("brakee"), std::string::npos);
        // A slow corner follows: its tightest part within 150 m.
        const float along = alongOf(c, z.pose.position);
        float peak = 0;
        for (float d = along; d < along + 150; d += c.spacing)
            peak = std::max(peak, std::fabs(k[static_cast<std::size_t>(std::lround(d / c.spacing)) % k.size()]));
        EXPECT_GT(peak, 1.0f / 70) << z.name;
    }
    ASSERT_FALSE(l.bumps.empty());
    for (auto& b : l.bumps) {
        EXPECT_NE(b.name.find("phudduKhaata"), std::string::npos);
        const float x = std::fabs(acrossOf(c, b.pose.position));
        EXPECT_GT(x, l.settings.halfRoad());
        EXPECT_LT(x, l.settings.halfRoad() + 1.2f);
    }
    ASSERT_EQ(l.grid.size(), 8u);
    bool playerOnGrid = false;
    for (std::size_t i = 0; i < l.grid.size(); ++i) {
        EXPECT_LT(std::fabs(acrossOf(c, l.grid[i].position)), l.settings.halfRoad() - 1);
        for (std::size_t j = i + 1; j < l.grid.size(); ++j)
            EXPECT_GT(engine::distance(l.grid[i].position, l.grid[j].position), 3);
        playerOnGrid |= l.grid[i].position == l.playerStart.position;
    }
    EXPECT_TRUE(playerOnGrid);
}

TEST_P(ShippedTrack, MeshesAreWellFormed) {
    const TrackLayout& l = t();
    for (const engine::MeshData& m :
         {roadMesh(l), roadColliderMesh(l), barrierMesh(l, 0, l.barriers.size()), terrainMesh(l), sceneryMesh(l),
          roadMesh(l, Detail::far), barrierMesh(l, 0, l.barriers.size(), Detail::far), sceneryMesh(l, Detail::far)}) {
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.colors.size(), m.positions.size());
        for (auto i : m.indices) ASSERT_LT(i, m.positions.size());
    }
    // The road faces up (but for its edges, hanging down), and the ground stays under it.
    const engine::MeshData road = roadMesh(l);
    for (std::size_t i = 0; i < road.indices.size(); i += 3) {
        const Vector3 a = road.positions[road.indices[i]], b = road.positions[road.indices[i + 1]],
                      c = road.positions[road.indices[i + 2]];
        const Vector3 n = engine::cross(b - a, c - a);
        if (std::fabs(n.y) < 1e-3f * n.length()) continue;
        ASSERT_LT(n.y, 0) << "triangle " << i / 3 << " winds the wrong way";
    }
    const engine::MeshData ground = terrainMesh(l);
    for (std::size_t i = 0; i < ground.indices.size(); i += 3) {
        const Vector3 a = ground.positions[ground.indices[i]], b = ground.positions[ground.indices[i + 1]],
                      c = ground.positions[ground.indices[i + 2]];
        ASSERT_LT(engine::cross(b - a, c - a).y, 0) << "ground triangle " << i / 3 << " winds the wrong way";
    }
    for (std::size_t i = 0; i < l.ridersRoute.size(); i += 5)
        ASSERT_FALSE(rayDownHits(ground, l.ridersRoute[i].position + Vector3{0, 0.05f, 0}, 0.3f))
            << "ground pokes through at " << i;
}

// The ground is coarser away from the road, and whole: every edge inside it joins two
// triangles (a finer block's edge points are part of its coarse neighbour's triangles too), so
// no sky shows through where the two meet.
TEST_P(ShippedTrack, GroundHasNoGaps) {
    const engine::MeshData ground = terrainMesh(t());
    Vector3 lo, hi;
    rovanta::mesh::bounds(ground, lo, hi);
    std::map<std::pair<Vector3, Vector3>, int,
             bool (*)(const std::pair<Vector3, Vector3>&, const std::pair<Vector3, Vector3>&)>
        edges([](const std::pair<Vector3, Vector3>& a, const std::pair<Vector3, Vector3>& b) {
            auto key = [](const std::pair<Vector3, Vector3>& e) {
                return std::make_tuple(e.first.x, e.first.z, e.second.x, e.second.z);
            };
            return key(a) < key(b);
        });
    for (std::size_t i = 0; i < ground.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            Vector3 a = ground.positions[ground.indices[i + k]], b = ground.positions[ground.indices[i + (k + 1) % 3]];
            if (std::make_pair(a.x, a.z) > std::make_pair(b.x, b.z)) std::swap(a, b);
            ++edges[{a, b}];
        }
    }
    auto onRim = [&](const Vector3& a, const Vector3& b) {
        return (a.x == lo.x && b.x == lo.x) || (a.x == hi.x && b.x == hi.x) || (a.z == lo.z && b.z == lo.z) ||
               (a.z == hi.z && b.z == hi.z);
    };
    int coarse = 0;
    for (const auto& [e, count] : edges) {
        ASSERT_TRUE(count == 2 || (count == 1 && onRim(e.first, e.second)))
            << "edge (" << e.first.x << ", " << e.first.z << ")-(" << e.second.x << ", " << e.second.z << ") joins "
            << count;
        coarse += engine::distance(e.first, e.second) > 40;
    }
    EXPECT_GT(coarse, 0) << "no coarse ground away from the road";
}

// The drawn ground leaves out what the road covers and nothing beside it, and the road's edges
// reach down into it: no sky shows under them.
TEST_P(ShippedTrack, DrawnGroundEndsUnderTheRoad) {
    const TrackLayout& l = t();
    const Centreline& c = l.centreline;
    const engine::MeshData drawn = terrainMesh(l, false);
    const engine::MeshData road = roadMesh(l), roadFar = roadMesh(l, Detail::far);
    const float B = l.settings.halfWidth();
    int under = 0, tried = 0;
    for (std::size_t i = 0; i < c.points.size(); i += 7) {
        const CentrelinePoint& p = c.points[i];
        for (float across : {B + 0.25f, B + 3, B + 15}) {
            for (float s : {-1.0f, 1.0f}) {
                const Vector3 at = p.position + p.right * (s * across);
                const Vector3 q = c.points[c.nearest(at)].position;
                if (std::hypot(at.x - q.x, at.z - q.z) < B + 0.2f) continue;  // beside another stretch of road
                ASSERT_TRUE(rayDownHits(drawn, at + Vector3{0, 5, 0}, 40))
                    << "no ground " << s * across << " m across at point " << i;
            }
        }
        for (float s : {-1.0f, 1.0f}) {
            const Vector3 beside = p.position + p.right * (s * (B + 1)) + Vector3{0, -0.25f, 0};
            for (const engine::MeshData* m : {&road, &roadFar})
                ASSERT_TRUE(segmentHits(*m, beside, p.right * -s, 2))
                    << "sky under the road's edge at point " << i << " side " << s;
        }
        ++tried;
        under += !rayDownHits(drawn, p.position + Vector3{0, 5, 0}, 40);
    }
    EXPECT_GT(under, tried * 9 / 10) << "ground left under the road";
}

// What is drawn from far is lighter than the whole and stands where the whole does.
TEST_P(ShippedTrack, FarDetailIsLighterAndInPlace) {
    const TrackLayout& l = t();
    const std::pair<engine::MeshData, engine::MeshData> kinds[] = {
        {roadMesh(l), roadMesh(l, Detail::far)},
        {barrierMesh(l, 0, l.barriers.size()), barrierMesh(l, 0, l.barriers.size(), Detail::far)},
        {sceneryMesh(l), sceneryMesh(l, Detail::far)}};
    for (const auto& [full, far] : kinds) {
        EXPECT_LT(far.triangleCount() * 3, full.triangleCount() * 2);
        Vector3 lo, hi, farLo, farHi;
        rovanta::mesh::bounds(full, lo, hi);
        rovanta::mesh::bounds(far, farLo, farHi);
        for (auto axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
            EXPECT_GE(farLo.*axis, lo.*axis - 0.5f);
            EXPECT_LE(farHi.*axis, hi.*axis + 0.5f);
        }
    }
}

// The road and the barriers are drawn in stretches, each whole or from far: both versions of a
// stretch cover all of it, to its ends, so a stretch drawn far beside one drawn whole leaves no
// gap (where the road runs straight its pieces run straight over several of the centreline's).
TEST_P(ShippedTrack, FarStretchesCoverWhatTheWholeDoes) {
    const TrackLayout& l = t();
    const Centreline& c = l.centreline;
    const std::size_t n = c.points.size();
    const float H = l.settings.halfRoad(), B = l.settings.halfWidth(), h = l.settings.barrierHeight;
    for (std::size_t first = 0; first < n; first += 23) {
        const std::size_t last = std::min(first + 23, n);
        const engine::MeshData versions[] = {roadMesh(l, first, last), roadMesh(l, first, last, Detail::far)};
        EXPECT_LT(versions[1].triangleCount() * 2, versions[0].triangleCount()) << "stretch from " << first;
        for (std::size_t i = first; i < last; ++i) {
            const CentrelinePoint &p = c.points[i], &q = c.points[(i + 1) % n];
            for (float along : {0.02f, 0.5f, 0.98f}) {
                for (float across : {-B + 0.2f, -H - 0.1f, 0.0f, H + 0.1f, B - 0.2f}) {
                    const Vector3 at =
                        engine::lerp(p.position + p.right * across, q.position + q.right * across, along);
                    for (const engine::MeshData& m : versions)
                        ASSERT_TRUE(rayDownHits(m, at + Vector3{0, 1, 0}, 2))
                            << "a hole in the road at piece " << i << ", " << across << " m across";
                }
            }
        }
    }
    for (std::size_t first = 0; first < l.barriers.size(); first += 7) {
        const std::size_t last = std::min(first + 7, l.barriers.size());
        const engine::MeshData versions[] = {barrierMesh(l, first, last), barrierMesh(l, first, last, Detail::far)};
        for (std::size_t i = first; i < last; ++i) {
            const BarrierSegment& b = l.barriers[i];
            const Vector3 out = engine::cross(Vector3::up(), b.b - b.a).normalized() * static_cast<float>(b.side);
            for (float along : {0.02f, 0.5f, 0.98f}) {
                const Vector3 at = engine::lerp(b.a, b.b, along) - out + Vector3{0, h * 0.5f, 0};
                for (const engine::MeshData& m : versions)
                    ASSERT_TRUE(segmentHits(m, at, out, 1.3f)) << "a gap in the barriers at piece " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, ShippedTrack, ::testing::Values(0, 1, 2));

TEST(TrackWorld, TracksLieFarApart) {
    std::vector<Vector3> mins, maxs;
    for (int i = 0; i < 3; ++i) {
        const TrackLayout l = buildTrackLayout(i, loadTrack(i));
        Vector3 mn{1e9f, 0, 1e9f}, mx{-1e9f, 0, -1e9f};
        for (auto& p : l.centreline.points) {
            mn = {std::min(mn.x, p.position.x), 0, std::min(mn.z, p.position.z)};
            mx = {std::max(mx.x, p.position.x), 0, std::max(mx.z, p.position.z)};
        }
        // The garage stands at the world origin; keep it clear too.
        EXPECT_FALSE(mn.x < 300 && mx.x > -300 && mn.z < 300 && mx.z > -300) << "track " << i << " covers the garage";
        mins.push_back(mn);
        maxs.push_back(mx);
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const bool apart = maxs[i].x + 600 < mins[j].x || maxs[j].x + 600 < mins[i].x ||
                               maxs[i].z + 600 < mins[j].z || maxs[j].z + 600 < mins[i].z;
            EXPECT_TRUE(apart) << "tracks " << i << " and " << j;
        }
    }
}

// A square lap of 4 x 400 m: a road the reader takes as it is.
const std::string kSquare = "0 0 0\n400 0 2\n400 400 0\n0 400 1\n";

TEST(TrackFile, ReadsSettingsAndPointsAndSkipsBadSettings) {
    const TrackSettings t = parseTrackFile(
        "name  Test Ring  # comment\n"
        "origin 10 0 -5\n"
        "lanes 3\n"
        "lanes 9\n"            // out of range: kept at 3
        "lanes 2.5\n"          // not a whole number
        "lane_width abc\n"     // not a number
        "fog_range 500 100\n"  // end before start
        "sky 2 0.5 -1\n"       // clamped into 0..1
        "seed 3e38\n"          // no seed at all, let alone one that fits
        "seed -1\n"
        "blades 1e9\n"
        "bogus 1\n" +
            kSquare + "\r\n",
        "test");
    EXPECT_EQ(t.name, "Test Ring");
    EXPECT_EQ(t.origin, Vector3(10, 0, -5));
    EXPECT_EQ(t.lanes, 3);
    EXPECT_FLOAT_EQ(t.laneWidth, TrackSettings{}.laneWidth);
    EXPECT_FLOAT_EQ(t.fogEnd, TrackSettings{}.fogEnd);
    EXPECT_EQ(t.sky, engine::Color(1, 0.5f, 0));
    EXPECT_EQ(t.seed, TrackSettings{}.seed);
    EXPECT_EQ(t.blades, 0);
    ASSERT_EQ(t.points.size(), 4u);
    EXPECT_EQ(t.points[1], Vector3(400, 2, 0));  // x z height -> (x, height, z)
}

// A track whose road cannot be built as drawn is left out in one line on standard error that
// names the file and the line to look at, before any of the road is built.
TEST(TrackFile, ARoadThatCannotBeBuiltIsRefusedInOneLine) {
    std::string manyPoints;
    for (int i = 0; i < 2001; ++i) {
        const float a = 2 * engine::kPi * static_cast<float>(i) / 2001;
        manyPoints += fmt::format("{} {} 0\n", 600 * std::sin(a), 600 * std::cos(a));
    }
    struct Bad {
        const char* what;
        std::string text;
        std::string said;  // the start of the line, after the program's name
    };
    const std::vector<Bad> bads = {
        {"a coordinate typed 50080 for 580", "0 0 0\n400 0 0\n50080 400 0\n0 400 0\n",
         "bad:3: track left out: a control point more than 5000 m from the origin"},
        {"a lap out of proportion", "0 0 0\n4900 0 0\n4900 4900 0\n0 4900 0\n",
         "bad:2: track left out: a lap of 19.6 km"},
        {"1e9", "0 0 0\n400 0 0\n1e9 400 0\n0 400 0\n", "bad:3: track left out: a control point"},
        {"a point too high", "0 0 0\n400 0 0\n400 400 2000\n0 400 0\n", "bad:3: track left out: a height"},
        {"a point of two numbers", "0 0 0\n400 0\n400 400 0\n0 400 0\n",
         "bad:2: track left out: a control point is three numbers"},
        {"a point that is not a number", "0 0 0\n400 0 0\n400 1e99 0\n0 400 0\n", "bad:3: track left out:"},
        {"a point that starts with nan", "0 0 0\n400 0 0\nnan 400 0\n0 400 0\n",
         "bad:3: track left out: a control point"},
        {"a point that starts with inf", "0 0 0\n400 0 0\n-INF 400 0\nInf 400 0\n0 400 0\n",
         "bad:3: track left out: a control point"},
        {"a point with a plus sign", "0 0 0\n+400 0 0\n400 400 0\n0 400 0\n", "bad:2: track left out: a control point"},
        {"too few points", "# a triangle\n0 0 0\n400 0 0\n400 400 0\n",
         "bad: track left out: 3 control points; a closed road needs at least 4"},
        {"a lap too short to race", "0 0 0\n40 0 0\n40 40 0\n0 40 0\n", "bad: track left out: a lap of 160 m"},
        {"too many points", manyPoints, "bad:2001: track left out: more than 2000 control points"},
        {"an origin far away", "origin 1e7 0 0\n" + kSquare, "bad:1: track left out: the origin"},
    };
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.what);
        testing::internal::CaptureStderr();
        const TrackSettings t = parseTrackFile(b.text, "bad");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(t.points.empty());
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(": " + b.said), std::string::npos) << said;
    }
}

TEST(TrackFile, TooFewPointsGiveAnEmptyTrack) {
    const TrackSettings s = parseTrackFile("0 0 0\n10 0 0\n10 10 0\n", "three");
    const TrackLayout l = buildTrackLayout(0, s);
    EXPECT_TRUE(l.centreline.points.empty());
    EXPECT_TRUE(l.ridersRoute.empty());
    EXPECT_TRUE(roadMesh(l).indices.empty());
}

TEST(Centreline, EvenSpacingAndFramesOnACircle) {
    std::vector<Vector3> ring;
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * engine::kPi * static_cast<float>(i) / 12;
        ring.push_back({100 * std::sin(a), 0, 100 * std::cos(a)});  // clockwise seen from above: right turns
    }
    const Centreline c = buildCentreline(ring, 2);
    EXPECT_NEAR(c.length, 2 * engine::kPi * 100, 2);
    EXPECT_NEAR(c.spacing, 2, 0.05f);
    for (auto& p : c.points) {
        EXPECT_NEAR(p.position.length(), 100, 0.6f);
        EXPECT_NEAR(p.curvature, 0.01f, 0.002f);
        EXPECT_NEAR(p.right.y, 0, 1e-5f);
        EXPECT_GT(p.up.y, 0.99f);
        // Right points into the ring for right turns.
        EXPECT_LT(engine::dot(p.right, p.position), 0);
    }
    // Points more than 50 m apart along the ring are at least the chord of 50 m apart.
    EXPECT_GE(selfClearance(c, 50), 200 * std::sin(0.25f) - 0.5f);
    EXPECT_LE(selfClearance(c, 50), 200 * std::sin(0.27f) + 0.5f);
}

// The cell index finds as near a point as trying every point does: on the road, beside it,
// far out on the land and outside the track's box, on every shipped track.
TEST(Centreline, NearestByCellsIsTheNearestOfAll) {
    for (int i = 0; i < 3; ++i) {
        Centreline c = buildTrackLayout(i, loadTrack(i)).centreline;
        ASSERT_FALSE(c.cells.points.empty());
        Centreline plain = c;
        plain.cells = {};
        std::uint32_t seed = 7;
        auto random = [&] { return static_cast<float>((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f; };
        const Vector3 o = c.points.front().position;
        for (int k = 0; k < 400; ++k) {
            const Vector3 p = o + Vector3{(random() - 0.5f) * 3000, 0, (random() - 0.5f) * 3000};
            const Vector3 a = c.points[c.nearest(p)].position, b = c.points[plain.nearest(p)].position;
            EXPECT_FLOAT_EQ(std::hypot(a.x - p.x, a.z - p.z), std::hypot(b.x - p.x, b.z - p.z)) << i << " " << k;
        }
        for (std::size_t k = 0; k < c.points.size(); k += 97) EXPECT_EQ(c.nearest(c.points[k].position), k);
    }
}

TEST(MeshKit, BoxesWindOutwards) {
    engine::MeshData m;
    const Vector3 centre{3, 1, -2};
    mesh::addBox(m, engine::Matrix4::trs(centre, engine::Quaternion::euler(20, 35, 10), Vector3::one()), {2, 1, 4},
                 engine::Color::white());
    mesh::addCylinder(m, engine::Matrix4::trs(centre, {}, Vector3::one()), 0.5f, 0.8f, 8, engine::Color::white());
    ASSERT_EQ(m.indices.size(), 36u + 8 * 12);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                      c = m.positions[m.indices[i + 2]];
        const Vector3 out = (a + b + c) / 3 - centre;
        ASSERT_LT(engine::dot(engine::cross(b - a, c - a), out), 0) << "triangle " << i / 3;
        ASSERT_GT(engine::dot(m.normals[m.indices[i]], out), 0) << "normal " << i / 3;
    }
}

}  // namespace

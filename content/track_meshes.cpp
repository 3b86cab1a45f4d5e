#include "content/track_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "content/mesh_kit.h"
#include "engine/core/random.h"

namespace rovanta {

using engine::Color;
using engine::Matrix4;
using engine::MeshData;
using engine::Quaternion;
using engine::Vector3;

namespace {

const Color kAsphalt = Color::hex(0x3b3d42);
const Color kShoulder = Color::hex(0x55575c);
const Color kWhite = Color::hex(0xf2f2ee);
const Color kYellow = Color::hex(0xf0c419);
const Color kKerbRed = Color::hex(0xc8262b);
constexpr float kMarkLift = 0.02f;  // m above the asphalt, so markings never flicker into it
constexpr float kKerbLift = 0.05f;

// A strip between two lateral offsets from centreline point i to point j, lifted by `lift`.
void stripPiece(MeshData& m, const Centreline& c, std::size_t i, std::size_t j, float from, float to, float lift,
                Color colour) {
    const CentrelinePoint &p = c.points[i % c.points.size()], &q = c.points[j % c.points.size()];
    const Vector3 up = (p.up + q.up).normalized();
    mesh::addQuad(m, p.position + p.right * from + p.up * lift, p.position + p.right * to + p.up * lift,
                  q.position + q.right * to + q.up * lift, q.position + q.right * from + q.up * lift, up, colour);
}
void stripPiece(MeshData& m, const Centreline& c, std::size_t i, float from, float to, float lift, Color colour) {
    stripPiece(m, c, i, i + 1, from, to, lift, colour);
}

// The road's edge at lateral offset `at` from centreline point i to point j, hanging kSkirt
// down past the ground, facing out: the ground is cut away under the road, and from afar a
// line of sky would show under the edge.
constexpr float kSkirt = 0.8f;
void skirtPiece(MeshData& m, const Centreline& c, std::size_t i, std::size_t j, float at, Color colour) {
    const CentrelinePoint &p = c.points[i % c.points.size()], &q = c.points[j % c.points.size()];
    const Vector3 a = p.position + p.right * at, b = q.position + q.right * at;
    const Vector3 down{0, -kSkirt, 0};
    const Vector3 out = (p.right + q.right).normalized() * (at > 0 ? 1.0f : -1.0f);
    mesh::addQuad(m, a, b, b + down, a + down, out, colour);
}

float shade(int i, float amount) {
    // Cheap repeatable grain for the asphalt so long straights do not look like plastic.
    return 1 + amount * (engine::perlinNoise(static_cast<float>(i) * 0.37f, 3.1f) - 0.5f);
}

// Where the road runs straight it is drawn in pieces over several of the centreline's: from far
// its surface, up to kStraightPieces of them as long as no point of its edges between strays more
// than kFarStray from the straight piece (a fraction of a pixel a few hundred metres off); near,
// the solid lines painted on it and the asphalt under them, straying no more than kLineStray
// (the lines stand kMarkLift proud of it).
constexpr std::size_t kStraightPieces = 8;
constexpr float kFarStray = 0.1f, kLineStray = 0.01f, kBarrierStray = 0.05f;

float strayFromChord(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float t = engine::clamp(dot(p - a, ab) / std::max(ab.sqrLength(), 1e-6f), 0.0f, 1.0f);
    return engine::distance(p, a + ab * t);
}

// The end point of the straight piece that starts at centreline point i, at most `last`.
std::size_t straightEnd(const Centreline& c, float halfWidth, float stray, std::size_t i, std::size_t last) {
    const std::size_t n = c.points.size();
    auto edge = [&](std::size_t k, float side) {
        const CentrelinePoint& p = c.points[k % n];
        return p.position + p.right * (side * halfWidth);
    };
    std::size_t end = i + 1;
    for (std::size_t j = i + 2; j <= std::min(last, i + kStraightPieces); ++j) {
        for (std::size_t k = i + 1; k < j; ++k) {
            for (float side : {-1.0f, 1.0f}) {
                if (strayFromChord(edge(k, side), edge(i, side), edge(j, side)) > stray) return end;
            }
        }
        end = j;
    }
    return end;
}

// Near, the asphalt runs straight as the lines do, over pieces whose grain differs by no more
// than kGrainStep (a step of a hundredth in brightness shows on no screen).
constexpr float kGrainStep = 0.01f;
std::size_t evenEnd(const Centreline& c, float halfWidth, std::size_t i, std::size_t last) {
    const std::size_t straight = straightEnd(c, halfWidth, kLineStray, i, last);
    const float grain = shade(static_cast<int>(i), 0.09f);
    std::size_t end = i + 1;
    while (end < straight && std::fabs(shade(static_cast<int>(end), 0.09f) - grain) <= kGrainStep) ++end;
    return end;
}

Matrix4 trs(const Pose& p, Vector3 offset = {}, Quaternion extra = {}) {
    return Matrix4::trs(p.position + p.rotation * offset, p.rotation * extra, Vector3::one());
}

void building(MeshData& m, const Prop& b) {
    const Vector3 s = b.size;
    const Color glass = Color::hex(0x2d3e50), trim = b.colour * Color(0.8f, 0.8f, 0.8f);
    // Storeys stacked as walls and recessed window bands: no two faces lie in one plane, so
    // the bands cannot flicker against the walls however far the camera is.
    auto slab = [&](float from, float to, float inset, Color c) {
        mesh::addBox(m, trs(b.pose, {0, (from + to) * 0.5f, 0}), {s.x - inset, to - from, s.z - inset}, c, from > 0);
    };
    float wall = 0;
    for (float y = 2.0f; y + 1.4f < s.y; y += 3.2f) {
        slab(wall, y + 0.05f, 0, b.colour);
        slab(y + 0.05f, y + 1.35f, 0.3f, glass);
        wall = y + 1.35f;
    }
    slab(wall, s.y, 0, b.colour);
    mesh::addBox(m, trs(b.pose, {0, s.y + 0.2f, 0}), {s.x + 0.4f, 0.4f, s.z + 0.4f}, trim);
}

void farBuilding(MeshData& m, const Prop& b) {
    const Color walls = engine::lerp(b.colour, Color::hex(0x2d3e50), 0.3f);
    mesh::addBox(m, trs(b.pose, {0, b.size.y * 0.5f + 0.2f, 0}), {b.size.x, b.size.y + 0.4f, b.size.z}, walls, false);
}

void farTree(MeshData& m, const Prop& t) {
    const float h = t.size.y;
    mesh::addCone(m, trs(t.pose, {0, h * 0.25f, 0}), t.size.x * 0.5f, h * 0.75f, 5, t.colour);
}

void tree(MeshData& m, const Prop& t) {
    const float h = t.size.y;
    mesh::addCylinder(m, trs(t.pose, {0, h * 0.2f, 0}), h * 0.05f, h * 0.4f, 5, Color::hex(0x6b4a2b));
    mesh::addCone(m, trs(t.pose, {0, h * 0.3f, 0}), t.size.x * 0.55f, h * 0.45f, 7, t.colour);
    mesh::addCone(m, trs(t.pose, {0, h * 0.55f, 0}), t.size.x * 0.4f, h * 0.45f, 7,
                  t.colour * Color(1.1f, 1.15f, 1.1f));
}

void lamp(MeshData& m, const Prop& l) {
    const float h = l.size.y;
    mesh::addBox(m, trs(l.pose, {0, h * 0.5f, 0}), {0.22f, h, 0.22f}, l.colour, false);
    mesh::addBox(m, trs(l.pose, {0, h - 0.1f, l.size.z * 0.5f}), {0.14f, 0.14f, l.size.z}, l.colour);
    mesh::addBox(m, trs(l.pose, {0, h - 0.3f, l.size.z - 0.2f}), {0.5f, 0.18f, 0.8f}, Color::hex(0xfff3c4));
}

// From far: the post and the lamp's head, without the arm between them.
void farLamp(MeshData& m, const Prop& l) {
    const float h = l.size.y;
    mesh::addBox(m, trs(l.pose, {0, h * 0.5f, 0}), {0.22f, h, 0.22f}, l.colour, false);
    mesh::addBox(m, trs(l.pose, {0, h - 0.3f, l.size.z - 0.2f}), {0.5f, 0.18f, 0.8f}, Color::hex(0xfff3c4));
}

void gantry(MeshData& m, const Prop& g) {
    const float w = g.size.x, h = g.size.y;
    for (float side : {-1.0f, 1.0f})
        mesh::addBox(m, trs(g.pose, {side * w * 0.5f, h * 0.5f, 0}), {0.8f, h, 0.8f}, g.colour, false);
    mesh::addBox(m, trs(g.pose, {0, h - 0.6f, 0}), {w, 1.2f, g.size.z}, g.colour);
    // Chequered banner facing the riders.
    const int squares = static_cast<int>(w / 1.0f);
    for (int i = 0; i < squares; ++i) {
        for (int r = 0; r < 2; ++r) {
            const Color col = (i + r) % 2 ? Color::black() : Color::white();
            const float x = -w * 0.5f + (static_cast<float>(i) + 0.5f) * w / static_cast<float>(squares);
            mesh::addBox(m, trs(g.pose, {x, h - 0.9f + 0.5f * static_cast<float>(r), -g.size.z * 0.5f - 0.03f}),
                         {w / static_cast<float>(squares), 0.5f, 0.05f}, col);
        }
    }
    // Start lights.
    for (int i = -2; i <= 2; ++i)
        mesh::addBox(m, trs(g.pose, {static_cast<float>(i) * 1.2f, h - 2.0f, -0.3f}), {0.7f, 0.7f, 0.3f},
                     Color::hex(0xd42a2a));
}

void grandstand(MeshData& m, const Prop& s) {
    // Rising rows with the front towards the road (+z of the pose), a roof on posts.
    const int rows = 6;
    for (int r = 0; r < rows; ++r) {
        const float depth = s.size.z / rows, y = 0.6f + 1.1f * static_cast<float>(r);
        const Color col = r % 2 ? s.colour : s.colour * Color(0.85f, 0.85f, 0.9f);
        mesh::addBox(m, trs(s.pose, {0, y * 0.5f, s.size.z * 0.5f - depth * (static_cast<float>(r) + 0.5f)}),
                     {s.size.x, y, depth}, col, false);
    }
    for (float x = -0.5f; x <= 0.51f; x += 0.25f)
        mesh::addBox(m, trs(s.pose, {x * s.size.x, s.size.y * 0.5f, -s.size.z * 0.5f + 0.3f}), {0.3f, s.size.y, 0.3f},
                     Color::hex(0xb0b4ba), false);
    mesh::addBox(m, trs(s.pose, {0, s.size.y, 0}), {s.size.x + 2, 0.3f, s.size.z + 2}, Color::hex(0xe6e8ea));
}

}  // namespace

MeshData roadMesh(const TrackLayout& t, Detail detail) { return roadMesh(t, 0, t.centreline.points.size(), detail); }

MeshData roadMesh(const TrackLayout& t, std::size_t first, std::size_t last, Detail detail) {
    MeshData m;
    const Centreline& c = t.centreline;
    const std::size_t n = c.points.size();
    last = std::min(last, n);
    if (first >= last) return m;
    const float H = t.settings.halfRoad(), B = t.settings.halfWidth(), lw = t.settings.laneWidth;

    // Which points carry a kerb on each side (index 0 left, 1 right).
    std::vector<char> kerb[2] = {std::vector<char>(n, 0), std::vector<char>(n, 0)};
    for (const auto& k : t.kerbs) {
        for (float d = k.from; d <= k.to; d += c.spacing) {
            const std::size_t i = static_cast<std::size_t>(std::lround(d / c.spacing)) % n;
            kerb[k.side > 0 ? 1 : 0][i] = 1;
        }
    }

    for (std::size_t i = first; i < last;) {
        // The surface from point i to j: as many centreline pieces as lie straight (near, of about
        // one grain).
        const std::size_t j = detail == Detail::far ? straightEnd(c, B, kFarStray, i, last) : evenEnd(c, B, i, last);
        const Color asphalt = kAsphalt * Color(shade(static_cast<int>(i), 0.08f), shade(static_cast<int>(i), 0.08f),
                                               shade(static_cast<int>(i), 0.09f));
        stripPiece(m, c, i, j, -H, H, 0, asphalt);
        // Level with the asphalt, edge to edge: a step between the two would open a crack.
        stripPiece(m, c, i, j, -B, -H, 0, kShoulder);
        stripPiece(m, c, i, j, H, B, 0, kShoulder);
        skirtPiece(m, c, i, j, -B, kShoulder);
        skirtPiece(m, c, i, j, B, kShoulder);
        for (; i < j; ++i) {
            for (int side = 0; side < 2; ++side) {
                if (!kerb[side][i]) continue;
                const Color col = (static_cast<int>(c.points[i].distance / 2.0f) % 2) ? kKerbRed : kWhite;
                const float s = side ? 1.0f : -1.0f;
                stripPiece(m, c, i, s * H, s * (H + 1.1f), kKerbLift, col);
            }
            // Dashed lane lines (3 m on, 6 m off).
            if (detail == Detail::far || static_cast<int>(c.points[i].distance / 3.0f) % 3 != 0) continue;
            for (int lane = 1; lane < t.settings.lanes; ++lane) {
                const float x = static_cast<float>(lane) * lw;
                stripPiece(m, c, i, x - 0.08f, x + 0.08f, kMarkLift, kWhite);
                stripPiece(m, c, i, -x - 0.08f, -x + 0.08f, kMarkLift, kWhite);
            }
        }
    }
    // Solid edge lines and double centre line.
    for (std::size_t i = first; detail == Detail::full && i < last;) {
        const std::size_t j = straightEnd(c, B, kLineStray, i, last);
        stripPiece(m, c, i, j, -H + 0.2f, -H + 0.4f, kMarkLift, kWhite);
        stripPiece(m, c, i, j, H - 0.4f, H - 0.2f, kMarkLift, kWhite);
        stripPiece(m, c, i, j, -0.28f, -0.12f, kMarkLift, kYellow);
        stripPiece(m, c, i, j, 0.12f, 0.28f, kMarkLift, kYellow);
        i = j;
    }
    // Start line: a chequered band across the road at distance 0.
    if (detail == Detail::full && first == 0) {
        const CentrelinePoint p = c.at(0);
        const int squares = static_cast<int>(2 * H / 1.0f);
        for (int k = 0; k < squares; ++k) {
            for (int r = 0; r < 2; ++r) {
                const float x0 = -H + 2 * H * static_cast<float>(k) / static_cast<float>(squares);
                const float x1 = -H + 2 * H * static_cast<float>(k + 1) / static_cast<float>(squares);
                const float z0 = static_cast<float>(r) - 1, z1 = static_cast<float>(r);
                const Vector3 lift = p.up * (kMarkLift * 1.5f);
                mesh::addQuad(m, p.position + p.right * x0 + p.forward * z0 + lift,
                              p.position + p.right * x1 + p.forward * z0 + lift,
                              p.position + p.right * x1 + p.forward * z1 + lift,
                              p.position + p.right * x0 + p.forward * z1 + lift, p.up,
                              (k + r) % 2 ? Color::black() : kWhite);
            }
        }
    }
    return m;
}

MeshData roadColliderMesh(const TrackLayout& t) {
    MeshData m;
    const Centreline& c = t.centreline;
    const float B = t.settings.halfWidth() + 0.3f;
    for (std::size_t i = 0; i < c.points.size(); ++i) stripPiece(m, c, i, -B, B, 0, kAsphalt);
    return m;
}

MeshData barrierMesh(const TrackLayout& t, std::size_t first, std::size_t last, Detail detail) {
    MeshData m;
    const float h = t.settings.barrierHeight;
    last = std::min(last, t.barriers.size());
    auto joined = [&](std::size_t i, std::size_t j) {
        return t.barriers[i].side == t.barriers[j].side && engine::distance(t.barriers[i].b, t.barriers[j].a) < 0.01f;
    };
    // From far, the pieces [i, j) that go on from one another in a straight line are one block.
    auto farEnd = [&](std::size_t i) {
        std::size_t end = i + 1;
        for (std::size_t j = i + 2; j <= std::min(last, i + kStraightPieces); ++j) {
            if (!joined(j - 2, j - 1)) break;
            for (std::size_t k = i + 1; k < j; ++k) {
                if (strayFromChord(t.barriers[k].a, t.barriers[i].a, t.barriers[j - 1].b) > kFarStray) return end;
            }
            end = j;
        }
        return end;
    };
    // Near, the two pieces of a stripe's colour are one block where they go on straight.
    auto pairEnd = [&](std::size_t i) {
        const bool pair = i % 2 == 0 && i + 2 <= last && joined(i, i + 1) &&
                          strayFromChord(t.barriers[i + 1].a, t.barriers[i].a, t.barriers[i + 1].b) <= kBarrierStray;
        return pair ? i + 2 : i + 1;
    };
    for (std::size_t i = first; i < last;) {
        const std::size_t j = detail == Detail::far ? farEnd(i) : pairEnd(i);
        const BarrierSegment& b = t.barriers[i];
        const Vector3 from = b.a, to = t.barriers[j - 1].b;
        const Vector3 along = to - from;
        const float len = along.length();
        const bool startCap = i == first || !joined(i - 1, i), endCap = j == last || !joined(j - 1, j);
        const std::size_t piece = i;
        i = j;
        if (len < 1e-3f) continue;
        const Vector3 mid = (from + to) * 0.5f;
        // Outward by half the thickness so the face towards the road sits on the barrier line.
        const Vector3 out = engine::cross(Vector3::up(), along).normalized() * (0.25f * static_cast<float>(b.side));
        const Matrix4 at = Matrix4::trs(mid + out + Vector3{0, h * 0.5f, 0},
                                        Quaternion::lookRotation(along / len, Vector3::up()), Vector3::one());
        auto P = [&](float x, float y, float z) { return at.transformPoint({x, y, z}); };
        auto dir = [&](float x, float y, float z) { return at.transformVector({x, y, z}).normalized(); };
        // A block of concrete: its sides and top, and its ends only where no block goes on.
        const Color grey = Color::hex(0x9ea3a8);
        const float x = 0.25f, y = h * 0.5f, z = (len + 0.05f) * 0.5f;
        for (float s : {-1.0f, 1.0f})
            mesh::addQuad(m, P(s * x, -y, -z), P(s * x, y, -z), P(s * x, y, z), P(s * x, -y, z), dir(s, 0, 0), grey);
        mesh::addQuad(m, P(-x, y, -z), P(x, y, -z), P(x, y, z), P(-x, y, z), dir(0, 1, 0), grey);
        if (startCap) mesh::addQuad(m, P(-x, -y, -z), P(x, -y, -z), P(x, y, -z), P(-x, y, -z), dir(0, 0, -1), grey);
        if (endCap) mesh::addQuad(m, P(-x, -y, z), P(x, -y, z), P(x, y, z), P(-x, y, z), dir(0, 0, 1), grey);
        if (detail == Detail::far) continue;
        // A painted band on both sides, just proud of the concrete, and its top edge.
        const Color stripe = (piece / 2) % 2 ? kKerbRed : kWhite;
        const float sx = 0.27f, y0 = h * 0.175f, y1 = h * 0.425f, sz = (len + 0.06f) * 0.5f;
        for (float s : {-1.0f, 1.0f})
            mesh::addQuad(m, P(s * sx, y0, -sz), P(s * sx, y1, -sz), P(s * sx, y1, sz), P(s * sx, y0, sz), dir(s, 0, 0),
                          stripe);
        mesh::addQuad(m, P(-sx, y1, -sz), P(sx, y1, -sz), P(sx, y1, sz), P(-sx, y1, sz), dir(0, 1, 0), stripe);
    }
    return m;
}

namespace {

// The ground's lattice: points kGroundStep apart, in blocks of kGroundBlock steps a side. A block
// that comes within kGroundDetail of the road has a quad between every four points; one further
// out (rolling hills seen from afar) is two triangles, fanned out from its middle where its
// neighbours' finer edges meet it, so the ground has no gaps.
constexpr float kGroundStep = 12;
constexpr int kGroundBlock = 4;
constexpr float kGroundDetail = 90;
// How far inside the road's edge the drawn ground ends (m).
constexpr float kRoadTuck = 1.5f;

struct GroundLattice {
    int nx = 0, nz = 0;  // points along x and z
    std::vector<Vector3> points;
    std::vector<float> fromRoad;            // each point's distance from the centreline (m)
    std::vector<std::uint32_t> besideRoad;  // and the centreline point it is nearest
    std::uint32_t at(int x, int z) const { return static_cast<std::uint32_t>(z * nx + x); }
};

GroundLattice groundLattice(const TrackLayout& t) {
    GroundLattice g;
    const Centreline& c = t.centreline;
    Vector3 mn = c.points.front().position, mx = mn;
    float low = mn.y;
    for (auto& p : c.points) {
        mn = {std::min(mn.x, p.position.x), 0, std::min(mn.z, p.position.z)};
        mx = {std::max(mx.x, p.position.x), 0, std::max(mx.z, p.position.z)};
        low = std::min(low, p.position.y);
    }
    const float margin = 320;
    const float B = t.settings.halfWidth();
    // Whole blocks: the ground reaches up to a block further than the margin.
    auto points = [](float span) {
        const int steps = static_cast<int>(span / kGroundStep) + 1;
        return (steps + kGroundBlock - 1) / kGroundBlock * kGroundBlock + 1;
    };
    g.nx = points(mx.x - mn.x + 2 * margin);
    g.nz = points(mx.z - mn.z + 2 * margin);
    g.points.resize(static_cast<std::size_t>(g.nx * g.nz));
    g.fromRoad.resize(g.points.size());
    g.besideRoad.resize(g.points.size());
    for (int z = 0; z < g.nz; ++z) {
        for (int x = 0; x < g.nx; ++x) {
            Vector3 p{mn.x - margin + static_cast<float>(x) * kGroundStep, 0,
                      mn.z - margin + static_cast<float>(z) * kGroundStep};
            const std::size_t nearest = c.nearest(p);
            const Vector3 q = c.points[nearest].position;
            const float d = std::hypot(p.x - q.x, p.z - q.z);
            // Flat at the road's height beside it (kept below the road by 0.4 m), rolling hills
            // further out.
            const float hills = low - 0.5f + 18 * engine::perlinNoise(p.x * 0.004f, p.z * 0.004f) - 4;
            const float u = engine::clamp01((d - B - 30) / 120);
            p.y = engine::lerpUnclamped(q.y - 0.4f, std::min(hills, q.y + 30), u * u * (3 - 2 * u));
            g.points[g.at(x, z)] = p;
            g.fromRoad[g.at(x, z)] = d;
            g.besideRoad[g.at(x, z)] = static_cast<std::uint32_t>(nearest);
        }
    }
    return g;
}

// The ground's triangles over the lattice, each facing up, wound as the road's are.
std::vector<std::uint32_t> groundTriangles(const GroundLattice& g) {
    const int bx = (g.nx - 1) / kGroundBlock, bz = (g.nz - 1) / kGroundBlock;
    std::vector<char> detailed(static_cast<std::size_t>(bx * bz), 0);
    auto isDetailed = [&](int x, int z) {
        return x >= 0 && z >= 0 && x < bx && z < bz && detailed[static_cast<std::size_t>(z * bx + x)];
    };
    // A block is detailed when any of its points, rim included, comes near the road.
    for (int Z = 0; Z < bz; ++Z)
        for (int X = 0; X < bx; ++X)
            for (int z = Z * kGroundBlock; z <= (Z + 1) * kGroundBlock; ++z)
                for (int x = X * kGroundBlock; x <= (X + 1) * kGroundBlock; ++x)
                    if (g.fromRoad[g.at(x, z)] < kGroundDetail) detailed[static_cast<std::size_t>(Z * bx + X)] = 1;
    std::vector<std::uint32_t> out;
    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (engine::cross(g.points[b] - g.points[a], g.points[c] - g.points[a]).y > 0) std::swap(b, c);
        out.insert(out.end(), {a, b, c});
    };
    // A quad a-b-c-d round its corners, cut from its first corner to its third.
    auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    };
    for (int Z = 0; Z < bz; ++Z) {
        for (int X = 0; X < bx; ++X) {
            const int x0 = X * kGroundBlock, z0 = Z * kGroundBlock, n = kGroundBlock;
            if (isDetailed(X, Z)) {
                for (int z = z0; z < z0 + n; ++z)
                    for (int x = x0; x < x0 + n; ++x)
                        quad(g.at(x, z), g.at(x + 1, z), g.at(x + 1, z + 1), g.at(x, z + 1));
                continue;
            }
            const bool south = isDetailed(X, Z - 1), east = isDetailed(X + 1, Z), north = isDetailed(X, Z + 1),
                       west = isDetailed(X - 1, Z);
            if (!south && !east && !north && !west) {
                quad(g.at(x0, z0), g.at(x0 + n, z0), g.at(x0 + n, z0 + n), g.at(x0, z0 + n));
                continue;
            }
            // The rim round the block, corner to corner, with every point of an edge a detailed
            // block shares; fanned from the middle.
            std::vector<std::uint32_t> rim;
            auto edge = [&](bool fine, int fx, int fz, int dx, int dz) {
                for (int i = 0; i < n; i += fine ? 1 : n) rim.push_back(g.at(fx + dx * i, fz + dz * i));
            };
            edge(south, x0, z0, 1, 0);
            edge(east, x0 + n, z0, 0, 1);
            edge(north, x0 + n, z0 + n, -1, 0);
            edge(west, x0, z0 + n, 0, -1);
            const std::uint32_t middle = g.at(x0 + n / 2, z0 + n / 2);
            for (std::size_t i = 0; i < rim.size(); ++i) triangle(middle, rim[i], rim[(i + 1) % rim.size()]);
        }
    }
    return out;
}

// Cuts away what of the ground lies under the road: drawn, it would only ever be hidden, and a
// hidden pixel costs a software renderer nearly what a shown one does. Each point's side of the
// cut is its distance from the centreline less `reach`, and a triangle is cut where that changes
// sign along its edges, at the same point for both triangles of an edge: no gap opens between
// them. Triangles with corners beside stretches of road `apart` points or more from each other
// (the two legs of a hairpin) are left whole: what lies between them is no road.
void cutUnderRoad(MeshData& m, std::vector<float> side, const std::vector<std::uint32_t>& beside,
                  std::size_t roadPoints, float reach, std::uint32_t apart) {
    for (float& f : side) f -= reach;
    auto near = [&](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t gap = a > b ? a - b : b - a;
        return std::min<std::size_t>(gap, roadPoints - gap) < apart;
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> cuts;
    auto cutOf = [&](std::uint32_t a, std::uint32_t b) {
        if (a > b) std::swap(a, b);
        auto [it, fresh] = cuts.try_emplace({a, b}, static_cast<std::uint32_t>(m.positions.size()));
        if (!fresh) return it->second;
        const float u = side[a] / (side[a] - side[b]);
        m.positions.push_back(engine::lerp(m.positions[a], m.positions[b], u));
        m.normals.push_back(engine::lerp(m.normals[a], m.normals[b], u).normalized());
        m.colors.push_back(engine::lerp(m.colors[a], m.colors[b], u));
        return it->second;
    };
    std::vector<std::uint32_t> kept;
    kept.reserve(m.indices.size());
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const std::uint32_t corner[3] = {m.indices[i], m.indices[i + 1], m.indices[i + 2]};
        const bool whole = std::all_of(corner, corner + 3, [&](std::uint32_t v) { return side[v] >= 0; }) ||
                           !near(beside[corner[0]], beside[corner[1]]) || !near(beside[corner[0]], beside[corner[2]]) ||
                           !near(beside[corner[1]], beside[corner[2]]);
        if (whole) {
            kept.insert(kept.end(), corner, corner + 3);
            continue;
        }
        // What lies off the road, in the triangle's own winding: none, a triangle or a quad.
        std::vector<std::uint32_t> off;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = corner[k], b = corner[(k + 1) % 3];
            if (side[a] >= 0) off.push_back(a);
            if ((side[a] >= 0) != (side[b] >= 0)) off.push_back(cutOf(a, b));
        }
        for (std::size_t k = 1; k + 1 < off.size(); ++k) kept.insert(kept.end(), {off[0], off[k], off[k + 1]});
    }
    m.indices = std::move(kept);
}

}  // namespace

MeshData terrainMesh(const TrackLayout& t, bool underRoad) {
    MeshData m;
    if (t.centreline.points.empty()) return m;
    const GroundLattice g = groundLattice(t);
    const std::vector<std::uint32_t> triangles = groundTriangles(g);
    // Only the points a triangle uses, each shared by the triangles round it (gently rolling
    // ground looks the same with its normals smoothed).
    std::vector<std::uint32_t> index(g.points.size(), UINT32_MAX);
    std::vector<float> fromRoad;
    std::vector<std::uint32_t> besideRoad;
    for (std::uint32_t i : triangles) {
        if (index[i] != UINT32_MAX) continue;
        index[i] = static_cast<std::uint32_t>(m.positions.size());
        m.positions.push_back(g.points[i]);
        fromRoad.push_back(g.fromRoad[i]);
        besideRoad.push_back(g.besideRoad[i]);
    }
    m.indices.reserve(triangles.size());
    for (std::uint32_t i : triangles) m.indices.push_back(index[i]);
    m.normals.assign(m.positions.size(), Vector3::zero());
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const Vector3 normal =
            -engine::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]).normalized();
        for (std::uint32_t v : {a, b, c}) m.normals[v] += normal;
    }
    for (Vector3& n : m.normals) n = n.normalized();
    const Color ground = t.settings.ground;
    m.colors.reserve(m.positions.size());
    for (const Vector3& p : m.positions) {
        const float v = 0.85f + 0.3f * engine::perlinNoise(p.x * 0.02f, p.z * 0.02f);
        m.colors.push_back(Color(ground.r * v, ground.g * v, ground.b * v));
    }
    if (!underRoad) {
        // Well inside the road's edge (the cut is straight between two points, the road's edge
        // curves), and only along stretches of road a few lattice steps long.
        const float reach = t.settings.halfWidth() - kRoadTuck;
        const auto apart = static_cast<std::uint32_t>(4 * kGroundStep / t.centreline.spacing);
        cutUnderRoad(m, std::move(fromRoad), besideRoad, t.centreline.points.size(), reach, apart);
        m.indices.shrink_to_fit();
    }
    return m;
}

MeshData sceneryMesh(const TrackLayout& t, Detail detail) {
    MeshData m;
    const bool far = detail == Detail::far;
    for (const Prop& p : t.scenery) {
        switch (p.kind) {
            case PropKind::building:
                far ? farBuilding(m, p) : building(m, p);
                break;
            case PropKind::tree:
                far ? farTree(m, p) : tree(m, p);
                break;
            case PropKind::lamp:
                far ? farLamp(m, p) : lamp(m, p);
                break;
            case PropKind::gantry:
                gantry(m, p);
                break;
            case PropKind::grandstand:
                grandstand(m, p);
                break;
            case PropKind::blade:
                break;
        }
    }
    return m;
}

MeshData bladeMesh(const Prop& b) {
    MeshData m;
    mesh::addBox(m, Matrix4::trs({0, 0.15f, 0}, {}, Vector3::one()), {1.2f, 0.3f, 1.2f}, Color::hex(0xe0b020));
    mesh::addCylinder(m, Matrix4::trs({0, b.size.y * 0.5f, 0}, {}, Vector3::one()), 0.12f, b.size.y, 6,
                      Color::hex(0x555a60));
    // Two crossed blades near the top.
    for (float yaw : {0.0f, 90.0f})
        mesh::addBox(m, Matrix4::trs({0, b.size.y - 0.2f, 0}, Quaternion::euler(0, yaw, 0), Vector3::one()),
                     {0.08f, 0.35f, b.size.z}, b.colour);
    return m;
}

}  // namespace rovanta

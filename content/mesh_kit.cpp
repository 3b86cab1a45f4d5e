/*
 * Turns simple solids into position, normal, colour, uv and index arrays added to the caller's
 * MeshData, and lets equal data share one engine mesh. Each shape ends in addTriangle or addQuad,
 * which fix the winding from the normal they are given, so a shape has to get its normals right
 * but not its corner order. Faces share no vertices, which keeps the shading flat. The shapes only
 * append, so several calls can build up one mesh before shared() takes the finished data. The
 * table inside shared() is the one state kept between calls, and a mutex guards it.
 */
#include "content/mesh_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace rovanta::mesh {

using engine::Color;
using engine::Matrix4;
using engine::MeshData;
using engine::Vector3;

namespace {

std::uint32_t push(MeshData& m, Vector3 p, Vector3 n, Color c) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(c);
    // The uv is laid flat over x and z, one unit of uv per 4 units of length: x = 6, z = 2 gives
    // (1.5, 0.5). Height plays no part in it.
    m.uvs.push_back({p.x * 0.25f, p.z * 0.25f});
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// The engine's coordinates are left-handed, so with the ordinary cross product a triangle that
// runs counter-clockwise seen from outside has cross(b - a, c - a) pointing inwards.
bool facesOut(Vector3 a, Vector3 b, Vector3 c, Vector3 normal) {
    // Zero counts as facing out, so a triangle without area keeps the order it came in.
    return engine::dot(engine::cross(b - a, c - a), normal) <= 0;
}

// Normalised again because `at` may scale. With uneven scale a slanted face's normal would no
// longer be square to it.
Vector3 dirOf(const Matrix4& at, Vector3 v) { return at.transformVector(v).normalized(); }

}  // namespace

void addTriangle(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 normal, Color colour) {
    // For a = (0,0,0), b = (1,0,0), c = (0,0,1) and normal up, the cross product is (0,-1,0), the
    // dot is -1 and the order stays; with the normal down, b and c change places.
    if (!facesOut(a, b, c, normal)) std::swap(b, c);
    const auto i = push(m, a, normal, colour), j = push(m, b, normal, colour), k = push(m, c, normal, colour);
    m.indices.insert(m.indices.end(), {i, j, k});
}

void addQuad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color colour) {
    // Swapping b and d runs the same loop backwards; swapping b and c would cross the quad over
    // itself. Only a, b and c are tested, so d should lie about in their plane.
    if (!facesOut(a, b, c, normal)) std::swap(b, d);
    const auto i = push(m, a, normal, colour), j = push(m, b, normal, colour), k = push(m, c, normal, colour),
               l = push(m, d, normal, colour);
    // Two triangles along the diagonal a-c.
    m.indices.insert(m.indices.end(), {i, j, k, i, k, l});
}

void addBox(MeshData& m, const Matrix4& at, Vector3 size, Color colour, bool withBottom) {
    // The lambda takes corner signs of 1 or -1 and scales them by the half size: size (2, 4, 6)
    // reaches from -1 to 1, -2 to 2 and -3 to 3.
    const Vector3 h = size * 0.5f;
    auto P = [&](float x, float y, float z) { return at.transformPoint({x * h.x, y * h.y, z * h.z}); };
    // +x, -x, +y, -y, +z, -z faces
    addQuad(m, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), dirOf(at, {1, 0, 0}), colour);
    addQuad(m, P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), dirOf(at, {-1, 0, 0}), colour);
    addQuad(m, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), dirOf(at, {0, 1, 0}), colour);
    if (withBottom) addQuad(m, P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), dirOf(at, {0, -1, 0}), colour);
    addQuad(m, P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), dirOf(at, {0, 0, 1}), colour);
    addQuad(m, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), dirOf(at, {0, 0, -1}), colour);
}

void addCylinder(MeshData& m, const Matrix4& at, float radius, float height, int sides, Color colour) {
    // Fewer than three sides would enclose nothing.
    sides = std::max(3, sides);
    const float h = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * engine::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 r0{std::cos(a0) * radius, 0, std::sin(a0) * radius},
            r1{std::cos(a1) * radius, 0, std::sin(a1) * radius};
        // The side faces along the middle of its slice: with 4 sides the first spans 0 to 90
        // degrees and its normal points at 45.
        const float am = (a0 + a1) * 0.5f;
        addQuad(m, at.transformPoint(r0 + Vector3{0, -h, 0}), at.transformPoint(r1 + Vector3{0, -h, 0}),
                at.transformPoint(r1 + Vector3{0, h, 0}), at.transformPoint(r0 + Vector3{0, h, 0}),
                dirOf(at, {std::cos(am), 0, std::sin(am)}), colour);
        addTriangle(m, at.transformPoint({0, h, 0}), at.transformPoint(r0 + Vector3{0, h, 0}),
                    at.transformPoint(r1 + Vector3{0, h, 0}), dirOf(at, {0, 1, 0}), colour);
        addTriangle(m, at.transformPoint({0, -h, 0}), at.transformPoint(r0 + Vector3{0, -h, 0}),
                    at.transformPoint(r1 + Vector3{0, -h, 0}), dirOf(at, {0, -1, 0}), colour);
    }
}

void addWheel(MeshData& m, const Matrix4& at, float radius, float width, int sides, Color tyre, Color hub) {
    // A cylinder turned onto the x axis, with a smaller hub cap on each side.
    const Matrix4 onX = at * Matrix4::trs({}, engine::Quaternion::euler(0, 0, 90), Vector3::one());
    addCylinder(m, onX, radius, width, sides, tyre);
    // The hub runs right through the tyre and stands out 4% of the width on each side; at equal
    // width the end faces would lie in one plane and flicker. Width 0.1 gives a hub of 0.108.
    addCylinder(m, onX, radius * 0.55f, width * 1.08f, sides, hub);
}

void addCone(MeshData& m, const Matrix4& at, float radius, float height, int sides, Color colour) {
    sides = std::max(3, sides);
    const Vector3 apex = at.transformPoint({0, height, 0});
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * engine::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 r0{std::cos(a0) * radius, 0, std::sin(a0) * radius},
            r1{std::cos(a1) * radius, 0, std::sin(a1) * radius};
        const float am = (a0 + a1) * 0.5f;
        // The side line falls `radius` over `height`, so its normal rises radius / height for each
        // unit outwards: radius 1 and height 2 give (1, 0.5) before normalising. The lower limit
        // avoids dividing by zero for a flat cone.
        const float slope = radius / std::max(height, 1e-3f);
        addTriangle(m, at.transformPoint(r0), at.transformPoint(r1), apex,
                    dirOf(at, Vector3{std::cos(am), slope, std::sin(am)}.normalized()), colour);
        addTriangle(m, at.transformPoint({0, 0, 0}), at.transformPoint(r0), at.transformPoint(r1),
                    dirOf(at, {0, -1, 0}), colour);
    }
}

void addHull(MeshData& m, const Vector3 (&b)[4], const Vector3 (&t)[4], Color colour) {
    // The mean of the eight corners. It has to lie inside the hull, since the faces are turned
    // outwards by it.
    Vector3 centre;
    for (int i = 0; i < 4; ++i) centre += (b[i] + t[i]) * 0.125f;
    // Each face's normal from its diagonals, turned away from the middle of the hull.
    auto face = [&](Vector3 p, Vector3 q, Vector3 r, Vector3 s) {
        Vector3 n = engine::cross(r - p, s - q);
        // A face collapsed to a line or point has no normal and is left out.
        if (n.length() < 1e-9f) return;
        n = n.normalized();
        if (engine::dot(n, (p + q + r + s) * 0.25f - centre) < 0) n = -n;
        addQuad(m, p, q, r, s, n, colour);
    };
    face(b[0], b[1], b[2], b[3]);
    face(t[0], t[1], t[2], t[3]);
    for (int i = 0; i < 4; ++i) {
        // The last side wraps round to corner 0.
        const int j = (i + 1) % 4;
        face(b[i], b[j], t[j], t[i]);
    }
}

namespace {

// Two unit vectors square to `axis` and to each other, the first as close to `hint` as it can be.
void basis(Vector3 axis, Vector3 hint, Vector3& side, Vector3& up) {
    // A hint within about 8 degrees of `axis` (cosine 0.99) gives no dependable cross product, so
    // a world axis well away from it steps in. A vertical tube with the hint up takes right
    // instead. `axis` must be of unit length.
    if (std::abs(engine::dot(axis, hint)) > 0.99f * hint.length())
        hint = std::abs(axis.x) < 0.9f ? Vector3::right() : Vector3::forward();
    side = engine::cross(hint, axis).normalized();
    // `up` is the one that leans towards the hint; `side` is square to both.
    up = engine::cross(axis, side).normalized();
}

}  // namespace

void addBar(MeshData& m, Vector3 a, Vector3 b, engine::Vector2 sa, engine::Vector2 sb, Color colour, Vector3 upHint) {
    const Vector3 axis = b - a;
    if (axis.length() < 1e-6f) return;
    Vector3 side, up;
    basis(axis.normalized(), upHint, side, up);
    // Both ends list their corners in the same turn, as addHull needs to join corner i to corner i
    // without twisting.
    auto ring = [&](Vector3 c, engine::Vector2 s, Vector3(&out)[4]) {
        const Vector3 x = side * (s.x * 0.5f), y = up * (s.y * 0.5f);
        out[0] = c - x - y;
        out[1] = c + x - y;
        out[2] = c + x + y;
        out[3] = c - x + y;
    };
    Vector3 ra[4], rb[4];
    ring(a, sa, ra);
    ring(b, sb, rb);
    addHull(m, ra, rb, colour);
}

void addTube(MeshData& m, Vector3 a, Vector3 b, float ra, float rb, int sides, Color colour) {
    const Vector3 axis = b - a;
    // Without a length there is no direction to build on, so nothing is added.
    if (axis.length() < 1e-6f) return;
    sides = std::max(3, sides);
    const Vector3 dir = axis.normalized();
    Vector3 side, up;
    basis(dir, Vector3::up(), side, up);
    auto around = [&](int i) {
        const float angle = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(sides);
        return side * std::cos(angle) + up * std::sin(angle);
    };
    for (int i = 0; i < sides; ++i) {
        // The bisector of the slice's two edges, square to the tube's axis whatever the two radii
        // are.
        const Vector3 d0 = around(i), d1 = around(i + 1), mid = (d0 + d1).normalized();
        addQuad(m, a + d0 * ra, a + d1 * ra, b + d1 * rb, b + d0 * rb, mid, colour);
        addTriangle(m, a, a + d0 * ra, a + d1 * ra, -dir, colour);
        addTriangle(m, b, b + d0 * rb, b + d1 * rb, dir, colour);
    }
}

void addLathe(MeshData& m, const Matrix4& at, const std::vector<engine::Vector2>& profile, int sides, Color colour) {
    sides = std::max(3, sides);
    // Written as k + 1 < size because size() - 1 would wrap round on an empty profile; fewer than
    // two points add nothing.
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const engine::Vector2 p = profile[k], q = profile[k + 1];
        for (int i = 0; i < sides; ++i) {
            const float a0 = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(sides);
            const float a1 = 2 * engine::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
            auto at0 = [&](engine::Vector2 v, float a) { return Vector3{v.x, std::cos(a) * v.y, std::sin(a) * v.y}; };
            const Vector3 c0 = at0(p, a0), c1 = at0(p, a1), c2 = at0(q, a1), c3 = at0(q, a0);
            Vector3 n = engine::cross(c2 - c0, c3 - c1);
            // Skips a quad without area, as between two equal points or two points on the axis.
            if (n.length() < 1e-9f) continue;
            n = n.normalized();
            // Outward is away from the axis, or for a flat (radial) band away from x = 0.
            const Vector3 mid = (c0 + c1 + c2 + c3) * 0.25f;
            Vector3 away = Vector3{0, mid.y, mid.z};
            // A band is flat when its radius changes more than its x. From (0.1, 0.3) to (0.1,
            // 0.2) it faces +x; from (-0.05, 0.3) to (0.05, 0.3) it faces away from the axis, as
            // does an even 45 degree bevel.
            if (std::abs(p.y - q.y) > std::abs(p.x - q.x)) away = Vector3{mid.x >= 0 ? 1.0f : -1.0f, 0, 0};
            if (engine::dot(n, away) < 0) n = -n;
            addQuad(m, at.transformPoint(c0), at.transformPoint(c1), at.transformPoint(c2), at.transformPoint(c3),
                    dirOf(at, n), colour);
        }
    }
}

void append(MeshData& m, const MeshData& part, const Matrix4& at) {
    // Taken before any vertex is added: with 24 vertices already there, the part's index 5 becomes
    // 29. `part` must not be `m` itself, as the loops read it while `m` grows.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        m.positions.push_back(at.transformPoint(part.positions[i]));
        // Missing normals, colours or uvs get a default, so that the arrays stay equally long.
        m.normals.push_back(i < part.normals.size() ? dirOf(at, part.normals[i]) : Vector3::up());
        m.colors.push_back(i < part.colors.size() ? part.colors[i] : Color::white());
        m.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : engine::Vector2{});
    }
    // The winding is copied as it stands, so `at` must not mirror.
    for (auto i : part.indices) m.indices.push_back(base + i);
}

void bounds(const MeshData& m, Vector3& mn, Vector3& mx) {
    mn = mx = Vector3::zero();
    if (m.positions.empty()) return;
    // Starts from a real point, not zero, which would pull the origin into the box.
    mn = mx = m.positions.front();
    for (auto p : m.positions) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
}

namespace {

// Two FNV-1a-style hashes (different offsets and multipliers) over the arrays' bytes and sizes.
using Key = std::pair<std::uint64_t, std::uint64_t>;

template <typename T>
void hashInto(Key& k, const std::vector<T>& v) {
    const std::size_t n = v.size();
    auto mix = [&k](const unsigned char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            k.first = (k.first ^ bytes[i]) * 0x100000001b3ULL;
            k.second = (k.second ^ bytes[i]) * 0x9e3779b97f4a7c15ULL;
        }
    };
    // The length goes in first, so that {1, 2}, {3} and {1}, {2, 3} give different keys.
    mix(reinterpret_cast<const unsigned char*>(&n), sizeof n);
    mix(reinterpret_cast<const unsigned char*>(v.data()), n * sizeof(T));
}

// An array added to MeshData must be hashed here too, or meshes differing only in it would be
// taken for one.
Key keyOf(const MeshData& m) {
    Key k{0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL};
    hashInto(k, m.positions);
    hashInto(k, m.normals);
    hashInto(k, m.uvs);
    hashInto(k, m.colors);
    hashInto(k, m.indices);
    return k;
}

}  // namespace

std::shared_ptr<engine::Mesh> shared(MeshData data, std::string name) {
    static std::mutex guard;
    // Weak pointers, so the table keeps no mesh alive.
    static std::map<Key, std::weak_ptr<engine::Mesh>> made;
    // Must come before `data` is moved from below. The name is not part of the key: a later caller
    // gets the first one's mesh under its first name.
    const Key key = keyOf(data);
    // Held until the new mesh is entered, so two threads with the same data cannot both make one.
    const std::lock_guard<std::mutex> lock(guard);
    if (auto found = made.find(key); found != made.end())
        if (auto mesh = found->second.lock()) return mesh;
    // Each miss clears out the entries whose meshes are gone, which keeps the table from growing
    // without end.
    std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
    auto mesh = engine::Mesh::make(std::move(data), std::move(name));
    made[key] = mesh;
    return mesh;
}

}  // namespace rovanta::mesh

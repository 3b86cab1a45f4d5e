/*
 * Generates triangle geometry as MeshData, and repairs, thins out and joins meshes that already
 * exist. Round shapes are described as a list of rings, which lathe() sweeps around an axis; the
 * box, the plane and the road strip place their vertices directly. Both routes add vertices first
 * and then faces through addQuad(), which winds each triangle to match an outward direction, often
 * the sum of its corner normals, so normals have to be right before faces are added. The remaining
 * functions take finished meshes and rely on the normals, uvs and colours being either as long as
 * the positions or treated as missing. Nothing is shared between calls.
 */
#include "engine/render/mesh_builders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>

namespace engine {

namespace {

// In our left-handed space a triangle (a, b, c) that is counter-clockwise seen from outside has
// cross(c - a, b - a) pointing outwards. Triangles are flipped to match the intended outside,
// which keeps every builder free of hand-ordered windings; slivers of no area are dropped.
void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outside) {
    Vector3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
    Vector3 n = cross(pc - pa, pb - pa);
    // The length of n is twice the triangle's area, so this drops areas below about 5e-8. The
    // vertices stay in the mesh, so index counts can't be predicted from the number of quads asked
    // for.
    if (n.sqrLength() < 1e-14f) return;
    // Swapping two corners reverses the winding. An `outside` at right angles to n gives 0 and
    // leaves the order as passed in.
    if (dot(n, outside) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Pushes to all four arrays together, so that one index is valid in each of them. The returned
// index is what the faces refer to.
std::uint32_t addVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv, Color c = Color::white()) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(c);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Quad a b c d around its edge; `outside` is the side it faces.
void addQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vector3 outside) {
    // Split along the diagonal a-c. Each half is wound and checked for area by itself, so a quad
    // with two corners in one place, as at the pole of a sphere, still yields its one real
    // triangle.
    addTriangle(m, a, b, c, outside);
    addTriangle(m, a, c, d, outside);
}

// A surface of revolution. Each ring is (radius, height along the axis) with its profile
// normal (radial part, axial part); rings repeat with different normals for hard edges.
struct Ring {
    // The normal need not have unit length, since lathe() normalizes it, but its direction
    // matters: it also decides which way the faces turn. `v` is the texture coordinate along the
    // profile.
    float radius, height, normalRadial, normalAxial;
    Color color = Color::white();
    float v = 0;
};

enum class Axis { X, Y };

// Vertices are laid out ring by ring, vertex k of ring i at i * (segments + 1) + k. The first and
// last vertex of a ring share a position but have u 0 and 1; with one vertex for both, the last
// segment would run the texture backwards from nearly 1 to 0.
MeshData lathe(const std::vector<Ring>& rings, int segments, Axis axis) {
    MeshData m;
    segments = std::max(3, segments);
    auto place = [axis](float radial1, float radial2, float along) {
        return axis == Axis::Y ? Vector3{radial1, along, radial2} : Vector3{along, radial1, radial2};
    };
    const int perRing = segments + 1;  // the seam is doubled for the uvs
    for (const Ring& r : rings) {
        for (int k = 0; k <= segments; ++k) {
            float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
            float c = std::cos(a), s = std::sin(a);
            Vector3 p = place(r.radius * c, r.radius * s, r.height);
            Vector3 n = place(r.normalRadial * c, r.normalRadial * s, r.normalAxial).normalized();
            addVertex(m, p, n, {static_cast<float>(k) / static_cast<float>(segments), r.v}, r.color);
        }
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        // Consecutive rings at the same place are a hard edge, not a surface.
        if (rings[i].radius == rings[i + 1].radius && rings[i].height == rings[i + 1].height) continue;
        for (int k = 0; k < segments; ++k) {
            auto a = static_cast<std::uint32_t>(i * perRing + k);
            auto b = a + 1;
            auto c = static_cast<std::uint32_t>((i + 1) * perRing + k + 1);
            auto d = c - 1;
            // The winding comes from the vertex normals, not from the order of the rings, so a
            // profile may run either way along the axis.
            Vector3 outside = m.normals[a] + m.normals[b] + m.normals[c] + m.normals[d];
            addQuad(m, a, b, c, d, outside);
        }
    }
    return m;
}

// Ring normals for a smooth profile: along each ring, perpendicular to the profile's tangent.
void smoothProfileNormals(std::vector<Ring>& rings, bool outwardIsPositiveRadial = true) {
    // Each tangent runs from the ring before to the ring after, or to the ring itself at the ends.
    // Only normals are written and only radius and height are read, so working in place is fine.
    // For a straight wall going up, (dr, dh) = (0, 1) gives the normal (1, 0), straight away from
    // the axis.
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const Ring& p = rings[i == 0 ? 0 : i - 1];
        const Ring& q = rings[i + 1 < rings.size() ? i + 1 : i];
        float dr = q.radius - p.radius, dh = q.height - p.height;
        // The tangent (dr, dh) turned a quarter: (dh, -dr) points away from the axis for a
        // profile running upwards.
        float nr = dh, na = -dr;
        if (!outwardIsPositiveRadial) nr = -nr, na = -na;
        float len = std::sqrt(nr * nr + na * na);
        // Neighbours in the same place have no tangent; the normal then falls back to (0, 1),
        // along the axis, instead of dividing by zero.
        rings[i].normalRadial = len > 0 ? nr / len : 0;
        rings[i].normalAxial = len > 0 ? na / len : 1;
    }
}

}  // namespace

// Each face gets four vertices of its own, 24 in all, because a corner shared by three faces could
// hold only one normal. The uvs are in units of size, so a texture keeps its scale on boxes of any
// shape: with size (2, 1, 4) the forward face runs 0..1 along up and 0..2 across.
MeshData buildBox(Vector3 size) {
    MeshData m;
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (Vector3 n : normals) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        // u must not be parallel to n, or this cross product is zero and the face collapses; that
        // is why the up and down faces use right instead of up.
        Vector3 v = cross(n, u);
        Vector3 centre = scale(n, h);
        Vector3 hu = scale(u, h), hv = scale(v, h);
        float su = std::fabs(dot(u, size)), sv = std::fabs(dot(v, size));
        auto base = static_cast<std::uint32_t>(m.positions.size());
        addVertex(m, centre - hu - hv, n, {0, 0});
        addVertex(m, centre + hu - hv, n, {su, 0});
        addVertex(m, centre + hu + hv, n, {su, sv});
        addVertex(m, centre - hu + hv, n, {0, sv});
        addQuad(m, base, base + 1, base + 2, base + 3, n);
    }
    return m;
}

// Centred on the origin at y = 0 and facing up only. The uvs run from 0 to uvRepeat, whatever the
// size.
MeshData buildPlane(float width, float depth, Vector2 uvRepeat) {
    MeshData m;
    float hx = width * 0.5f, hz = depth * 0.5f;
    Vector3 n = Vector3::up();
    addVertex(m, {-hx, 0, -hz}, n, {0, 0});
    addVertex(m, {hx, 0, -hz}, n, {uvRepeat.x, 0});
    addVertex(m, {hx, 0, hz}, n, {uvRepeat.x, uvRepeat.y});
    addVertex(m, {-hx, 0, hz}, n, {0, uvRepeat.y});
    addQuad(m, 0, 1, 2, 3, n);
    return m;
}

// Both rims appear twice, once with the cap's normal and once with the wall's, which keeps the
// edge sharp. Each cap has a single v, so it samples just one row of a texture.
MeshData buildCylinder(float radius, float height, int segments) {
    float h = height * 0.5f;
    std::vector<Ring> rings = {
        {0, -h, 0, -1, {}, 0},    {radius, -h, 0, -1, {}, 0}, {radius, -h, 1, 0, {}, 0},
        {radius, h, 1, 0, {}, 1}, {radius, h, 0, 1, {}, 1},   {0, h, 0, 1, {}, 1},
    };
    return lathe(rings, segments, Axis::Y);
}

MeshData buildWheel(float radius, float width, int segments) {
    const Color tyre{0.09f, 0.09f, 0.1f}, rim{0.62f, 0.63f, 0.66f}, hub{0.35f, 0.36f, 0.38f};
    float w = width * 0.5f;
    // At most 0.3 of the radius, the rounding starts no lower than 0.7 of it, outside the rim at
    // 0.62. At most 0.8 of w, it leaves some flat tread. Radius 0.3 and width 0.2 give w = 0.1,
    // shoulder = min(0.09, 0.08) = 0.08 and a tread 0.04 wide.
    float shoulder = std::min(radius * 0.3f, w * 0.8f);
    float rimR = radius * 0.62f, hubR = radius * 0.22f;
    std::vector<Ring> rings;
    // Side wall, shoulder, tread, shoulder, side wall, from the -X face to the +X face. The
    // profile's heights run along the axle.
    rings.push_back({0, -w * 0.7f, 0, -1, hub});
    rings.push_back({hubR, -w * 0.7f, 0, -1, hub});
    rings.push_back({hubR, -w * 0.7f, 0, -1, rim});
    rings.push_back({rimR, -w * 0.85f, 0, -1, rim});
    rings.push_back({rimR, -w * 0.85f, 0, -1, tyre});
    const int arc = 4;
    // A quarter circle from the side wall at (radius - shoulder, -w) to the tread at (radius, -w +
    // shoulder). Its normals are zero for now and are filled in below; the next loop mirrors it on
    // the other side.
    for (int i = 0; i <= arc; ++i) {
        float a = 0.5f * kPi * static_cast<float>(i) / arc;
        rings.push_back(
            {radius - shoulder + shoulder * std::sin(a), -w + shoulder - shoulder * std::cos(a), 0, 0, tyre});
    }
    for (int i = 0; i <= arc; ++i) {
        float a = 0.5f * kPi * static_cast<float>(i) / arc;
        rings.push_back(
            {radius - shoulder + shoulder * std::cos(a), w - shoulder + shoulder * std::sin(a), 0, 0, tyre});
    }
    rings.push_back({rimR, w * 0.85f, 0, 1, tyre});
    // Five rings come before the first arc, so adding or removing one there means changing
    // smoothFrom. smoothTo has to be taken before the far rim and hub are pushed.
    std::size_t smoothFrom = 5, smoothTo = rings.size();  // the tyre's rounded part
    {
        // The copy starts one ring early, at the tyre's inner edge, so the first arc ring has a
        // neighbour on both sides. Only rings 5 to 14 are copied back; the tyre's inner edges, 4
        // and 15, keep their normals along the axle.
        std::vector<Ring> tyreRings(rings.begin() + static_cast<long>(smoothFrom) - 1, rings.end());
        smoothProfileNormals(tyreRings);
        for (std::size_t i = smoothFrom; i + 1 < smoothTo; ++i) rings[i] = tyreRings[i - smoothFrom + 1];
    }
    rings.push_back({rimR, w * 0.85f, 0, 1, rim});
    rings.push_back({hubR, w * 0.7f, 0, 1, rim});
    rings.push_back({hubR, w * 0.7f, 0, 1, hub});
    rings.push_back({0, w * 0.7f, 0, 1, hub});
    for (std::size_t i = 0; i < rings.size(); ++i)
        rings[i].v = static_cast<float>(i) / static_cast<float>(rings.size() - 1);
    return lathe(rings, segments, Axis::X);
}

MeshData buildSphere(float radius, int slices, int stacks) {
    // With one stack both rings would be poles and there would be no surface between them.
    stacks = std::max(2, stacks);
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i) {
        float a = kPi * static_cast<float>(i) / static_cast<float>(stacks) - 0.5f * kPi;  // -90..90 degrees
        float c = std::cos(a), s = std::sin(a);
        rings.push_back({radius * c, radius * s, c, s, {}, static_cast<float>(i) / static_cast<float>(stacks)});
    }
    return lathe(rings, slices, Axis::Y);
}

MeshData buildCapsule(float radius, float height, int slices, int capStacks) {
    capStacks = std::max(1, capStacks);
    // `height` includes both caps, so `half` is half the straight part: radius 0.5 and height 2
    // give 0.5. A height below twice the radius is clamped to 0, which makes a sphere taller than
    // asked for.
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<Ring> rings;
    for (int i = 0; i <= capStacks; ++i) {
        float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(capStacks) - 0.5f * kPi;
        rings.push_back({radius * std::cos(a), -half + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
    for (int i = 0; i <= capStacks; ++i) {
        float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(capStacks);
        rings.push_back({radius * std::cos(a), half + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
    float total = 2 * (half + radius);
    // v follows height from 0 at the bottom to 1 at the top. In the example above the lower cap
    // ends at (-0.5 + 0.5 + 0.5) / 2 = 0.25.
    for (Ring& r : rings) r.v = total > 0 ? (r.height + half + radius) / total : 0;
    return lathe(rings, slices, Axis::Y);
}

// Sweeps the cross-section along the curve, x to the right and y up. Points listed from left to
// right make a surface that faces up; the reverse order faces down. Fewer than two points in
// either list give an empty mesh.
MeshData buildRoadStrip(const std::vector<Vector3>& curve, const std::vector<Vector2>& crossSection, float uvLength,
                        bool closed, Vector3 up) {
    MeshData m;
    const std::size_t n = curve.size();
    const std::size_t s = crossSection.size();
    if (n < 2 || s < 2) return m;

    // Across-section u by length, and each point's 2D normal (sideways, up) from its edges.
    std::vector<float> u(s, 0);
    for (std::size_t j = 1; j < s; ++j) u[j] = u[j - 1] + (crossSection[j] - crossSection[j - 1]).length();
    float width = u[s - 1] > 0 ? u[s - 1] : 1;
    std::vector<Vector2> sectionNormal(s);
    for (std::size_t j = 0; j < s; ++j) {
        Vector2 e{0, 0};
        auto edgeNormal = [&](std::size_t a, std::size_t b) {
            Vector2 d = crossSection[b] - crossSection[a];
            return d.length() > 0 ? Vector2{-d.y, d.x} / d.length() : Vector2{0, 0};
        };
        // A point listed twice marks a crease, and each twin takes the normal of the edge on its
        // own side. For (0,0), (1,0), (1,0), (1,-1) the twins get (0,1) and (1,0); a single point
        // would get their blend.
        bool hardBefore = j > 0 && crossSection[j - 1] == crossSection[j];
        bool hardAfter = j + 1 < s && crossSection[j + 1] == crossSection[j];
        if (j > 0 && !hardBefore) e = e + edgeNormal(j - 1, j);
        if (j + 1 < s && !hardAfter) e = e + edgeNormal(j, j + 1);
        sectionNormal[j] = e.length() > 0 ? e / e.length() : Vector2{0, 1};
    }

    // A closed strip repeats its first row at the end, so v can go on growing instead of dropping
    // back to 0 across the last stretch. The texture meets itself there without a jump when the
    // loop's length is a multiple of uvLength.
    const std::size_t rows = closed ? n + 1 : n;
    float along = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const Vector3 c = curve[i % n];
        if (i > 0) along += distance(curve[(i - 1) % n], c);
        // Tangent from the neighbours (one-sided at open ends).
        Vector3 prev = (closed || i > 0) ? curve[(i + n - 1) % n] : c;
        Vector3 next = (closed || i + 1 < n) ? curve[(i + 1) % n] : c;
        Vector3 forward = (next - prev).normalized();
        // `up` only sets the heading of the sideways axis, which stays at right angles to it.
        // localUp is worked out again from forward, so on a slope the section tilts with the road.
        // A curve running parallel to `up` has no sideways direction.
        Vector3 right = cross(up, forward).normalized();
        Vector3 localUp = cross(forward, right).normalized();
        for (std::size_t j = 0; j < s; ++j) {
            Vector3 p = c + right * crossSection[j].x + localUp * crossSection[j].y;
            Vector3 nn = (right * sectionNormal[j].x + localUp * sectionNormal[j].y).normalized();
            addVertex(m, p, nn, {u[j] / width, along / uvLength});
        }
    }
    for (std::size_t i = 0; i + 1 < rows; ++i) {
        for (std::size_t j = 0; j + 1 < s; ++j) {
            // The gap between the twins of a crease has no width, so it gets no faces.
            if (crossSection[j] == crossSection[j + 1]) continue;
            auto a = static_cast<std::uint32_t>(i * s + j);
            auto b = a + 1;
            auto d = static_cast<std::uint32_t>((i + 1) * s + j);
            auto c = d + 1;
            addQuad(m, a, b, c, d, m.normals[a] + m.normals[b] + m.normals[c] + m.normals[d]);
        }
    }
    return m;
}

// An array of the wrong length is rebuilt whole, not padded; one of the right length is left
// untouched.
void completeMesh(MeshData& m) {
    const std::size_t n = m.positions.size();
    if (m.normals.size() != n) {
        m.normals.assign(n, Vector3::zero());
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            // Left unnormalized, so larger triangles count for more in the sum. The operand order
            // matches addTriangle(), which makes the results point outwards for its winding.
            // Vertices at one position but with different indices are not blended.
            Vector3 fn = cross(m.positions[c] - m.positions[a], m.positions[b] - m.positions[a]);
            m.normals[a] += fn;
            m.normals[b] += fn;
            m.normals[c] += fn;
        }
        // Vertices that no triangle uses, or whose triangles cancel out, get up rather than a zero
        // normal.
        for (auto& v : m.normals) v = v.sqrLength() > 0 ? v.normalized() : Vector3::up();
    }
    if (m.uvs.size() != n) m.uvs.assign(n, Vector2{0, 0});
    if (m.colors.size() != n) m.colors.assign(n, Color::white());
}

// Merges the vertices that fall in the same grid cell and face roughly the same way, then rebuilds
// the triangles from what is left. A cell of 0 or less returns an unchanged copy. Indices must be
// in range, as they are looked up directly.
MeshData simplifiedMesh(const MeshData& m, float cell) {
    if (cell <= 0) return m;
    struct Key {
        long x, y, z;
        int facing;
        bool operator<(const Key& o) const { return std::tie(x, y, z, facing) < std::tie(o.x, o.y, o.z, o.facing); }
    };
    // Sorts a normal into one of six directions by its largest component. Without this the top and
    // the side of a box would merge at their shared edge and the edge would be shaded round.
    auto facingOf = [](Vector3 n) {
        const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        if (ax >= ay && ax >= az) return n.x < 0 ? 0 : 1;
        if (ay >= az) return n.y < 0 ? 2 : 3;
        return n.z < 0 ? 4 : 5;
    };
    const bool normals = m.normals.size() == m.positions.size(), uvs = m.uvs.size() == m.positions.size(),
               colors = m.colors.size() == m.positions.size();
    std::map<Key, std::uint32_t> merged;
    std::vector<std::uint32_t> to(m.positions.size());
    std::vector<float> weight;
    MeshData out;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const Vector3 p = m.positions[i];
        // floor() rather than a plain cast, which rounds towards zero and would make the cells
        // around 0 twice as wide: with cell 0.5, x = -0.2 falls in cell -1 and x = 0.2 in cell 0.
        const Key key{static_cast<long>(std::floor(p.x / cell)), static_cast<long>(std::floor(p.y / cell)),
                      static_cast<long>(std::floor(p.z / cell)), normals ? facingOf(m.normals[i]) : 0};
        auto [at, fresh] = merged.try_emplace(key, static_cast<std::uint32_t>(out.positions.size()));
        to[i] = at->second;
        if (fresh) {
            out.positions.push_back(p);
            if (normals) out.normals.push_back(m.normals[i]);
            if (uvs) out.uvs.push_back(m.uvs[i]);
            if (colors) out.colors.push_back(m.colors[i]);
            weight.push_back(1);
            continue;
        }
        // Running means of what merges.
        const std::uint32_t v = at->second;
        // The n-th vertex to merge moves the mean by 1/n of its distance. For x = 0, 1, 2 the mean
        // goes 0, 0.5, then 0.5 + 1.5 / 3 = 1. Normals are just summed and normalized after the
        // loop. The uv stays that of the first vertex, since averaging 0 and 1 at a seam would
        // give 0.5.
        const float k = 1 / ++weight[v];
        out.positions[v] += (p - out.positions[v]) * k;
        if (normals) out.normals[v] += m.normals[i];
        if (colors) out.colors[v] = lerp(out.colors[v], m.colors[i], k);
    }
    for (Vector3& n : out.normals) n = n.normalized();
    std::set<std::array<std::uint32_t, 3>> kept;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        std::array<std::uint32_t, 3> tri{to[m.indices[t]], to[m.indices[t + 1]], to[m.indices[t + 2]]};
        // Two corners merged into one, so the triangle has shrunk to a line or a point.
        if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) continue;
        // Nor is one that merging turned over.
        const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
        const Vector3 na = out.positions[tri[0]], nb = out.positions[tri[1]], nc = out.positions[tri[2]];
        // Compares the facing before and after merging. Zero counts as turned over too, which also
        // drops triangles flattened to no area.
        if (dot(cross(c - a, b - a), cross(nc - na, nb - na)) <= 0) continue;
        // The same triangle twice (from either side it was wound) is drawn once.
        std::array<std::uint32_t, 3> sorted = tri;
        // Sorting serves only the lookup; the triangle is stored from `tri`, in its own winding,
        // and the first one found is the one kept. Vertices left without triangles remain in the
        // result.
        std::sort(sorted.begin(), sorted.end());
        if (!kept.insert(sorted).second) continue;
        out.indices.insert(out.indices.end(), tri.begin(), tri.end());
    }
    return out;
}

// b is appended as it is, so its positions must already be in a's space. Completing both meshes
// first makes the four arrays equally long, so one offset fits them all. Working from a copy
// leaves b unchanged and also allows a mesh to be appended to itself.
void appendMesh(MeshData& a, const MeshData& b) {
    completeMesh(a);
    MeshData c = b;
    completeMesh(c);
    // Taken before the positions grow: with 4 vertices in a, index 2 of b becomes 6.
    auto base = static_cast<std::uint32_t>(a.positions.size());
    a.positions.insert(a.positions.end(), c.positions.begin(), c.positions.end());
    a.normals.insert(a.normals.end(), c.normals.begin(), c.normals.end());
    a.uvs.insert(a.uvs.end(), c.uvs.begin(), c.uvs.end());
    a.colors.insert(a.colors.end(), c.colors.begin(), c.colors.end());
    for (std::uint32_t i : c.indices) a.indices.push_back(base + i);
}

}  // namespace engine

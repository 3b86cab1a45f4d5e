#include "content/mesh_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    m.uvs.push_back({p.x * 0.25f, p.z * 0.25f});
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// The engine's coordinates are left-handed, so with the ordinary cross product a triangle that
// runs counter-clockwise seen from outside has cross(b - a, c - a) pointing inwards.
bool facesOut(Vector3 a, Vector3 b, Vector3 c, Vector3 normal) { return engine::dot(engine::cross(b - a, c - a), normal) <= 0; }

Vector3 dirOf(const Matrix4& at, Vector3 v) { return at.transformVector(v).normalized(); }

}  // namespace

void addTriangle(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 normal, Color colour) {
    if (!facesOut(a, b, c, normal)) std::swap(b, c);
    const auto i = push(m, a, normal, colour), j = push(m, b, normal, colour), k = push(m, c, normal, colour);
    m.indices.insert(m.indices.end(), {i, j, k});
}

void addQuad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color colour) {
    if (!facesOut(a, b, c, normal)) std::swap(b, d);
    const auto i = push(m, a, normal, colour), j = push(m, b, normal, colour), k = push(m, c, normal, colour),
               l = push(m, d, normal, colour);
    m.indices.insert(m.indices.end(), {i, j, k, i, k, l});
}

void addBox(MeshData& m, const Matrix4& at, Vector3 size, Color colour) {
    const Vector3 h = size * 0.5f;
    auto P = [&](float x, float y, float z) { return at.transformPoint({x * h.x, y * h.y, z * h.z}); };
    // +x, -x, +y, -y, +z, -z faces
    addQuad(m, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), dirOf(at, {1, 0, 0}), colour);
    addQuad(m, P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), dirOf(at, {-1, 0, 0}), colour);
    addQuad(m, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), dirOf(at, {0, 1, 0}), colour);
    addQuad(m, P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), dirOf(at, {0, -1, 0}), colour);
    addQuad(m, P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), dirOf(at, {0, 0, 1}), colour);
    addQuad(m, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), dirOf(at, {0, 0, -1}), colour);
}

void addCylinder(MeshData& m, const Matrix4& at, float radius, float height, int sides, Color colour) {
    sides = std::max(3, sides);
    const float h = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * engine::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 r0{std::cos(a0) * radius, 0, std::sin(a0) * radius}, r1{std::cos(a1) * radius, 0, std::sin(a1) * radius};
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
    addCylinder(m, onX, radius * 0.55f, width * 1.08f, sides, hub);
}

void addCone(MeshData& m, const Matrix4& at, float radius, float height, int sides, Color colour) {
    sides = std::max(3, sides);
    const Vector3 apex = at.transformPoint({0, height, 0});
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * engine::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 r0{std::cos(a0) * radius, 0, std::sin(a0) * radius}, r1{std::cos(a1) * radius, 0, std::sin(a1) * radius};
        const float am = (a0 + a1) * 0.5f;
        const float slope = radius / std::max(height, 1e-3f);
        addTriangle(m, at.transformPoint(r0), at.transformPoint(r1), apex,
                    dirOf(at, Vector3{std::cos(am), slope, std::sin(am)}.normalized()), colour);
        addTriangle(m, at.transformPoint({0, 0, 0}), at.transformPoint(r0), at.transformPoint(r1), dirOf(at, {0, -1, 0}),
                    colour);
    }
}

void append(MeshData& m, const MeshData& part, const Matrix4& at) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        m.positions.push_back(at.transformPoint(part.positions[i]));
        m.normals.push_back(i < part.normals.size() ? dirOf(at, part.normals[i]) : Vector3::up());
        m.colors.push_back(i < part.colors.size() ? part.colors[i] : Color::white());
        m.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : engine::Vector2{});
    }
    for (auto i : part.indices) m.indices.push_back(base + i);
}

void bounds(const MeshData& m, Vector3& mn, Vector3& mx) {
    mn = mx = Vector3::zero();
    if (m.positions.empty()) return;
    mn = mx = m.positions.front();
    for (auto p : m.positions) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
}

}  // namespace rovanta::mesh

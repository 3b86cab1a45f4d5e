#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/core/log.h"
#include "engine/physics/internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Bullet keeps pointers into the vertex and index arrays: they live as long as the shape.
struct MeshCollider::MeshImpl {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<int> indices;
    std::vector<float> scaled;  // positions in world scale, what Bullet sees
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btTriangleInfoMap> edges;
    Vector3 scale = Vector3::one();
};

MeshCollider::MeshCollider() : mesh_(std::make_unique<MeshImpl>()) {}
MeshCollider::~MeshCollider() {
    // The shape points into mesh_, which goes before the base class lets go of the shape.
    if (impl().world) impl().world->remove(*this);
    impl().shape.reset();
}

void MeshCollider::setMesh(const MeshData& mesh) {
    mesh_->positions = mesh.positions;
    mesh_->normals = mesh.normals.size() == mesh.positions.size() ? mesh.normals : std::vector<Vector3>{};
    mesh_->indices.clear();
    const std::size_t count = mesh.positions.size();
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        // Triangles pointing outside the vertex list are dropped rather than read out of range.
        if (mesh.indices[t] >= count || mesh.indices[t + 1] >= count || mesh.indices[t + 2] >= count) continue;
        for (int k = 0; k < 3; ++k) mesh_->indices.push_back(static_cast<int>(mesh.indices[t + k]));
    }
    if (mesh_->indices.size() != mesh.indices.size() / 3 * 3) log("MeshCollider: dropped triangles with bad indices");
    shapeChanged();
}

std::size_t MeshCollider::triangleCount() const { return mesh_->indices.size() / 3; }

btCollisionShape* MeshCollider::createShape(Vector3 worldScale) {
    MeshImpl& m = *mesh_;
    if (m.indices.empty()) {
        // Nothing to collide with; an empty compound keeps the bookkeeping uniform.
        return new btCompoundShape();
    }
    m.scale = worldScale;
    m.scaled.resize(m.positions.size() * 3);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        Vector3 p = scale(m.positions[i], worldScale);
        m.scaled[3 * i] = p.x;
        m.scaled[3 * i + 1] = p.y;
        m.scaled[3 * i + 2] = p.z;
    }
    m.array = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(m.indices.size() / 3), m.indices.data(),
                                                           3 * static_cast<int>(sizeof(int)),
                                                           static_cast<int>(m.positions.size()), m.scaled.data(),
                                                           3 * static_cast<int>(sizeof(float)));
    auto* shape = new btBvhTriangleMeshShape(m.array.get(), true);
    m.edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(shape, m.edges.get());
    return shape;
}

Vector3 MeshCollider::smoothNormal(int triangle, Vector3 worldPoint, Vector3 fallback) const {
    const MeshImpl& m = *mesh_;
    if (m.normals.empty() || triangle < 0 || static_cast<std::size_t>(triangle) * 3 + 2 >= m.indices.size()) return fallback;
    // Barycentric weights of the point in the triangle, in the object's frame.
    Pose inv = poseIn(object(), Vector3::zero(), nullptr);
    Vector3 local = inv.rotation.inverse() * (worldPoint - inv.position);
    int i0 = m.indices[3 * triangle], i1 = m.indices[3 * triangle + 1], i2 = m.indices[3 * triangle + 2];
    Vector3 a = scale(m.positions[i0], m.scale), b = scale(m.positions[i1], m.scale), c = scale(m.positions[i2], m.scale);
    Vector3 v0 = b - a, v1 = c - a, v2 = local - a;
    float d00 = dot(v0, v0), d01 = dot(v0, v1), d11 = dot(v1, v1), d20 = dot(v2, v0), d21 = dot(v2, v1);
    float den = d00 * d11 - d01 * d01;
    if (std::fabs(den) < 1e-12f) return fallback;
    float v = clamp01((d11 * d20 - d01 * d21) / den);
    float w = clamp01((d00 * d21 - d01 * d20) / den);
    float u = std::max(0.0f, 1 - v - w);
    Vector3 n = (m.normals[i0] * u + m.normals[i1] * v + m.normals[i2] * w).normalized();
    if (n.sqrLength() < 0.5f) return fallback;
    n = (inv.rotation * n).normalized();
    // Keep it on the side of the face the ray came from.
    return dot(n, fallback) < 0 ? -n : n;
}

}  // namespace engine

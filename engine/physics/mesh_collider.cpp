#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <functional>
#include <future>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

// A built Bullet shape and the arrays it points into: they live as long as the shape.
struct BuiltShape {
    Vector3 scale;
    std::vector<float> scaled;  // positions in world scale, what Bullet sees
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btTriangleInfoMap> edges;
    std::unique_ptr<btCollisionShape> shape;
};

struct MeshCollider::MeshImpl {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<int> indices;        // the shape points into these
    std::function<MeshData()> make;  // the mesh still to be made, on the first enable
    BuiltShape built;                // the shape handed to the world
    Vector3 scale = Vector3::one();
    int builds = 0;
    // A mesh set whose shape has not started building: a collider that never joins the world
    // (a track never shown) builds no triangle tree.
    bool unbuilt = false;
    // The shape of the last mesh set, building on a worker thread from the moment the collider
    // is enabled, for the scale the object had then: a track's triangle tree takes a tenth of a
    // second, and the world takes it at the next step. Last, so that it is waited for before the
    // arrays it reads go.
    std::future<BuiltShape> pending;
};

namespace {

// Reads positions and indices only: safe on a worker while the main thread reads them too.
BuiltShape buildShape(const std::vector<Vector3>& positions, std::vector<int>& indices, Vector3 worldScale) {
    BuiltShape b;
    b.scale = worldScale;
    if (indices.empty()) {
        // Nothing to collide with; an empty compound keeps the bookkeeping uniform.
        b.shape = std::make_unique<btCompoundShape>();
        return b;
    }
    b.scaled.resize(positions.size() * 3);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vector3 p = scale(positions[i], worldScale);
        b.scaled[3 * i] = p.x;
        b.scaled[3 * i + 1] = p.y;
        b.scaled[3 * i + 2] = p.z;
    }
    b.array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(positions.size()), b.scaled.data(), 3 * static_cast<int>(sizeof(float)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(b.array.get(), true);
    b.edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(shape.get(), b.edges.get());
    b.shape = std::move(shape);
    return b;
}

}  // namespace

void MeshCollider::startBuilding() {
    MeshImpl& m = *mesh_;
    m.unbuilt = false;
    m.pending =
        std::async(std::launch::async, buildShape, std::cref(m.positions), std::ref(m.indices), object().lossyScale());
}

MeshCollider::MeshCollider() : mesh_(std::make_unique<MeshImpl>()) {}
MeshCollider::~MeshCollider() {
    // The shape points into mesh_, which goes before the base class lets go of the shape.
    if (impl(*this).world) impl(*this).world->remove(*this);
    impl(*this).shape.reset();
}

void MeshCollider::setMesh(const MeshData& mesh) {
    MeshImpl& m = *mesh_;
    if (m.pending.valid()) m.pending.wait();  // it reads the arrays replaced here
    m.make = {};
    m.positions = mesh.positions;
    m.normals = mesh.normals.size() == mesh.positions.size() ? mesh.normals : std::vector<Vector3>{};
    m.indices.clear();
    const std::size_t count = mesh.positions.size();
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        // Triangles pointing outside the vertex list are dropped rather than read out of range.
        if (mesh.indices[t] >= count || mesh.indices[t + 1] >= count || mesh.indices[t + 2] >= count) continue;
        for (int k = 0; k < 3; ++k) m.indices.push_back(static_cast<int>(mesh.indices[t + k]));
    }
    if (m.indices.size() != mesh.indices.size() / 3 * 3) log("MeshCollider: dropped triangles with bad indices");
    m.unbuilt = true;
    if (isActiveAndEnabled()) startBuilding();
    shapeChanged();
}

void MeshCollider::setMesh(std::function<MeshData()> make) {
    mesh_->make = std::move(make);
    if (isActiveAndEnabled()) setMesh(std::exchange(mesh_->make, {})());
}

void MeshCollider::onEnable() {
    if (auto make = std::exchange(mesh_->make, {})) setMesh(make());
    if (mesh_->unbuilt) startBuilding();
    Collider::onEnable();
}

std::size_t MeshCollider::triangleCount() const { return mesh_->indices.size() / 3; }
int MeshCollider::shapeBuilds() const { return mesh_->builds; }

btCollisionShape* MeshCollider::createShape(Vector3 worldScale) {
    MeshImpl& m = *mesh_;
    m.unbuilt = false;
    BuiltShape next = m.pending.valid() ? m.pending.get() : BuiltShape{};
    if (!next.shape || next.scale != worldScale) next = buildShape(m.positions, m.indices, worldScale);
    ++m.builds;
    m.scale = worldScale;
    btCollisionShape* shape = next.shape.release();
    std::swap(m.built, next);  // the world has let go of the old shape; its arrays go
    return shape;
}

Vector3 MeshCollider::smoothNormal(int triangle, Vector3 worldPoint, Vector3 fallback) const {
    const MeshImpl& m = *mesh_;
    if (m.normals.empty() || triangle < 0 || static_cast<std::size_t>(triangle) * 3 + 2 >= m.indices.size())
        return fallback;
    // Barycentric weights of the point in the triangle, in the object's frame.
    Pose inv = poseIn(object(), Vector3::zero(), nullptr);
    Vector3 local = inv.rotation.inverse() * (worldPoint - inv.position);
    int i0 = m.indices[3 * triangle], i1 = m.indices[3 * triangle + 1], i2 = m.indices[3 * triangle + 2];
    Vector3 a = scale(m.positions[i0], m.scale), b = scale(m.positions[i1], m.scale),
            c = scale(m.positions[i2], m.scale);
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

// A static triangle mesh (the track). Contacts on the seams between triangles are smoothed so
// bodies and wheels do not bump over internal edges; ray hits report the interpolated vertex
// normal when the mesh has normals.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/mesh_data.h"
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Copies positions, indices and normals; the shape starts building on a worker thread once
    // the collider is enabled (at once if it is), and the world takes it at the next physics
    // step (waiting for it if need be). Disabling and enabling again puts the same shape back.
    void setMesh(const MeshData& mesh);
    // The mesh made when the collider is first enabled, and set then: a collider that never
    // joins the world (a track never shown) holds no copy of it. Until then it has no triangles.
    void setMesh(std::function<MeshData()> make);
    std::size_t triangleCount() const;
    // How many shapes the world has taken from this collider (each a tree over its triangles).
    int shapeBuilds() const;

    btCollisionShape* createShape(Vector3 worldScale) override;
    bool staticOnly() const override { return true; }
    void onEnable() override;
    // Normal at a point of a triangle (world space), from the vertex normals when there are
    // any; `fallback` otherwise.
    Vector3 smoothNormal(int triangle, Vector3 worldPoint, Vector3 fallback) const;

private:
    void startBuilding();

    struct MeshImpl;
    std::unique_ptr<MeshImpl> mesh_;
};

}  // namespace engine

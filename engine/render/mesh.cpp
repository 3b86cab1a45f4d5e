/*
 * Caches a mesh's bounds by version number, and lets a backend free the CPU copy while the bounds
 * and triangle count stay available.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Mesh> Mesh::make(MeshData data, std::string name) {
    return std::make_shared<Mesh>(std::move(data), std::move(name));
}

MeshData& Mesh::edit() {
    ++version_;
    released_ = false;
    return data_;
}

const Bounds& Mesh::bounds() const {
    if (boundsVersion_ == version_) return bounds_;
    boundsVersion_ = version_;
    if (data_.positions.empty()) {
        bounds_ = {};
        return bounds_;
    }
    Bounds b{data_.positions[0], data_.positions[0]};
    for (const Vector3& p : data_.positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    bounds_ = b;
    return bounds_;
}

void Mesh::taken() const {
    if (!drawnOnly_ || released_) return;
    // Must run before data_ is emptied: it caches the box under the current version, so later
    // calls return that and not empty bounds.
    bounds();  // kept
    releasedTriangles_ = data_.triangleCount();
    released_ = true;
    data_ = MeshData{};
}

}  // namespace engine

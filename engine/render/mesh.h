// A mesh: triangle geometry the renderer draws, shared by pointer between MeshRenderers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/mesh_data.h"

namespace engine {

struct Bounds {
    Vector3 min;
    Vector3 max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
};

class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    static std::shared_ptr<Mesh> make(MeshData data, std::string name = {});

    const std::string& name() const { return name_; }
    const MeshData& data() const { return data_; }
    // For changing the geometry in place; the renderer uploads it again.
    MeshData& edit();
    std::uint64_t version() const { return version_; }
    const Bounds& bounds() const;

    // Use make(): the renderer keeps weak references to meshes.
    Mesh(MeshData data, std::string name) : name_(std::move(name)), data_(std::move(data)) {}

private:
    std::string name_;
    MeshData data_;
    std::uint64_t version_ = 1;
    mutable Bounds bounds_;
    mutable std::uint64_t boundsVersion_ = 0;
};

}  // namespace engine

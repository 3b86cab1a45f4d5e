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
    // Empty once a drawing backend has taken it (see setDrawnOnly).
    const MeshData& data() const { return data_; }
    // For changing the geometry in place; the renderer uploads it again.
    MeshData& edit();
    std::uint64_t version() const { return version_; }
    const Bounds& bounds() const;
    std::size_t triangleCount() const { return released_ ? releasedTriangles_ : data_.triangleCount(); }

    // A drawing backend that has copied a mesh frees the CPU copy (nothing reads the geometry
    // back once it is drawn); its bounds and triangle count stay. Such a mesh is drawn by the
    // backend that took it; a headless run never takes it and keeps it whole. A mesh whose
    // geometry is read back after it was drawn (merged into a batch, say) is kept with
    // setDrawnOnly(false).
    void setDrawnOnly(bool drawnOnly) { drawnOnly_ = drawnOnly; }
    bool drawnOnly() const { return drawnOnly_; }
    // Called by a backend once it holds its own copy of the geometry.
    void taken() const;
    // Whether the CPU copy is gone (taken by a backend).
    bool released() const { return released_; }

    // Use make(): the renderer keeps weak references to meshes.
    Mesh(MeshData data, std::string name) : name_(std::move(name)), data_(std::move(data)) {}

private:
    std::string name_;
    mutable MeshData data_;  // freed by taken() for a mesh that is only drawn
    std::uint64_t version_ = 1;
    bool drawnOnly_ = true;
    mutable bool released_ = false;
    mutable std::size_t releasedTriangles_ = 0;
    mutable Bounds bounds_;
    mutable std::uint64_t boundsVersion_ = 0;
};

}  // namespace engine

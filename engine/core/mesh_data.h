// Plain triangle geometry shared by the renderer (meshes) and physics (static mesh colliders).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;        // one per position, or empty
    std::vector<Vector2> uvs;            // one per position, or empty
    std::vector<Color> colors;           // one per position, or empty (white)
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace engine

// Draws a mesh with a material at its object's transform.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh_, std::shared_ptr<Material> material_, bool castShadow_ = false)
        : mesh(std::move(mesh_)), material(std::move(material_)), castShadow(castShadow_) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadow = false;  // a shadow on the ground below (vehicles, riders)
    // Level of detail for an opaque mesh: farther than farDistance from a camera (to the middle
    // of the mesh's bounds), farMesh is drawn in its place when there is one.
    std::shared_ptr<Mesh> farMesh;
    float farDistance = 0;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine

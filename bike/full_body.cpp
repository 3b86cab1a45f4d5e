/*
 * Passes one component's enabled state on to the mesh renderers of a list of limbs.
 */
#include "bike/full_body.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace rovanta {

void FullBody::setLimbs(std::vector<engine::ObjectRef> limbs) {
    limbs_ = std::move(limbs);
    // Limbs may arrive after onEnable or onDisable has run, so they take the current state at
    // once.
    draw(isActiveAndEnabled());
}

void FullBody::draw(bool on) {
    for (const engine::ObjectRef& limb : limbs_) {
        auto* mesh = limb ? limb->getComponent<engine::MeshRenderer>() : nullptr;
        if (mesh) mesh->setEnabled(on);
    }
}

}  // namespace rovanta

/*
 * Keeps the renderer's registry in step with this component, listing it while enabled; without a
 * Renderer system nothing happens.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

void MeshRenderer::onEnable() {
    if (auto* r = engine().system<Renderer>()) r->registry().add(this);
}

void MeshRenderer::onDisable() {
    if (auto* r = engine().system<Renderer>()) r->registry().remove(this);
}

}  // namespace engine

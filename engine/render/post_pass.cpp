/*
 * Keeps the renderer's registry in step with the pass: added when enabled, removed when disabled.
 */
#include "engine/render/post_pass.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

void PostPass::onEnable() {
    if (auto* r = engine().system<Renderer>()) r->registry().add(this);
}

void PostPass::onDisable() {
    if (auto* r = engine().system<Renderer>()) r->registry().remove(this);
}

}  // namespace engine

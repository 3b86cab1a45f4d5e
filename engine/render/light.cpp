/*
 * Keeps the renderer's registry in step with which lights are enabled; without a Renderer system
 * neither call does anything.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

void Light::onEnable() {
    if (auto* r = engine().system<Renderer>()) r->registry().add(this);
}

void Light::onDisable() {
    if (auto* r = engine().system<Renderer>()) r->registry().remove(this);
}

}  // namespace engine

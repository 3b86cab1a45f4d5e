/*
 * Reparents the HUD between a paired enable and disable, with before_ carrying the old parent
 * across; a HUD that had none goes back to the scene's root.
 */
#include "vr/hud_carrier.h"

#include "engine/core/scene_object.h"

namespace rovanta {

void HudCarrier::onEnable() {
    engine::SceneObject* carried = hud.get();
    if (!carried) return;
    before_ = carried->parent();
    carried->setParent(&object(), false);
}

void HudCarrier::onDisable() {
    engine::SceneObject* carried = hud.get();
    if (carried && carried->parent() == &object()) carried->setParent(before_.get(), false);
    before_ = {};
}

}  // namespace rovanta

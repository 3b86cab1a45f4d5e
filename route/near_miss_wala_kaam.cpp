/*
 * Follows the target bike every frame and messages it when a collider tagged "janta" enters;
 * without a target, both methods do nothing.
 */
#include "route/near_miss_wala_kaam.h"

#include "content/messages.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace rovanta {

void nearMissWalaKaam::onFrame() {
    if (engine::SceneObject* t = target.get())
        object().setPositionAndRotation(t->position() + engine::Vector3::up(), t->rotation());
}

void nearMissWalaKaam::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject* t = target.get();
    if (t && other.object().compareTag("janta")) t->send(msg::nearBonus);
}

}  // namespace rovanta

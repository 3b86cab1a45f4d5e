/*
 * Places the object at the stored track's start pose when enabled, then lifts and turns it a
 * little each frame, scaled by the frame time.
 */
#include "frontend/ghoomo.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "game/stored_keys.h"

namespace rovanta {

using engine::Quaternion;
using engine::Vector3;

void ghoomo::onEnable() {
    auto* store = engine().system<engine::Store>();
    // The track indexes three-entry arrays, so a stored 5 becomes 2 and a missing store gives 0.
    trak = std::clamp(store ? keys::read(*store, keys::trackk) : 0, 0, 2);
    const auto t = static_cast<std::size_t>(trak);
    object().setPositionAndRotation(oPos[t], Quaternion::euler(oRot[t]));
    target = targets[t];
}

void ghoomo::onFrame() {
    const float dt = engine().time().deltaTime;
    object().translate(Vector3::up() * (dt / 10));
    engine::SceneObject* centre = target.get();
    if (!centre) return;
    // About the world's down axis: seen from above, the view goes round anticlockwise.
    const Quaternion turn = Quaternion::angleAxis(8 * dt, Vector3{0, -1, 0});
    // Position and rotation take the same turn about the centre; turning only one would swing the
    // centre across the view.
    const Vector3 c = centre->position();
    object().setPositionAndRotation(c + turn * (object().position() - c), turn * object().rotation());
}

}  // namespace rovanta

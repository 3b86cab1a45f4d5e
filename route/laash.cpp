/*
 * Picks the camera once, on creation, using the key's fallback when there is no store. The unused
 * camera goes off first, so this switch never has both on.
 */
#include "route/laash.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "game/stored_keys.h"

namespace rovanta {

void laash::onCreate() {
    auto* store = engine().system<engine::Store>();
    const bool vr = (store ? keys::read(*store, keys::vMode) : keys::vMode.fallback) != 0;
    if (engine::SceneObject* off = (vr ? saadaCam : vrCam).get()) off->setActive(false);
    if (engine::SceneObject* on = (vr ? vrCam : saadaCam).get()) on->setActive(true);
}

}  // namespace rovanta

// Ad networks and the consent step answer on their own threads; the game's state is the main
// thread's. This hands such an answer to the main thread, where it runs at the next frame on
// the component of type C on `object`, when both are still there.
#pragma once

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_object.h"

namespace rovanta {

template <typename C, typename Call>
void onMainThread(engine::Engine& engine, engine::ObjectRef object, Call&& call) {
    // Only the handle is copied here, on the caller's thread; it is read on the main thread.
    engine.mainThreadCalls().push([object, call = std::forward<Call>(call)]() mutable {
        engine::SceneObject* o = object.get();
        if (C* c = o ? o->getComponent<C>() : nullptr) call(*c);
    });
}

}  // namespace rovanta

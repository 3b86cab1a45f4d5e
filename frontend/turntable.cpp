#include "frontend/turntable.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace rovanta {

// Real time: the menu may stand with the game's clock stopped.
void Turntable::onFrame() {
    const float step = degreesPerSecond * engine().time().realDeltaTime;
    object().setLocalRotation(object().localRotation() * engine::Quaternion::euler(0, step, 0));
}

}  // namespace rovanta

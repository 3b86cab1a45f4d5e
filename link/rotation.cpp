/*
 * Scaling by the frame time keeps the spin's rate independent of the frame rate.
 */
#include "link/rotation.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace rovanta {

void Rotation::onFrame() { object().rotate(sp_ * engine().time().deltaTime); }

}  // namespace rovanta

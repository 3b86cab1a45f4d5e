/*
 * Turns its object each frame from one of two sources: gyroscope rates added to the current
 * rotation, or, with no gyroscope, mouse motion gathered in a stored pitch and yaw that then sets
 * the whole rotation.
 */
#include "vr/head_tracker.h"

#include <cmath>

#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace rovanta {

engine::Vector2 mouseLook(engine::Vector2 pitchYaw, engine::Vector2 motion, float degreesPerPixel) {
    // At 0.2 degrees per pixel, yaw 350 and 100 pixels of x give 370, which wraps to 10; pitch 80
    // and 50 pixels of y give 90, held at 85.
    return {engine::clamp(pitchYaw.x + motion.y * degreesPerPixel, -85.0f, 85.0f),
            engine::repeat(pitchYaw.y + motion.x * degreesPerPixel, 360.0f)};
}

void HeadTracker::onCreate() {
    const float k = engine().config().getFloat("vr.mouseDegreesPerPixel", mouseDegreesPerPixel);
    // A value that is not finite, or 10 or more in size, leaves the default in place; a negative
    // one passes and reverses the look.
    if (std::isfinite(k) && std::fabs(k) < 10) mouseDegreesPerPixel = k;
}

void HeadTracker::onFrame() {
    auto* input = engine().system<engine::Input>();
    if (!input) return;
    if (input->gyroscopeAvailable()) {
        // The sensor's rates are about the device's own axes: turn the head about its own.
        const float dt = engine().time().realDeltaTime;
        object().setLocalRotation(object().localRotation() * engine::Quaternion::euler(input->rotationRate() * dt));
        return;
    }
    const engine::Vector2 motion = input->mouseMotion();
    if (motion.x == 0 && motion.y == 0) return;
    pitchYaw_ = mouseLook(pitchYaw_, motion, mouseDegreesPerPixel);
    object().setLocalEulerAngles({pitchYaw_.x, pitchYaw_.y, 0});
}

}  // namespace rovanta

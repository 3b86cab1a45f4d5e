// Turning the headset's head until the gaze rests on a control of a world canvas, as a wearer
// would to press it.
#pragma once

#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"

namespace testsupport {

// False when no turn within 40 degrees of straight ahead reaches `control`.
inline bool lookAt(engine::UiSystem& ui, engine::SceneObject& head, const engine::SceneObject& control) {
    for (int pitch = -40; pitch <= 40; ++pitch) {
        for (int yaw = -40; yaw <= 40; ++yaw) {
            head.setLocalEulerAngles({static_cast<float>(pitch), static_cast<float>(yaw), 0});
            const engine::Vector3 forward = head.drawnRotation() * engine::Vector3::forward();
            if (ui.hitTestRay({0, head.drawnPosition(), forward, false}) == &control) return true;
        }
    }
    return false;
}

}  // namespace testsupport

#include "vr/gaze_input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "vr/stereo_rig.h"

namespace rovanta {

bool dwellOn(GazeDwell& dwell, engine::SceneObject* control, float dt) {
    if (!control || dwell.looked.get() != control) {
        dwell = {control, 0, false};
        return false;
    }
    if (dwell.pressed) return false;
    dwell.seconds += dt;
    dwell.pressed = dwell.seconds >= kLookToPress;
    return dwell.pressed;
}

float dwellProgress(const GazeDwell& dwell) {
    if (dwell.pressed || !dwell.looked) return 0;
    return std::min(1.0f, dwell.seconds / kLookToPress);
}

void GazeInput::onFrame() {
    auto* ui = engine().system<engine::UiSystem>();
    auto* stereo = object().getComponent<StereoRig>();
    engine::SceneObject* head = stereo ? stereo->head.get() : nullptr;
    if (!ui || !head) return;
    // Where the eyes see from: the head as drawn between physics steps, like the canvases it
    // looks at. On a moving bike the latest step's pose runs a step's ride ahead of both.
    engine::UiRayPointer ray{kPointerId, head->drawnPosition(), head->drawnRotation() * engine::Vector3::forward(),
                             false};
    if (down_) {
        down_ = false;  // the tap's second half: up over the same control clicks it
    } else {
        down_ = dwellOn(dwell_, ui->hitTestRay(ray), engine().time().realDeltaTime);
        ray.down = down_;
    }
    ui->setRayPointers({ray});
    stereo->gazeProgress = dwellProgress(dwell_);
}

void GazeInput::onDisable() {
    if (auto* ui = engine().system<engine::UiSystem>()) ui->setRayPointers({});
    dwell_ = {};
    down_ = false;
}

}  // namespace rovanta

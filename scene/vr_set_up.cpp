#include "scene/vr_set_up.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui_system.h"
#include "vr/gaze_input.h"
#include "vr/stereo_rig.h"
#include "vr/vr_camera.h"

namespace rovanta {

void VrSetUp::onEnable() { startSequence(replaceInput()); }

engine::Sequence VrSetUp::replaceInput() {
    co_await engine::nextFrame();
    if (auto* ui = engine().system<engine::UiSystem>()) ui->takeScreenPointers(false);
}

void VrSetUp::onDisable() {
    if (auto* ui = engine().system<engine::UiSystem>()) ui->takeScreenPointers(true);
}

engine::SceneObject& setUpHeadset(engine::Engine& engine, engine::SceneObject& vrCam, float farClip) {
    if (auto* platform = engine.system<engine::Platform>()) platform->screenSleep().setKeepAwake(true);
    StereoRig& stereo = buildStereoRig(engine.scene(), vrCam, headsetFromConfig(engine.config()), farClip);
    vrCam.addComponent<GazeInput>();
    vrCam.addComponent<VRCamera>();
    vrCam.addComponent<VrSetUp>();
    return *stereo.head.get();
}

}  // namespace rovanta

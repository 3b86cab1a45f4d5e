// The headset's stereo rig on the race set-up's "vrCam": its first child is the head, which the
// wearer turns (the head tracker, or the no-gyroscope steps of VRCamera); under the head the two
// eye cameras, eyeDistance apart, each drawing into a target of its own; beside them a lens pass
// per eye that bends its target onto its half of the screen. The head is also the UI's camera:
// the gaze looks along it. Switching "vrCam" off switches all of it off.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "vr/headset.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace rovanta {

class StereoRig : public engine::Component {
public:
    HeadsetDevice device;
    std::array<EyeConfig, 2> eyes;
    engine::ObjectRef head;
    std::array<engine::ObjectRef, 2> eyeCameras;  // left first
    std::array<engine::ObjectRef, 2> lenses;
    float gazeProgress = 0;  // 0..1, the gaze pointer's ring

    // Before the frame is drawn: each eye's target takes its half of the screen's pixels, and
    // each lens its uniforms.
    void onAfterFrame() override;
};

// Builds the head, the eyes and the lenses under `rig` and the StereoRig on it.
StereoRig& buildStereoRig(engine::Scene& scene, engine::SceneObject& rig, const HeadsetDevice& device, float farClip);

}  // namespace rovanta

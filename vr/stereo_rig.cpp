/*
 * Builds a head with two eye cameras and two lens passes, then keeps them matched to the
 * renderer's size. Each camera draws into its own render target and the lens pass of the same
 * index reads that target, so the two arrays must stay in step. buildStereoRig makes the targets 0
 * x 0; onAfterFrame gives them their pixel size and refreshes the lens parameters each time it
 * runs, so a resized screen or a new gazeProgress is picked up there.
 */
#include "vr/stereo_rig.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "vr/head_tracker.h"

namespace rovanta {

void StereoRig::onAfterFrame() {
    auto* renderer = engine().system<engine::Renderer>();
    if (!renderer || renderer->width() <= 0 || renderer->height() <= 0) return;
    for (std::size_t i = 0; i < 2; ++i) {
        auto* eye = eyeCameras[i].get();
        auto* lens = lenses[i].get();
        auto* camera = eye ? eye->getComponent<engine::Camera>() : nullptr;
        auto* pass = lens ? lens->getComponent<engine::PostPass>() : nullptr;
        // An eye lacking its camera, target or lens pass is passed over, and the other one is
        // still updated.
        if (!camera || !pass || !camera->target) continue;
        const engine::PixelRect px = engine::pixelsOf(eyes[i].viewport, renderer->width(), renderer->height());
        camera->target->width = px.width;
        camera->target->height = px.height;
        // The max keeps a viewport of no pixel height from dividing by zero; a half of 960 x 1080
        // gives about 0.89.
        const float aspect = static_cast<float>(px.width) / static_cast<float>(std::max(1, px.height));
        pass->params = lensParams(device, eyes[i], aspect, gazeProgress);
    }
}

StereoRig& buildStereoRig(engine::Scene& scene, engine::SceneObject& rig, const HeadsetDevice& device, float farClip) {
    auto& stereo = rig.addComponent<StereoRig>();
    stereo.device = device;
    stereo.eyes = stereoEyes(device);
    engine::SceneObject& head = scene.create("Head", &rig);
    // VRCamera takes child 0 of the rig as the head, so the head has to move ahead of children the
    // rig already had.
    if (rig.childCount() > 1) head.setSiblingIndex(0);
    head.addComponent<HeadTracker>();
    stereo.head = &head;
    const char* names[2][2] = {{"leftEye", "leftLens"}, {"rightEye", "rightLens"}};
    for (std::size_t i = 0; i < 2; ++i) {
        engine::SceneObject& eye = scene.create(names[i][0], &head);
        eye.setLocalPosition({stereo.eyes[i].offset, 0, 0});
        auto& camera = eye.addComponent<engine::Camera>();
        camera.fieldOfView = eyeFieldOfView(device);
        camera.farClip = farClip;
        // Sized to its half of the screen before the first frame is drawn.
        camera.target = engine::RenderTarget::make(names[i][0], 0, 0);
        stereo.eyeCameras[i] = &eye;

        engine::SceneObject& lens = scene.create(names[i][1], &rig);
        auto& pass = lens.addComponent<engine::PostPass>();
        pass.source = camera.target;
        pass.viewport = stereo.eyes[i].viewport;
        pass.shader = kLensShader;
        stereo.lenses[i] = &lens;
    }
    return stereo;
}

}  // namespace rovanta

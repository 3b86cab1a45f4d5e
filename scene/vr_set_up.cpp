#include "scene/vr_set_up.h"

#include "bike/bike_control.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/post_pass.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "frontend/on_screen_controls.h"
#include "game/starting_cam_set.h"
#include "route/waypoint.h"
#include "scene/ads_set_up.h"
#include "scene/game_scene.h"
#include "vr/gaze_input.h"
#include "vr/headset_screen.h"
#include "vr/hud_carrier.h"
#include "vr/stereo_rig.h"
#include "vr/vr_camera.h"
#include "vr/vr_readout.h"
#include "vr/world_panels.h"

namespace rovanta {

using engine::SceneObject;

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

namespace {

// The instruction screen stands where the race's screens will hang, level with the eyes.
void instructionsInTheHeadset(const GameScene& game) {
    engine::SceneObject* vrCam = game.camSet->vrCam.get();
    engine::SceneObject* screen = game.menu.vrLoding.get();
    if (!vrCam || !screen) return;
    engine::SceneObject& stand = vrCam->scene().create("instructionStand", vrCam);
    stand.addComponent<engine::UiRect>().sizeDelta = WorldPanels::kSize;
    auto& canvas = stand.addComponent<engine::Canvas>();
    canvas.mode = engine::CanvasMode::world;
    canvas.overScene = true;
    constexpr float kDistance = 2;
    placeFacing(stand, kDistance, 0);
    const float scale = worldScale(kDistance);
    stand.setLocalScale({scale, scale, scale});
    auto& hang = screen->addComponent<HeadsetScreen>();
    hang.vrCam = vrCam;
    hang.saadaCam = game.camSet->saadaCam;
    hang.stand = &stand;
}

// The ragdoll of a head-on crash brings its own "vrCam" in VR mode (laash): a stereo rig of its
// own, whose lenses draw after the race's, in place of its flat camera, which the race's lenses
// would cover; the race's VR HUD goes with it.
void ragdollsInTheHeadset(const GameScene& game) {
    engine::Engine& engine = game.rig->scene().engine();
    const HeadsetDevice device = headsetFromConfig(engine.config());
    for (engine::SceneObject* bike : game.bikes) {
        auto* assist = bike ? bike->getComponent<waypoint>() : nullptr;
        if (!assist || !assist->rd.build) continue;
        assist->rd.build = [build = assist->rd.build, device, hud = game.camSet->gpUIvr](engine::SceneObject& root) {
            build(root);
            engine::SceneObject* vrCam = root.find("vrCam");
            auto* flat = vrCam ? vrCam->getComponent<engine::Camera>() : nullptr;
            if (!flat) return;
            flat->setEnabled(false);
            StereoRig& rig = buildStereoRig(root.scene(), *vrCam, device, flat->farClip);
            for (const engine::ObjectRef& lens : rig.lenses) lens->getComponent<engine::PostPass>()->order = 1;
            vrCam->addComponent<HudCarrier>().hud = hud;
        };
    }
}

}  // namespace

void setUpVrMode(const GameScene& game) {
    engine::SceneObject* hud = game.camSet ? game.camSet->gpUIvr.get() : nullptr;
    if (!hud) return;
    instructionsInTheHeadset(game);
    ragdollsInTheHeadset(game);
    adsInTheHeadset(game.rig->scene().engine(), *game.camSet->vrCam.get());
    auto& panels = hud->addComponent<WorldPanels>();
    // The pause screen nearer than the race's screens, so that it covers them.
    panels.panels.push_back({game.screens.canvas, 2.0f});
    auto* controls = game.rig->getComponent<onScreenControls>();
    if (auto* pause = controls ? controls->pauseScreen.get() : nullptr)
        panels.panels.push_back({pause->parent(), 1.6f});

    if (SceneObject* readout = hangVrReadout(*game.rig)) panels.headsetOnly.push_back(readout);
    // The first-person lap timer stands where the readout hangs: the headset shows the readout.
    for (SceneObject* bike : game.bikes) {
        auto* control = bike ? bike->getComponent<BikeControl>() : nullptr;
        SceneObject* body = control ? control->riderRig.bady.get() : nullptr;
        if (SceneObject* timer = body ? body->find("lapTimer") : nullptr) panels.flatOnly.push_back(timer);
    }
}

// Low in the view over the bike's dash, as far off as the dash is, so that both eyes place it
// there; drawn over the race's screens.
SceneObject* hangVrReadout(SceneObject& rig) {
    SceneObject* speedAndGear = rig.find("vrUi/vrUi1");
    if (!speedAndGear) return nullptr;
    const VrReadoutObjects readout = buildVrReadout(*speedAndGear);
    SceneObject& canvas = *readout.canvas.get();
    constexpr float kDistance = 0.8f;
    placeFacing(canvas, kDistance, 15);
    const float scale = worldScale(kDistance);
    canvas.setLocalScale({scale, scale, scale});
    auto& drawn = *canvas.getComponent<engine::Canvas>();
    drawn.sortOrder = 2;
    drawn.overScene = true;
    auto& copy = canvas.addComponent<VrReadout>();
    copy.raceSetUp = &rig;
    copy.speedText = readout.speedText;
    copy.GearText = readout.GearText;
    return &canvas;
}

}  // namespace rovanta

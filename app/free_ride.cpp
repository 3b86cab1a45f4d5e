#include "app/free_ride.h"

#include <fmt/format.h>

#include "bike/bike_control.h"
#include "bike/bike_prefab.h"
#include "bike/safety_net.h"
#include "bike/telemetry.h"
#include "content/bike_meshes.h"
#include "content/riding_hud_canvas.h"
#include "content/world.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/omni.h"
#include "game/smooth_follow.h"
#include "game/starting_cam_set.h"
#include "race/autopilot.h"
#include "race/race_grid.h"
#include "route/player_setup.h"
#include "traffic/traffic_setup.h"

namespace app {

using engine::SceneObject;
using engine::Vector3;

namespace {

// The race set-up object: the camera rig, with the VR HUD's place as child 0 and the game
// camera as child 1, carrying the rig modes and the chase camera.
SceneObject& buildCameraRig(engine::Engine& engine, float farClip) {
    engine::Scene& scene = engine.scene();
    SceneObject& rig = scene.create("raceSetUp");
    scene.create("vrUi", &rig);
    SceneObject& camera = scene.create("saadaCam", &rig);
    camera.setLocalPosition({0, -0.12f, 0});
    camera.addComponent<engine::Camera>().farClip = farClip;
    camera.addComponent<engine::AudioListener>();
    rig.addComponent<rovanta::startingCamSet>();
    auto& follow = rig.addComponent<rovanta::SmoothFollow>();
    // A bike is small: close and low behind it, quick to turn with it.
    follow.height = 2.0f;
    follow.rotationDamping = 4;
    follow.heightDamping = 3;
    follow.setEnabled(false);
    return rig;
}

// The first-person seat rides on the rider's head, so the view leans and crouches with him: the
// rig sits at (0, 0.3, -0.3) on the anchor and the camera 0.12 below the rig, which puts the eye
// in the top of the helmet (whose inside faces are not drawn), high enough to look over the
// windscreen.
SceneObject& riderAnchor(engine::Engine& engine, SceneObject& bike) {
    const Vector3 eye{0, 0.12f, 0.2f};  // in the head's space
    SceneObject* head = bike.find("MainBody/rider/torso/head");
    SceneObject& anchor = engine.scene().create("ppp", head ? head : &bike);
    anchor.setLocalPosition(eye + Vector3{0, 0.12f, 0} - rovanta::startingCamSet::kSeat);
    return anchor;
}

}  // namespace

std::string buildFreeRide(engine::Engine& engine, int track, const std::string& telemetryPath, bool autopilot) {
    engine::log("free ride: track {}", track);
    rovanta::WorldObjects world = rovanta::buildWorld(engine);
    const rovanta::TrackObjects& t = world.tracks[static_cast<std::size_t>(track)];
    if (!t.root) return fmt::format("track {} cannot be played: its file was left out", track);
    t.root->setActive(true);
    rovanta::omniReset();  // the race blackboard as a new race finds it (the traffic's counters too)
    rovanta::RaceGrid riders;
    if (autopilot) riders = rovanta::putRidersOnGrid(engine, world, track);
    engine::Environment air = rovanta::trackEnvironment(world.layouts[track].settings);
    if (auto* renderer = engine.system<engine::Renderer>()) renderer->environment = air;

    // Past the end of the fog everything is the horizon's colour: no need to draw it.
    SceneObject& rig = buildCameraRig(engine, air.fog ? air.fogEnd + 50 : 2000);
    const Vector3 start = t.playerStart->position() + Vector3{0, 0.8f, 0};
    rig.setPosition(start - t.playerStart->forward() * 5 + Vector3{0, 2, 0});
    rig.lookAt(start);

    // Built inactive so that its scene references are set before it is enabled.
    rovanta::BikeLook look = rovanta::playerBikeLook(track);
    engine::Prefab prefab = rovanta::bikePrefab("myBike", rovanta::lookPaint(look), look);
    prefab.active = false;
    SceneObject& bike = engine::instantiate(engine.scene(), prefab, start, t.playerStart->rotation());
    auto& control = *bike.getComponent<rovanta::BikeControl>();
    rovanta::addSafetyNet(bike, world.layouts[static_cast<std::size_t>(track)], t);
    if (!telemetryPath.empty() && !rovanta::attachTelemetry(bike, telemetryPath)) {
        return fmt::format("cannot write the telemetry to {}", telemetryPath);
    }

    auto& camSet = *rig.getComponent<rovanta::startingCamSet>();
    camSet.meraSkootar = &bike;
    camSet.ppp = &riderAnchor(engine, bike);

    // The on-screen buttons relay straight to the bike until the race's button component comes.
    rovanta::RidingHudObjects hud = rovanta::buildRidingHud(engine.scene(), bike);
    control.item = &rig;
    control.speedTxt = hud.speedTxt;
    control.speedText = hud.speedText;
    control.GearText = hud.gearText;
    control.tachometerNeedle = hud.needle;
    control.developmentEditor = engine.config().getBool("game.dev");
    // The route assist and the contact rules; the autopilot steers for itself and races the
    // riders without traffic.
    if (!autopilot) rovanta::equipPlayer(bike, t.route);
    bike.setActive(true);
    // The race scene's riders do not yet give way to traffic: their race keeps the road clear.
    if (!autopilot) rovanta::putTrafficOnRoad(engine, t, bike);

    // No countdown on a free ride: riding starts at once, in the simple display mode.
    control.rrace = true;
    control.smode = true;
    auto* input = engine.system<engine::Input>();
    if (input && !input->joystickNames().empty()) control.osc = false;
    if (autopilot) {
        rovanta::enterPlayer(bike);
        rovanta::engageAutopilot(bike, *t.route, true);
        rovanta::releaseRiders(riders);
    }
    return {};
}

}  // namespace app

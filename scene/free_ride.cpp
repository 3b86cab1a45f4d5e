#include "scene/free_ride.h"

#include <fmt/format.h>

#include "bike/bike_control.h"
#include "bike/telemetry.h"
#include "content/world.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "race/autopilot.h"
#include "race/race_grid.h"
#include "route/player_setup.h"
#include "route/waypoint.h"
#include "scene/game_scene.h"
#include "scene/vr_set_up.h"
#include "traffic/traffic_setup.h"

namespace rovanta {

using engine::SceneObject;
using engine::Vector3;

std::string buildFreeRide(engine::Engine& engine, int track, const std::string& telemetryPath, bool autopilot,
                          bool vr) {
    engine::log("free ride: track {}", track);
    WorldObjects world = buildWorld(engine);
    if (!showTrack(engine, world, track)) return fmt::format("track {} cannot be played: its file was left out", track);
    const TrackObjects& t = world.tracks[static_cast<std::size_t>(track)];
    omniReset();  // the race blackboard as a new race finds it (the traffic's counters too)
    RaceGrid riders;
    if (autopilot) riders = putRidersOnGrid(engine, world, track);

    SceneObject& rig = buildCameraRig(engine, farClip(trackEnvironment(world.layouts[track].settings)));
    const Vector3 start = t.playerStart->position() + Vector3{0, 0.8f, 0};
    rig.setPosition(start - t.playerStart->forward() * 5 + Vector3{0, 2, 0});
    rig.lookAt(start);

    SceneObject& bike = buildPlayerBike(engine, world, track);
    auto& control = *bike.getComponent<BikeControl>();
    if (!telemetryPath.empty() && !attachTelemetry(bike, telemetryPath)) {
        return fmt::format("cannot write the telemetry to {}", telemetryPath);
    }

    // Only the rig's two modes, by message: no menu on the first frame (a disabled component
    // still answers its messages).
    auto& camSet = *rig.getComponent<startingCamSet>();
    camSet.setEnabled(false);
    camSet.meraSkootar = &bike;
    camSet.ppp = &riderAnchor(engine, bike);

    // The riding HUD shows from the first frame: a free ride has no go signal to wait for.
    const RidingHudObjects hud = wireRidingHud(engine, bike, rig);
    control.riderRig.vrCam = rig.find("vrCam/Head");
    auto* store = engine.system<engine::Store>();
    if (vr && store) keys::write(*store, keys::vMode, 1);
    const bool vrMode = store && keys::read(*store, keys::vMode) != 0;
    if (vrMode) {
        // The bike takes VR's controls and first person as it is enabled.
        camSet.saadaCam->setActive(false);
        camSet.vrCam->setActive(true);
        // The HUD in the headset, as in a VR race: the speed and gear there, and no on-screen
        // buttons (the head and the gamepad ride) or dial drawn flat across both eyes.
        hud.canvas->setActive(false);
        if (SceneObject* readout = hangVrReadout(rig)) {
            readout->getComponent<engine::Canvas>()->setEnabled(true);
            readout->parent()->setActive(true);
        }
    }
    // The route assist and the contact rules; the autopilot steers for itself.
    waypoint& assist = equipPlayer(bike, t.playerLane);
    assist.loop = true;  // the lane closes on itself
    assist.aiwen = autopilot;
    bike.setActive(true);
    putTrafficOnRoad(engine, t, world.layouts[static_cast<std::size_t>(track)].settings, bike);

    // No countdown on a free ride: riding starts at once, in the simple display mode unless VR's.
    control.rrace = true;
    control.riderInput.smode = !vrMode;
    auto* input = engine.system<engine::Input>();
    if (!vrMode && input && !input->joystickNames().empty()) control.riderInput.osc = false;
    if (autopilot) {
        enterPlayer(bike);
        engageAutopilot(bike, *t.route, true);
        releaseRiders(riders);
    }
    return {};
}

}  // namespace rovanta

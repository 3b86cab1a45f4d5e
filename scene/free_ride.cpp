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
#include "game/game_scene.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "race/autopilot.h"
#include "race/race_grid.h"
#include "route/player_setup.h"
#include "route/waypoint.h"
#include "traffic/traffic_setup.h"

namespace app {

using engine::SceneObject;
using engine::Vector3;


std::string buildFreeRide(engine::Engine& engine, int track, const std::string& telemetryPath, bool autopilot) {
    engine::log("free ride: track {}", track);
    rovanta::WorldObjects world = rovanta::buildWorld(engine);
    if (!rovanta::showTrack(engine, world, track)) return fmt::format("track {} cannot be played: its file was left out", track);
    const rovanta::TrackObjects& t = world.tracks[static_cast<std::size_t>(track)];
    rovanta::omniReset();  // the race blackboard as a new race finds it (the traffic's counters too)
    rovanta::RaceGrid riders;
    if (autopilot) riders = rovanta::putRidersOnGrid(engine, world, track);

    SceneObject& rig = rovanta::buildCameraRig(engine, rovanta::farClip(rovanta::trackEnvironment(world.layouts[track].settings)));
    const Vector3 start = t.playerStart->position() + Vector3{0, 0.8f, 0};
    rig.setPosition(start - t.playerStart->forward() * 5 + Vector3{0, 2, 0});
    rig.lookAt(start);

    SceneObject& bike = rovanta::buildPlayerBike(engine, world, track);
    auto& control = *bike.getComponent<rovanta::BikeControl>();
    if (!telemetryPath.empty() && !rovanta::attachTelemetry(bike, telemetryPath)) {
        return fmt::format("cannot write the telemetry to {}", telemetryPath);
    }

    // Only the rig's two modes, by message: no menu on the first frame (a disabled component
    // still answers its messages).
    auto& camSet = *rig.getComponent<rovanta::startingCamSet>();
    camSet.setEnabled(false);
    camSet.meraSkootar = &bike;
    camSet.ppp = &rovanta::riderAnchor(engine, bike);

    // The on-screen buttons relay straight to the bike until the race's button component comes.
    rovanta::RidingHudObjects hud = rovanta::buildRidingHud(engine.scene(), bike);
    control.item = &rig;
    control.speedTxt = hud.speedTxt;
    control.speedText = hud.speedText;
    control.GearText = hud.gearText;
    control.tachometerNeedle = hud.needle;
    control.developmentEditor = engine.config().getBool("game.dev");
    // The route assist and the contact rules; the autopilot steers for itself.
    rovanta::waypoint& assist = rovanta::equipPlayer(bike, t.route);
    assist.aiwen = autopilot;
    bike.setActive(true);
    rovanta::putTrafficOnRoad(engine, t, bike);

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

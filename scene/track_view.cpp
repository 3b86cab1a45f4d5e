#include "app/modes.h"

#include "bike/telemetry.h"
#include "bike/test_ride.h"
#include "content/track_viewer.h"
#include "content/world.h"
#include "game/game_scene.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace app {

bool buildTrackView(engine::Engine& engine, int track) {
    rovanta::WorldObjects world = rovanta::buildWorld(engine);
    if (!rovanta::showTrack(engine, world, track)) return false;
    auto& eye = engine.scene().create("trackViewer");
    auto& camera = eye.addComponent<engine::Camera>();
    eye.addComponent<engine::AudioListener>();
    camera.farClip = rovanta::farClip(rovanta::trackEnvironment(world.layouts[track].settings));
    auto& viewer = eye.addComponent<rovanta::TrackViewer>();
    viewer.route = world.tracks[track].route;
    return true;
}

bool buildRide(engine::Engine& engine, const std::string& telemetryPath) {
    engine::SceneObject& bike = rovanta::buildTestRide(engine);
    if (telemetryPath.empty()) return true;
    if (rovanta::attachTelemetry(bike, telemetryPath)) return true;
    engine::log("cannot write telemetry to {}", telemetryPath);
    return false;
}

}  // namespace app

/*
 * Builds the world, shows one track in it, and puts the camera, the listener and the viewer that
 * takes the track's route on one new object.
 */
#include "scene/track_view.h"

#include "content/track_viewer.h"
#include "content/world.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "scene/game_scene.h"

namespace rovanta {

bool buildTrackView(engine::Engine& engine, int track) {
    WorldObjects world = buildWorld(engine);
    // Must come before the lookups by track below; on failure the world is already built, but no
    // camera or listener has been added.
    if (!showTrack(engine, world, track)) return false;
    auto& eye = engine.scene().create("trackViewer");
    auto& camera = eye.addComponent<engine::Camera>();
    eye.addComponent<engine::AudioListener>();
    camera.farClip = farClip(trackEnvironment(world.layouts[track].settings));
    auto& viewer = eye.addComponent<TrackViewer>();
    viewer.route = world.tracks[track].route;
    return true;
}

}  // namespace rovanta

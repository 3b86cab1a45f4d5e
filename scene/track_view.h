// `--view-track N`: looking at a track, a camera flying along its riders' route.
#pragma once

namespace engine {
class Engine;
}

namespace rovanta {

// Builds the world and flies a camera along the riders' route of track N (0, 1 or 2); false
// when that track's file was left out.
bool buildTrackView(engine::Engine& engine, int track);

}  // namespace rovanta

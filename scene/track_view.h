// The scenes the program can start with besides the game: looking at a track, the test ride.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

// Builds the world and flies a camera along the riders' route of track N (0, 1 or 2); false
// when that track's file was left out.
bool buildTrackView(engine::Engine& engine, int track);
// The player's bike on a long straight test road: full throttle for 20 s, then the foot brake
// until it stands; the run quits then. With a telemetry path, a CSV line per physics step.
bool buildRide(engine::Engine& engine, const std::string& telemetryPath);

}  // namespace app

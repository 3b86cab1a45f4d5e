// Free ride: the player's bike on a track with no race, ridden as in a race (on-screen buttons
// with tilt, or a gamepad when one is connected at the start), with the race set-up's camera
// rig, the chase and first-person cameras and the riding HUD, wired as the game's races wire
// them. `--free-ride` and `--track N` start it instead of the menu. The key table is in
// README.md; the bindings are in data/config.ini.
#pragma once

#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace rovanta {

// Builds the world and the ride on track N; with a telemetry path, a CSV line per physics step
// of the bike. Returns what stopped it (the track was left out, the telemetry cannot be
// written), or nothing.
// On autopilot the bike is ridden by the computer riders' driver, against the track's riders.
// In VR mode ("vMode" stored as 1 when `vr`) it is ridden through the headset's stereo rig, with
// the speed and gear in the headset in place of the riding HUD, as in a VR race.
std::string buildFreeRide(engine::Engine& engine, int track, const std::string& telemetryPath = {},
                          bool autopilot = false, bool vr = false);

}  // namespace rovanta

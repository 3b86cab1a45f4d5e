// Free ride: the player's bike on a track, ridden as in a race (on-screen buttons with tilt,
// or a gamepad when one is connected at the start), with the race set-up's camera rig, the
// chase and first-person cameras and the riding HUD. What `rovanta` starts with until the race
// and the menus come. The key table is in README.md; the bindings are in data/config.ini.
#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace app {

void buildFreeRide(engine::Engine& engine, int track);

}  // namespace app

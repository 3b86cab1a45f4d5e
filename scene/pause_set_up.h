// The pause and the on-screen buttons in the game's scene: onScreenControls on the race set-up
// object with the player's bike of each track, the pause screen and the menu's click sound, and
// the riding HUDs' driving buttons relaying through it to the bike of the race.
#pragma once

namespace engine {
class Engine;
}

namespace rovanta {

struct GameScene;
class onScreenControls;

onScreenControls& setUpPause(engine::Engine& engine, const GameScene& game);

}  // namespace rovanta

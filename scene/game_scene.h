// The game's one scene: the garage with the menu, the three tracks with their race pieces, the
// player's bike of each track, the computer riders' groups, the race set-up object (the camera
// rig with startingCamSet and the chase camera) and the race screens. Built once; the race
// set-up switches between the menu and a race within it. The free ride and the track view are
// made of the same pieces.
#pragma once

#include <array>

#include "content/menu_screens.h"
#include "content/race_screens.h"
#include "content/riding_hud_canvas.h"
#include "content/world.h"
#include "engine/render/environment.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace rovanta {

class startingCamSet;

struct GameScene {
    WorldObjects world;
    engine::SceneObject* rig = nullptr;  // the race set-up object
    startingCamSet* camSet = nullptr;
    std::array<engine::SceneObject*, 3> bikes{};  // the player's bike of each track (null: no track)
    RaceScreens screens;
    MenuScreens menu;
};

// The whole scene, showing the menu from its first frame.
GameScene buildGameScene(engine::Engine& engine);

// --- pieces ---------------------------------------------------------------------------------------

// The camera far clip for this air: nothing is drawn past the end of the fog.
float farClip(const engine::Environment& air);
// Shows track N alone with its sky and fog; false when its file was left out.
bool showTrack(engine::Engine& engine, const WorldObjects& world, int track);
// The race set-up object: children vrUi (three children), the game camera "saadaCam", "vrCam"
// and the VR HUD "gpUIvr"; with startingCamSet and the chase camera (off).
engine::SceneObject& buildCameraRig(engine::Engine& engine, float farClip);
// The first-person seat on the rider's head.
engine::SceneObject& riderAnchor(engine::Engine& engine, engine::SceneObject& bike);
// The player's bike of track N at its start, inactive, with its safety net.
engine::SceneObject& buildPlayerBike(engine::Engine& engine, const WorldObjects& world, int track);
// The riding HUD of the bike the player rides: its dial and gear on the bike, its on-screen
// buttons relaying to it, the rig its camera button talks to. A race hides it under the bike
// until the go signal; the free ride shows it as built.
RidingHudObjects wireRidingHud(engine::Engine& engine, engine::SceneObject& bike, engine::SceneObject& rig);

}  // namespace rovanta

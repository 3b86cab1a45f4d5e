// VR mode's part of the race set-up: the headset's stereo rig with its gaze on "vrCam", the
// set-up that hands the UI to the gaze while the rig is on, and the flat game's screens brought
// into the headset. The screen is kept awake for the whole run from here, as the game starts,
// whether or not a race is ever ridden in VR.
#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace rovanta {

// One frame after the rig is switched on, the gaze replaces the mouse and touches as the UI's
// pointers; when it is switched off they come back (the garage's menu is a flat screen's).
class VrSetUp : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Sequence replaceInput();
};

struct GameScene;

// Builds the stereo rig, the gaze and the no-gyroscope steps on `vrCam`; returns the head, whose
// local pitch is the bike's head-pitch throttle.
engine::SceneObject& setUpHeadset(engine::Engine& engine, engine::SceneObject& vrCam, float farClip);

// VR mode across the scene, in the headset: the VR instruction screen while it is shown; in a
// VR race the race's screens and the pause screen on the race's VR HUD "gpUIvr", the speed and
// gear on the bike's VR HUD "vrUi" (its child 1), and the crash ragdoll's view through a stereo
// rig of its own; the ads, while the headset is on (adsInTheHeadset).
void setUpVrMode(const GameScene& game);

// The bike's speed and gear for the headset, on the bike's VR HUD child 1 ("vrUi/vrUi1" of the
// race set-up object `rig`), copied from the bike its startingCamSet rides: the readout's world
// canvas, not drawn until the headset is on; null without that child.
engine::SceneObject* hangVrReadout(engine::SceneObject& rig);

}  // namespace rovanta

// The riding HUD's canvas: the tachometer dial with its needle, the big speed number, the speed
// with "KPH", the gear, and the on-screen driving buttons (accelerate, brake, nitro, camera).
// Each button sends its relay to the target on press and release, and is held by the input
// action of the same name as by a finger (keyboard and gamepad, see data/config.ini).
//
//   ridingHud (Canvas)
//     dial: dialFace, redZone, dialHub, tachometerNeedle (its pointer on the scale), speedText,
//           speedTxt, GearText
//     pepsi: accelerate ("rrrr" / "rroo"), brake ("bbbb" / "bboo"), nitro ("ssss" / "ssoo")
//     camera ("camChange" on press)
//
// The dial sits at the bottom right, beside the throttle's thumb, so that the chase view's bike
// in the middle of the screen stays clear of it.
//
// The VR HUD's readout stands in for the dial in the headset, where the riding HUD is hidden:
//
//   vrReadout (world Canvas, 300 x 120 units, off until the headset draws it)
//     face: speedText, "KPH", GearText
#pragma once

#include "engine/core/object_ref.h"

namespace engine {
class Scene;
class SceneObject;
class UiText;
}  // namespace engine

namespace rovanta {

struct RidingHudObjects {
    engine::ObjectRef canvas;
    engine::ObjectRef speedTxt, speedText, GearText, tachometerNeedle;
    engine::ObjectRef accelerate, brake, nitro, camera;
    engine::ObjectRef pepsi;  // the driving buttons as one set (the camera's stays apart)
};

// The needle starts at rest (pointing down); the texts start empty.
RidingHudObjects buildRidingHud(engine::Scene& scene, engine::SceneObject& relayTarget);

struct VrReadoutObjects {
    engine::ObjectRef canvas;
    engine::UiText* speedText = nullptr;
    engine::UiText* GearText = nullptr;
};

// Under `parent`, at its origin.
VrReadoutObjects buildVrReadout(engine::SceneObject& parent);

}  // namespace rovanta

// Turns the stereo rig's head with the wearer's: from the gyroscope (a gamepad's motion sensor)
// where there is one, else, on the desktop, by the mouse, which turns the head the way it moves
// (right looks right, down looks down). VRCamera switches it off where its no-gyroscope steps
// take over. In real time, so the head turns while the race is paused.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rovanta {

// The mouse's look: pitch and yaw (degrees) after the mouse moved this many pixels; the pitch
// stays within -85..85, so the head never turns over.
engine::Vector2 mouseLook(engine::Vector2 pitchYaw, engine::Vector2 motion, float degreesPerPixel);

class HeadTracker : public engine::Component {
public:
    float mouseDegreesPerPixel = 0.2f;  // config vr.mouseDegreesPerPixel

    void onCreate() override;
    void onFrame() override;

private:
    engine::Vector2 pitchYaw_;
};

}  // namespace rovanta

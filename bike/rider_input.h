// The rider's input rules that need no scene: what the on-screen buttons, the gamepad and the
// VR head pitch make of the throttle and brakes, and how far steering may move in one physics
// step. Throttle is -1 (foot brake) .. 1, steering -1 (left) .. 1 (right), angles in degrees.
#pragma once

namespace rovanta {

struct ThrottleAndBrake {
    float accel = 0;
    bool brake = false;  // the rear brake
};

// Steering approaches its target by at most this much per physics step.
inline constexpr float kSteerStep = 0.1f;
inline constexpr float kRemoteSteerStep = 0.07f;  // remote riders of a link race

// On-screen buttons: the brake wins over accelerate; nitro alone (shift) also accelerates;
// accelerate or nitro win over the foot brake, which held at a standstill rides backwards.
ThrottleAndBrake buttonThrottle(bool brakeHeld, bool accelerateHeld, bool shift, bool footBrakeHeld = false);
// Gamepad: button 0 throttle, else button 3 the foot brake; before the race starts the rear
// brake is held whatever button 1 does.
ThrottleAndBrake gamepadThrottle(bool button0, bool button1, bool button3, bool racing);
// VR head pitch: looking between -10 and 25 degrees (both ends excluded) rides at full
// throttle, any other pitch brakes.
ThrottleAndBrake headPitchThrottle(float pitch);

// An angle folded into (-180, 180].
float foldAngle(float degrees);

}  // namespace rovanta

/*
 * Maps button, gamepad and head pitch readings to a throttle and rear brake pair, and folds angles
 * to a signed range.
 */
#include "bike/rider_input.h"

#include "engine/core/math.h"

namespace rovanta {

ThrottleAndBrake buttonThrottle(bool brakeHeld, bool accelerateHeld, bool shift, bool footBrakeHeld) {
    // Tested first, so braking also cuts the throttle.
    if (brakeHeld) return {0, true};
    if (accelerateHeld || shift) return {1, false};
    return {footBrakeHeld ? -1.0f : 0.0f, false};
}

ThrottleAndBrake gamepadThrottle(bool button0, bool button1, bool button3, bool racing) {
    float accel = button0 ? 1.0f : button3 ? -1.0f : 0.0f;
    return {accel, racing ? button1 : true};
}

ThrottleAndBrake headPitchThrottle(float pitch) {
    if (pitch > -10 && pitch < 25) return {1, false};
    return {0, true};
}

float foldAngle(float degrees) {
    // repeat brings the angle into one full turn first; 270 then becomes -90, while 180 stays 180.
    float a = engine::repeat(degrees, 360);
    return a > 180 ? a - 360 : a;
}

}  // namespace rovanta

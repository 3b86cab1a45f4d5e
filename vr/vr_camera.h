// The stereo rig on a phone without a gyroscope: the view turns from the accelerometer instead.
// At set-up it makes the pitch pivot "Zorvat" (in world space, following the rig) and the look
// target "Quenli" one unit ahead of it; after each frame the pivot's pitch follows the change of
// the device's forward acceleration, the head yaws with the sideways tilt, and the head turns
// smoothly towards the target. Where there is a gyroscope the head tracker does it all, and on a
// desktop with no motion sensor at all the mouse does (a desktop has no accelerometer to read).
// Acceleration in g, angles in degrees.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rovanta {

class VRCamera : public engine::Component {
public:
    bool sirfUperNeche = false;  // pitch only: the sideways tilt does not yaw the head
    engine::ObjectRef warning;   // the warning plane shown without a gyroscope

    // --- state -------------------------------------------------------------------------------
    bool noGyroscope = false;
    bool compass = false;             // drift correction on (the kit's, none on the desktop)
    engine::ObjectRef optp, optp222;  // "Zorvat", "Quenli"
    engine::Vector3 hilaoJulao;       // the previous frame's acceleration

    void onStart() override;
    void onAfterFrame() override;
    void onDestroy() override;
};

}  // namespace rovanta

// Drives a rigid body from the gamepad or the keyboard: yaw from "Horizontal", forward speed
// from the triggers (joy_pad) or "Vertical", and its own artificial gravity along the object's
// down direction.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Rigidbody;
}

namespace rovanta {

class SpaceBikeControl : public engine::Behaviour<SpaceBikeControl> {
public:
    static void describe(engine::Handlers<SpaceBikeControl>&) {}

    // --- scene values ----------------------------------------------------------------------
    bool joy_pad = false;
    float speed_ = 10;    // forward speed at full input, m/s
    float gravity_ = 20;  // m/s², along the object's own down

    // --- state -------------------------------------------------------------------------------
    engine::Rigidbody* rigidbody = nullptr;
    float accel_ = 0, handle_ = 0;
    float angle_y = 0;

    void onStart() override;
    void onPhysicsStep() override;
};

}  // namespace rovanta

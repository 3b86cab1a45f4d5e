/*
 * Each physics step reads the input anew and overwrites the body's velocity, so gravity_ adds only
 * one step's worth of speed before the next overwrite.
 */
#include "link/space_bike_control.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"

namespace rovanta {

void SpaceBikeControl::onStart() {
    angle_y = object().eulerAngles().y;
    rigidbody = object().getComponent<engine::Rigidbody>();
}

void SpaceBikeControl::onPhysicsStep() {
    auto* input = engine().system<engine::Input>();
    if (!input || !rigidbody) return;
    const float h = input->axis("Horizontal");
    // Input within 0.1 of centre counts as none; the rest is degrees per physics step, not per
    // second.
    handle_ = h > 0.1f || h < -0.1f ? h : 0;
    accel_ = 0;
    if (joy_pad) {
        if (input->axis("TriggerRight") > 0.3f) accel_ = input->axis("TriggerRight");
        // Checked last, so the left trigger wins when both are pulled; its negative value drives
        // backwards.
        if (input->axis("TriggerLeft") <= -0.5f) accel_ = input->axis("TriggerLeft");
    } else {
        accel_ = input->axis("Vertical");
    }
    object().rotate({0, handle_, 0});
    rigidbody->setVelocity(object().forward() * accel_ * speed_);
    rigidbody->setAngularVelocity(engine::Vector3::zero());
    rigidbody->addForce(-object().up() * gravity_, engine::ForceMode::acceleration);
}

}  // namespace rovanta

/*
 * Each physics step turns one two-axis reading into a horizontal force, skipping the step if the
 * body or the input system is missing.
 */
#include "link/ball_control.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"

namespace rovanta {

void BallControl::onPhysicsStep() {
    auto* body = object().getComponent<engine::Rigidbody>();
    auto* input = engine().system<engine::Input>();
    if (!body || !input) return;
    float h = 0, v = 0;
    if (desktop) {
        h = input->axis("Horizontal");
        v = input->axis("Vertical");
    } else {
        const engine::Vector3 a = input->acceleration();  // in g
        h = a.x;
        v = a.y;
    }
    const float dt = engine().time().fixedDeltaTime;
    // At speed 1000, a full axis and a 0.02 s step give a force of 20.
    body->addForce({h * speed * dt, 0, v * speed * dt});
}

}  // namespace rovanta

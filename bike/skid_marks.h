// Lays a skid mark under a wheel while switched on: each physics step it reads its wheel
// collider's ground hit and adds a point to the skid trail on the same object, darker the more
// the tyre slides. The bike switches it on while the wheel touches the ground.
#pragma once

#include "engine/core/component.h"

namespace rovanta {

class SkidMarks : public engine::Component {
public:
    float width = 0.12f;    // metres
    float minSlip = 0.35f;  // below this the tyre grips and leaves no mark
    float fullSlip = 1.0f;  // slip of the darkest mark

    void onPhysicsStep() override;
    void onDisable() override;
};

}  // namespace rovanta

// Pushes its rigid body by device tilt; on a desktop, by the "Horizontal" and "Vertical" axes.
#pragma once

#include "engine/core/component.h"

namespace rovanta {

class BallControl : public engine::Behaviour<BallControl> {
public:
    static void describe(engine::Handlers<BallControl>&) {}

    float speed = 1000;
    bool desktop = true;  // this build runs on desktops; a phone build reads the tilt

    void onPhysicsStep() override;
};

}  // namespace rovanta

// Keeps a ragdoll's limbs in the world. A limb caught between a vehicle and the road is pushed
// out by the physics whichever way is open, at any speed, and may be pushed through the road's
// surface: so no limb goes faster than the ragdoll was thrown (plus what a fall adds), and a
// limb found just under a fixed surface is put back on top of it.
#pragma once

#include "engine/core/component.h"

namespace rovanta {

class RagdollGuard : public engine::Component {
public:
    float topSpeed = 10;  // m/s

    void onPhysicsStep() override;
    void onAfterFrame() override;

private:
    void putBackOnTop();
};

}  // namespace rovanta

// Keeps a ragdoll's limb in the world. Bodies the physics cannot move (traffic, driven along
// its lane) would crush a limb lying on the road against it and shoot it off at any speed, or
// push it through the road's surface. So after the crash itself the limb passes through such a
// body once it touches it (and, once the tumble is over, while it still does); it goes no
// faster than it was thrown, plus what a fall adds; it is put back on top of a fixed surface
// found just above it; and once the tumble is over it comes to lie still (kinematic: nothing
// moves it any more).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rovanta {

class LimbGuard : public engine::Component {
public:
    float topSpeed = 10;  // m/s
    float crashTime = 1;  // s from the throw in which the limb meets what it was thrown against
    float restAfter = 3;  // s from the throw: then a limb that hardly moves comes to lie still
    float sinceThrown = 0;
    engine::Vector3 stillAt;  // where the limb has stayed near
    float stillFor = 0;       // s

    void onPhysicsStep() override;
    void onAfterFrame() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionStay(const engine::Collision& collision) override;

private:
    void passThroughIfDriven(const engine::Collision& collision);
    void slowDown();
    void putBackOnTop();
};

}  // namespace rovanta

// On each remote rider: hands its follower's steering value to the rider's bike, whose control
// mode is touch, and throttle while the rider moves. The follower moves the bike's body, which
// is kinematic: the bike's own physics step then finds its wheels off the ground and lets them
// hang and stand, so after it this puts the axles back where they ride, turns the wheels with
// the bike's speed and turns the engine (its sound) with them.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace rovanta {

class BikeControl;
class UdpReceiveTransform;

class BikeControlForMultiPlayer : public engine::Behaviour<BikeControlForMultiPlayer> {
public:
    static void describe(engine::Handlers<BikeControlForMultiPlayer>&) {}

    BikeControl* bikeScript = nullptr;
    UdpReceiveTransform* receive_ = nullptr;

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

private:
    struct Wheel {
        engine::ObjectRef wheel, axle;
        engine::Vector3 axleRest;  // the axle's local position as built
        float turned = 0;          // degrees
    };
    std::array<Wheel, 2> wheels_;
    float engineRPM_ = 0;  // the engine's speed at the moved body's speed
};

}  // namespace rovanta

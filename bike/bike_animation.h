// The rider on a bike: feeds the rider's animator from the bike ("speed", "right", "grounded"),
// shows the dust behind a rolling bike, and throws the rider off when his event point runs into
// something at a speed far above anything this game reaches.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace rovanta {

class BikeControl;
class RiderAnimator;

class BikeAnimation : public engine::Component {
public:
    // Scene values; the rider object carries this component and the animator.
    RiderAnimator* animator = nullptr;
    BikeControl* bikeControl = nullptr;
    engine::Rigidbody* bikeBody = nullptr;
    engine::ObjectRef mitti;       // dust
    engine::ObjectRef eventPoint;  // where the rider's throw-off ray starts
    engine::AudioSource* crashSound = nullptr;
    engine::ObjectRef handLeft, handRight, footLeft, footRight;  // targets on the bike
    float RestTime = 3;                                          // seconds off the bike after a throw-off
    bool client_bool = false;  // a remote rider: fixed pose, steering from steerAmount

    static constexpr float kThrowOffSpeed = 950;  // bike speed unit

    float restTimer() const { return restTimer_; }
    bool riderGrounded() const { return groundTimer_ > 0; }
    // Sends the rider flying: unparented, animator off, body physical, the bike crashed.
    void throwOff();

    void onCreate() override;
    void onFrame() override;

private:
    void rayCheck();
    void keepOnBike();

    engine::ObjectRef seat_;  // the parent at creation (the bike's MainBody)
    engine::Vector3 seatPosition_;
    engine::Quaternion seatRotation_;
    float groundTimer_ = 0;  // 2 units, runs down by frame time x 10
    float right_ = 0;
    float restTimer_ = 0;
};

}  // namespace rovanta

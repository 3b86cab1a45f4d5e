#include "link/bike_control_for_multi_player.h"

#include "bike/bike_control.h"
#include "bike/drivetrain.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "link/udp_receive_transform.h"

namespace rovanta {

namespace {
// Below this bike speed (speed unit) the rider is standing: no throttle.
constexpr float kRolling = 1;
}  // namespace

void BikeControlForMultiPlayer::onStart() {
    bikeScript = object().getComponentInChildren<BikeControl>(true);
    receive_ = object().getComponent<UdpReceiveTransform>();
    if (!bikeScript) return;
    const ConnectWheel& w = bikeScript->bikeWheels.wheels;
    wheels_[0] = {w.wheelFront, w.AxleFront, {}, 0};
    wheels_[1] = {w.wheelBack, w.AxleBack, {}, 0};
    for (Wheel& wheel : wheels_) {
        if (auto* axle = wheel.axle.get()) wheel.axleRest = axle->localPosition();
    }
}

void BikeControlForMultiPlayer::onPhysicsStep() {
    const engine::Rigidbody* body = bikeScript ? bikeScript->body() : nullptr;
    if (!body || !body->isKinematic()) return;
    const float rolling = engine::dot(body->velocity(), object().forward());
    const float radius = bikeScript->bikeWheels.setting.Radius;
    const float turn = rolling / radius * engine().time().deltaTime * engine::kRad2Deg;
    // The hanging wheels give the drivetrain no speed to read: the engine turns with the speed
    // the body is moved at, through the gear the bike is in, as a ridden one's does.
    const float wheelRPM = rolling / radius * 60 / (2 * engine::kPi);
    engineRPM_ = nextMotorRPM(engineRPM_, wheelRPM, bikeScript->bikeSetting.gears[bikeScript->currentGear]);
    bikeScript->motorRPM = engineRPM_;
    for (Wheel& w : wheels_) {
        if (auto* axle = w.axle.get()) axle->setLocalPosition(w.axleRest);
        w.turned = engine::repeat(w.turned + turn, 360);
        if (auto* wheel = w.wheel.get()) wheel->setLocalRotation(engine::Quaternion::euler(w.turned, 0, 0));
    }
}

void BikeControlForMultiPlayer::onFrame() {
    if (!bikeScript || !receive_) return;
    bikeScript->steerAmount = receive_->steer_angle;
    bikeScript->accelFwd = bikeScript->speed > kRolling ? 1.0f : 0.0f;
}

}  // namespace rovanta

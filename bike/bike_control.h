// The motorbike: the player's bike ("myBike") and every computer rider's ("aiBike" + k). Each
// physics step turns throttle, brakes, nitro and steering into wheel torque, braking, slip and
// steering on two wheel colliders it makes for itself; each frame it leans the visible body into
// turns and rears it up under nitro. Speeds are in the bike speed unit, m/s x 2.7.
#pragma once

#include <array>

#include "bike/bike_input.h"
#include "bike/bike_settings.h"
#include "bike/drivetrain.h"
#include "bike/wheel_component.h"
#include "engine/core/component.h"

namespace engine {
class Rigidbody;
struct WheelHit;
}  // namespace engine

namespace rovanta {

class BikeControl : public engine::Behaviour<BikeControl> {
public:
    static void describe(engine::Handlers<BikeControl>& h);

    // --- scene values ----------------------------------------------------------------------
    ControlMode controlMode = ControlMode::simple;
    BikeSetting bikeSetting;
    BikeWheels bikeWheels;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    bool activeControl = true;             // the bike takes input at all
    engine::ObjectRef nossii;              // the nitro flame (player's bike only)
    BikeInputSource* inputSource = nullptr;  // simple and touch modes; none = no input
    bool skidMarks = true;                 // give each wheel collider a skid mark

    // --- drivetrain state --------------------------------------------------------------------
    float accel = 0;  // -1 .. 1, negative is the foot brake
    bool brake = false;
    bool shift = false;
    float steer = 0;
    float speed = 0;
    int currentGear = 0;
    bool NeutralGear = true;
    float motorRPM = 0;
    float wantedRPM = 0;
    float curTorque = 100;
    float powerShift = 100;
    bool shifmotor = false;
    bool shifting = false;
    float slip = 0;
    float w_rotate = 0;
    bool Backward = false;
    float shiftDelay = 0;  // seconds since the scene was loaded
    float shiftTime = 0;
    float Pitch = 0, PitchDelay = 0;
    bool grounded = true;
    bool crash = false;
    float Wheelie = 0;
    float MotorRotation = 0;
    float steer2 = 0;
    float flipRotate = 0;
    engine::Quaternion SteerRotation;
    std::array<engine::ObjectRef, 4> Particle;  // wheel effects, made on first need

    // Race end: the inputs are left as the end sequence set them.
    bool gEnd = false;
    // Written from outside in control mode touch (remote riders of a link race).
    float accelFwd = 0, accelBack = 0, steerAmount = 0;
    // Written by the computer rider's driver through Move.
    float accel_ai = 0, steer_ai = 0;
    bool brake_ai = false;

    // --- operations --------------------------------------------------------------------------
    void ShiftUp();
    void ShiftDown();
    // Stored upgrade levels of the player's bike, applied in the order setNos, setHandling,
    // setEngine; a stored level outside 0..2 leaves the setting as it is.
    void setEngine();
    void setHandling();
    void setNos();
    // Computer riders' input; the hand brake is not used.
    void Move(float steering, float accel_, float footbrake, float handbrake);

    const WheelComponent& frontWheel() const { return wheels_[0]; }
    const WheelComponent& rearWheel() const { return wheels_[1]; }
    engine::Rigidbody* body() const { return body_; }
    bool isPlayer() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    WheelComponent makeWheel(engine::ObjectRef wheel, engine::ObjectRef axle, bool drive, float maxSteer);
    void readInputs();
    void updateBrakeLights();
    void updateGearbox();
    float wheelStep(int index, float dt);  // returns the drive wheel's revolution sample
    void applyTorqueAndSteering(float efficiency);
    void updateEngineSound();
    void surfaceEffects(int index, const engine::WheelHit& hit, float dt);
    engine::SceneObject* wheelEffect(int index);
    void keepUpright(float dt);
    float timeNow() const;

    engine::Rigidbody* body_ = nullptr;
    std::array<WheelComponent, 2> wheels_{};
};

}  // namespace rovanta

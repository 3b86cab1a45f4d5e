// A raycast wheel on the rigid body of its nearest ancestor: suspension, tyre friction, motor
// and brake torque, steering. Plain fields are scene values, read every physics step.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {

class Collider;
class Rigidbody;

// Tyre force (as a multiple of the load) over slip: rises to the extremum, falls to the
// asymptote, flat beyond it; scaled by stiffness.
struct TyreFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    float evaluate(float slip) const;
};

struct JointSpring {
    float spring = 35000;         // N/m
    float damper = 4500;          // N·s/m
    float targetPosition = 0.5f;  // 0 = fully extended .. 1 = fully compressed
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0;  // suspension load, N
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;  // valid until the next physics step
    ObjectRef object;              // the object of the collider hit
};

class WheelCollider : public Component {
public:
    WheelCollider();
    ~WheelCollider() override;

    Vector3 center;                   // local to the wheel's object
    float radius = 0.5f;              // m
    float mass = 20;                  // kg, rotational inertia only
    float suspensionDistance = 0.3f;  // m of travel
    JointSpring suspensionSpring;
    TyreFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    TyreFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float wheelDampingRate = 0.25f;
    // Most grip a tyre has, as a cap on the friction stiffness: the tyre force is at most this
    // times the curve's value times the load, whatever the stiffness (even infinite).
    float maxFrictionStiffness = 3;
    float rollingResistance = 0.005f;  // of the load, as a torque at the radius (coasting drag)
    float motorTorque = 0;             // N·m, positive drives forward
    float brakeTorque = 0;             // N·m, >= 0
    float steerAngle = 0;              // degrees about the object's up axis, positive steers right

    float rpm() const;  // revolutions per minute, signed
    bool isGrounded() const;
    // The contact of the last physics step; false in the air.
    bool getGroundHit(WheelHit& hit) const;
    // World pose of the wheel's centre, with spin and steering.
    void getWorldPose(Vector3& position, Quaternion& rotation) const;
    Rigidbody* attachedRigidbody() const;

    // The component's Bullet-side state, defined in the physics module's internal.h.
    struct Impl;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend struct PhysicsAccess;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

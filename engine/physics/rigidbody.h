// A rigid body on the object: the physics world moves the object, and the object's colliders
// (and those of children without a body of their own) give it its shape.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class ForceMode { force, acceleration, impulse, velocityChange };

// Constraint flags, combined with |.
namespace constraints {
constexpr unsigned none = 0;
constexpr unsigned freezePositionX = 1u << 1;
constexpr unsigned freezePositionY = 1u << 2;
constexpr unsigned freezePositionZ = 1u << 3;
constexpr unsigned freezeRotationX = 1u << 4;
constexpr unsigned freezeRotationY = 1u << 5;
constexpr unsigned freezeRotationZ = 1u << 6;
constexpr unsigned freezePosition = freezePositionX | freezePositionY | freezePositionZ;
constexpr unsigned freezeRotation = freezeRotationX | freezeRotationY | freezeRotationZ;
constexpr unsigned freezeAll = freezePosition | freezeRotation;
}  // namespace constraints

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const;
    void setMass(float kg);
    float drag() const;
    void setDrag(float drag);
    float angularDrag() const;
    void setAngularDrag(float drag);
    bool useGravity() const;
    void setUseGravity(bool on);
    bool isKinematic() const;
    void setKinematic(bool on);
    // Freezes are about the body's own (local) axes for rotation, world axes for position.
    unsigned constraints() const;
    void setConstraints(unsigned flags);
    Vector3 centerOfMass() const;  // local
    void setCenterOfMass(Vector3 local);
    void setContinuousCollision(bool on);

    Vector3 velocity() const;  // m/s
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // rad/s, world axes
    void setAngularVelocity(Vector3 w);
    Vector3 pointVelocity(Vector3 worldPoint) const;

    void addForce(Vector3 force, ForceMode mode = ForceMode::force);
    void addRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::force);
    void addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::force);
    // Kinematic-friendly moves, carried out at the next physics step.
    void movePosition(Vector3 world);
    void moveRotation(Quaternion world);
    void wakeUp();
    // This body and `other` pass through each other from now on, until either is destroyed
    // (also this body's wheels: they do not stand on the other).
    void ignoreCollisionsWith(Rigidbody& other);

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

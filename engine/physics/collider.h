// Colliders give bodies their shape. A collider without a rigid body of its own belongs to the
// nearest ancestor's body (part of its compound shape) and moves with its object; with no body
// anywhere above it, it is static. A trigger collider reports overlaps instead of colliding.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

// Kinds of collider, for what a collider meets (combined with |).
namespace meets {
constexpr unsigned staticSolids = 1u << 0;    // solid colliders with no body: roads, walls
constexpr unsigned staticTriggers = 1u << 1;  // triggers with no body
constexpr unsigned dynamicBodies = 1u << 2;   // the solid colliders of a dynamic body
constexpr unsigned kinematicBodies = 1u << 3;
constexpr unsigned bodyTriggers = 1u << 4;  // triggers riding on a body
constexpr unsigned all = (1u << 5) - 1;
}  // namespace meets

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const;
    void setTrigger(bool on);
    // Offset of the shape in the object's local frame.
    Vector3 center() const;
    void setCenter(Vector3 local);
    // Coulomb friction (0 = ice) and restitution (0..1). A body made of several colliders uses
    // its first solid collider's values.
    float friction() const;
    void setFriction(float f);
    float bounciness() const;
    void setBounciness(float b);

    // The kinds of collider this one meets (`meets::all` by default). A pair is tested only when
    // each side meets the other's kind, and a pair left out raises no events: a road that only
    // bodies ride on costs nothing against the triggers passing through it. Only colliders
    // standing on their own (static colliders and triggers) are restricted; a body's solid
    // colliders meet all kinds. Ray casts see every collider whatever it meets.
    void setMeets(unsigned kinds);

    // The body this collider is part of, or nullptr for a static collider. Resolved at the next
    // physics step (or ray cast) after the hierarchy changed.
    Rigidbody* attachedRigidbody() const;

    // The component's Bullet-side state, defined in the physics module's internal.h.
    struct Impl;

    void onEnable() override;
    void onDisable() override;

    // Builds the Bullet shape for the object's current world scale (physics module only).
    virtual btCollisionShape* createShape(Vector3 worldScale) = 0;
    // Mesh colliders cannot be part of a moving body; they stay static.
    virtual bool staticOnly() const { return false; }

protected:
    Collider();
    // A setter changed the shape: it is rebuilt at the next physics step.
    void shapeChanged();

private:
    friend struct PhysicsAccess;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

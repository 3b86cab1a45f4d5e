// The physics system: a Bullet world that moves the scene's rigid bodies, runs the wheel
// colliders and reports triggers and collisions. Add it before the scene's objects are made:
// engine.addSystem<engine::PhysicsWorld>().
//
// Each physics step: wheel colliders → world step → bodies' poses written to their objects →
// trigger and collision events (collected during the step, one entry per collider pair,
// dispatched after it to the collider's object and, when different, to its body's object).
// An object's transform written by game code between steps teleports its body.
//
// What game code adds or reshapes (bodies, colliders, wheels, joints, a collider's size or mesh)
// reaches Bullet at two fixed points only: the start of each frame, before any component runs
// (so a ray in a scene's first frame sees its road), and the start of each world step. What is
// switched off or destroyed leaves at once. A ray cast only reads: it sees the world as the
// last step or the last of those points left it, and never changes what the next step does,
// so the rays a run casts (telemetry, cameras, shadows) cannot change its race.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/physics/debug_draw.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class WheelCollider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;  // valid until the end of the frame
    ObjectRef object;              // the collider's object
    Rigidbody* rigidbody = nullptr;
};

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void beginFrame() override;  // takes in what game code changed since the last step
    void physicsStep(float dt) override;

    Vector3 gravity() const;
    void setGravity(Vector3 g);  // m/s², (0, -9.81, 0) by default

    // Nearest hit along the ray within maxDistance (m); `ignore` skips the colliders of that
    // object and of its descendants. Sees only what the world has taken in (see above).
    bool raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers = false,
                 const SceneObject* ignore = nullptr);

    void debugDraw(PhysicsDebugDraw& out, unsigned what = debugdraw::all);

    // Tuning. Sub-steps of the wheel colliders per physics step.
    int wheelSubSteps = 4;

    struct Impl;  // defined in physics_world.cpp

    // Registration by the components (physics module only).
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    void add(Collider& c);
    void remove(Collider& c);
    void add(WheelCollider& w);
    void remove(WheelCollider& w);
    void add(Joint& j);
    void remove(Joint& j);
    void structureChanged();

private:
    friend struct PhysicsAccess;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

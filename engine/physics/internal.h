// The physics module's own view of its components: the Bullet objects behind them and the
// bookkeeping the world keeps. Only engine/physics sources include this (it pulls in Bullet).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

inline btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// The pose of a point (in obj's local units) and obj's axes, expressed in the local frame of
// `ancestor` (nullptr = world). One walk up the hierarchy, no matrices.
inline Pose poseIn(const SceneObject& obj, Vector3 localPoint, const SceneObject* ancestor) {
    Vector3 p = localPoint;
    Quaternion q;
    for (const SceneObject* o = &obj; o && o != ancestor; o = o->parent()) {
        p = o->localPosition() + o->localRotation() * scale(o->localScale(), p);
        q = o->localRotation() * q;
    }
    return {p, q.normalized()};
}

// An object's count of world pose changes when last taken, its world pose worked out then: the
// same count later means that neither it nor an ancestor has moved since.
struct PoseWatch {
    std::uint32_t changes = 0;
    bool taken = false;

    void take(const SceneObject& obj) {
        obj.localToWorld();
        changes = obj.poseChanges();
        taken = true;
    }
    bool unchanged(const SceneObject& obj) const { return taken && obj.poseChanges() == changes; }
};

inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }

// What a Bullet collision object stands for (its user index).
enum class ObjectKind : int { none = 0, body = 1, collider = 2 };

struct Rigidbody::Impl {
    explicit Impl(Rigidbody& o);
    ~Impl();

    Rigidbody& owner;
    PhysicsWorld* world = nullptr;  // set while registered
    bool inBullet = false;

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool gravity = true;
    bool kinematic = false;
    unsigned constraints = 0;
    bool comSet = false;
    Vector3 com;  // local, in the object's frame
    bool ccd = false;

    btCompoundShape compound{true, 4};
    std::unique_ptr<btRigidBody> body;

    std::vector<Collider*> solids;       // colliders in the compound
    std::vector<Collider*> triggers;     // trigger colliders following the body
    std::vector<WheelCollider*> wheels;  // filled each step
    std::vector<Impl*> ignoring;         // bodies this one passes through (both keep the pair)
    bool compoundDirty = true;

    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    // The object's local pose as we last wrote it: anything else is a teleport by game code.
    Vector3 syncedLocalPosition;
    Quaternion syncedLocalRotation;
    Vector3 preStepVelocity;

    // Object pose <-> Bullet centre-of-mass transform.
    btTransform comTransform(const Pose& objectPose) const;
    Pose objectPose() const;  // from Bullet
    void applyMassProps();    // mass, inertia, frozen axes, gravity, flags
    void rebuildCompound();
    void clampFrozenVelocity();
};

struct Collider::Impl {
    explicit Impl(Collider& o) : owner(o) {}
    ~Impl();

    Collider& owner;
    std::uint64_t serial = 0;       // creation order: events are dispatched in this order
    PhysicsWorld* world = nullptr;  // set while registered
    bool trigger = false;
    unsigned meets = meets::all;
    Vector3 center;
    float friction = 0.6f;
    float bounciness = 0;

    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeScale = Vector3::one();
    bool shapeDirty = true;

    enum class Placement { none, compound, follower, own };
    Placement placement = Placement::none;
    Rigidbody* body = nullptr;                  // attached body (solid: in its compound)
    std::unique_ptr<btCollisionObject> object;  // own object: static collider or trigger on a body
    bool objectInWorld = false;
    Pose lastPose;  // of the own object, to notice moves
};

struct WheelCollider::Impl {
    Rigidbody* body = nullptr;
    PhysicsWorld* world = nullptr;
    float omega = 0;        // rad/s, positive rolls forward
    float spinDegrees = 0;  // visual spin angle
    float compression = 0;  // m, 0 = fully extended
    bool grounded = false;
    WheelHit hit;
    // Kept for the debug drawing.
    Vector3 castFrom, castTo;
};

struct Joint::Impl {
    PhysicsWorld* world = nullptr;                      // set while registered
    std::unique_ptr<btConeTwistConstraint> constraint;  // while held
    Rigidbody* a = nullptr;                             // the joint's own body and the connected one, while held
    Rigidbody* b = nullptr;
    // The joint's frame (origin at the pivot, x along the twist axis) in each object's own
    // frame, taken when the joint first holds: the rest pose it bends away from.
    bool framesTaken = false;
    btTransform inA, inB;
};

// The components and the world keep their state private; the module's own files reach it
// through impl(component) or impl(world).
struct PhysicsAccess {
    static Rigidbody::Impl& impl(Rigidbody& b) { return *b.impl_; }
    static Collider::Impl& impl(Collider& c) { return *c.impl_; }
    static const Collider::Impl& impl(const Collider& c) { return *c.impl_; }
    static WheelCollider::Impl& impl(WheelCollider& w) { return *w.impl_; }
    static Joint::Impl& impl(Joint& j) { return *j.impl_; }
    static PhysicsWorld::Impl& impl(PhysicsWorld& w) { return *w.impl_; }
};
template <typename T>
decltype(auto) impl(T& owner) {
    return PhysicsAccess::impl(owner);
}

// What a collider, or a Bullet object, is as a `meets::` kind, and the kinds it meets.
struct Meeting {
    unsigned kind;
    unsigned meets;
};
Meeting meetingOf(const Collider& c);
Meeting meetingOf(const btCollisionObject& o);
inline bool meet(Meeting x, Meeting y) { return (x.meets & y.kind) && (y.meets & x.kind); }

btDiscreteDynamicsWorld& bullet(PhysicsWorld& w);  // the world's Bullet world

// The nearest solid hit between two points, skipping one Bullet object (a wheel's own body).
bool rayTestInternal(PhysicsWorld& w, Vector3 from, Vector3 to, const btCollisionObject* skip, RaycastHit& hit);

// Runs the wheels of one body through the step `h` on a private copy of its velocities (see
// wheel_collider.cpp) and writes the result back to the Bullet body.
void solveWheels(PhysicsWorld& world, Rigidbody::Impl& body, float h);

}  // namespace engine

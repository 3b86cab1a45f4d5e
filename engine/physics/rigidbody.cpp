/*
 * Drives one Bullet body on behalf of a scene component. The body's origin is the centre of mass,
 * not the object's origin, so poses are converted on the way in and out. Most settings are stored
 * in Impl and pushed to Bullet together by applyMassProps, whereas velocities, forces and torques
 * go straight to the body, which exists from construction, in or out of a world. Enabling enters
 * the PhysicsWorld and disabling leaves it; shape changes and move requests are only flagged here
 * for it to pick up.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The mass and inertia of 1 are placeholders until applyMassProps runs. Bullet keeps only the
// compound's address, so the compound must outlive the body.
Rigidbody::Impl::Impl(Rigidbody& o) : owner(o) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &compound, btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(static_cast<int>(ObjectKind::body));
    body->setUserPointer(this);
    // Without this flag Bullet overwrites the body's gravity with the world's on entry, undoing
    // what applyMassProps set.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet's defaults (0.8 m/s) put slowly sliding bodies to sleep.
    body->setSleepingThresholds(0.1f, 0.1f);
    body->setDamping(0, 0);  // drag is applied by the world, with our own meaning
}

// Ignore links are mutual raw pointers, so each peer has to forget this body before it is freed. A
// body is never in its own list, so the erase cannot disturb this loop.
Rigidbody::Impl::~Impl() {
    for (Impl* other : ignoring) {
        other->body->setIgnoreCollisionCheck(body.get(), false);
        std::erase(other->ignoring, this);
    }
}

// Object pose to body pose. An unrotated object at y = 1 with com (0, -0.4, 0) puts the body at y
// = 0.6; objectPose adds the 0.4 back.
btTransform Rigidbody::Impl::comTransform(const Pose& p) const {
    return toBt(p) * btTransform(btQuaternion::getIdentity(), toBt(com));
}

Pose Rigidbody::Impl::objectPose() const {
    btTransform t = body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-com));
    return {fromBt(t.getOrigin()), fromBt(t.getRotation()).normalized()};
}

// Rebuilds everything Bullet derives from the mass, shape, constraints and gravity settings. The
// order matters: setMassProps recomputes the inverse inertia and sets or clears the static flag,
// so the freezes and collision flags come after it.
void Rigidbody::Impl::applyMassProps() {
    // Bullet wants zero mass for a body that forces cannot move. The stored mass is kept for the
    // return to dynamic.
    float m = kinematic ? 0.0f : std::max(mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (compound.getNumChildShapes() > 0) {
            compound.calculateLocalInertia(m, inertia);
        } else {
            // No shapes yet. Bullet turns zero inertia into zero inverse inertia, which would
            // leave the body unable to rotate.
            inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);
        }
    }
    body->setMassProps(m, inertia);
    int flags =
        body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // Rotation freezes are about the body's own axes: zero the inverse inertia on those axes
    // (Bullet's angular factor works on world axes and would not follow a yawing body).
    btVector3 inv = body->getInvInertiaDiagLocal();
    if (constraints & constraints::freezeRotationX) inv.setX(0);
    if (constraints & constraints::freezeRotationY) inv.setY(0);
    if (constraints & constraints::freezeRotationZ) inv.setZ(0);
    body->setInvInertiaDiagLocal(inv);
    // Bullet's implicit gyroscopic term reads the inertia back from its inverse, so a frozen axis
    // has zero inertia there and its Newton step divides by almost nothing: one step of pitch and
    // yaw together rolled a frozen body by tens of degrees. A body with a frozen axis goes without
    // it (the term only matters for fast-spinning free bodies).
    int gyro = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    body->setFlags((constraints & constraints::freezeRotation) ? body->getFlags() & ~gyro : body->getFlags() | gyro);
    body->setLinearFactor(btVector3((constraints & constraints::freezePositionX) ? 0 : 1,
                                    (constraints & constraints::freezePositionY) ? 0 : 1,
                                    (constraints & constraints::freezePositionZ) ? 0 : 1));
    // Outside a world the gravity is zero, so this must run again once `world` is set. Bullet
    // multiplies the acceleration by the current mass, hence after setMassProps.
    Vector3 g = world && gravity ? world->gravity() : Vector3::zero();
    body->setGravity(toBt(g));
    // Refreshes the world-space inverse inertia, so torque impulses applied before the next step
    // already respect the new values.
    body->updateInertiaTensor();
    if (kinematic || !wheels.empty()) body->setActivationState(DISABLE_DEACTIVATION);
    clampFrozenVelocity();
}

// Bullet's linear factor and the zeroed inertia stop forces, not a velocity the body already has.
// Position freezes act on world axes, rotation freezes on body axes: with X frozen and the body
// yawed 90° about Y, a world spin of (0, 0, 2) is -2 about local X and becomes zero.
void Rigidbody::Impl::clampFrozenVelocity() {
    btVector3 v = body->getLinearVelocity() * body->getLinearFactor();
    body->setLinearVelocity(v);
    if (constraints & constraints::freezeRotation) {
        const btMatrix3x3& basis = body->getWorldTransform().getBasis();
        btVector3 local = basis.transpose() * body->getAngularVelocity();
        if (constraints & constraints::freezeRotationX) local.setX(0);
        if (constraints & constraints::freezeRotationY) local.setY(0);
        if (constraints & constraints::freezeRotationZ) local.setZ(0);
        body->setAngularVelocity(basis * local);
    }
}

// --- the component -----------------------------------------------------------------------------

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>(*this)) {}

// Also covers destruction while still registered, so the world is not left with a freed body.
Rigidbody::~Rigidbody() {
    if (impl_->world) impl_->world->remove(*this);
}

float Rigidbody::mass() const { return impl_->mass; }
void Rigidbody::setMass(float kg) {
    if (kg == impl_->mass) return;
    impl_->mass = std::max(kg, 1e-4f);
    impl_->applyMassProps();
}
float Rigidbody::drag() const { return impl_->drag; }
void Rigidbody::setDrag(float d) { impl_->drag = std::max(0.0f, d); }
float Rigidbody::angularDrag() const { return impl_->angularDrag; }
void Rigidbody::setAngularDrag(float d) { impl_->angularDrag = std::max(0.0f, d); }
bool Rigidbody::useGravity() const { return impl_->gravity; }
void Rigidbody::setUseGravity(bool on) {
    if (on == impl_->gravity) return;
    impl_->gravity = on;
    impl_->applyMassProps();
}
bool Rigidbody::isKinematic() const { return impl_->kinematic; }
void Rigidbody::setKinematic(bool on) {
    if (on == impl_->kinematic) return;
    // Held in a local so that re-entry does not depend on what remove leaves in impl_->world.
    PhysicsWorld* w = impl_->world;
    // The broadphase group differs between kinematic and dynamic bodies: re-enter the world.
    if (w) w->remove(*this);
    impl_->kinematic = on;
    if (on) {
        // setVelocity and setAngularVelocity refuse kinematic bodies, so leftover motion is
        // cleared here.
        impl_->body->setLinearVelocity(btVector3(0, 0, 0));
        impl_->body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // setActivationState cannot leave DISABLE_DEACTIVATION, so the change is forced.
        // applyMassProps sets it again if the body has wheels.
        impl_->body->forceActivationState(ACTIVE_TAG);
    }
    impl_->applyMassProps();
    if (w) w->add(*this);
}
unsigned Rigidbody::constraints() const { return impl_->constraints; }
void Rigidbody::setConstraints(unsigned flags) {
    if (flags == impl_->constraints) return;
    impl_->constraints = flags;
    impl_->applyMassProps();
}
Vector3 Rigidbody::centerOfMass() const { return impl_->com; }
void Rigidbody::setCenterOfMass(Vector3 local) {
    if (impl_->comSet && local == impl_->com) return;
    // Passing the current value still counts as an explicit choice, so this is recorded before the
    // second early return.
    impl_->comSet = true;
    if (local == impl_->com) return;
    // Keep the object where it is: only the body's reference point moves.
    Pose pose = impl_->objectPose();
    // The pose must be read first, because objectPose uses com. The compound lives in the body's
    // frame, which now moves, so its children need new offsets.
    impl_->com = local;
    impl_->compoundDirty = true;
    impl_->body->setWorldTransform(impl_->comTransform(pose));
    if (impl_->world) impl_->world->structureChanged();
}
// Sized from the shapes present at the call: extents of 2 × 1.5 × 4 m give size 1.5, so sweeping
// starts above 0.75 m of motion per step, with a 0.3 m sphere. A zero threshold turns it off.
void Rigidbody::setContinuousCollision(bool on) {
    impl_->ccd = on;
    if (!on) {
        impl_->body->setCcdMotionThreshold(0);
        return;
    }
    btVector3 lo, hi;
    impl_->compound.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = hi - lo;
    float size = impl_->compound.getNumChildShapes() ? std::max(0.05f, ext[ext.minAxis()]) : 0.5f;
    impl_->body->setCcdMotionThreshold(0.5f * size);
    impl_->body->setCcdSweptSphereRadius(0.2f * size);
}

Vector3 Rigidbody::velocity() const { return fromBt(impl_->body->getLinearVelocity()); }
void Rigidbody::setVelocity(Vector3 v) {
    if (impl_->kinematic) return;
    impl_->body->setLinearVelocity(toBt(v));
    impl_->clampFrozenVelocity();
    // A sleeping body is not integrated, so the new velocity would have no effect until something
    // woke it.
    impl_->body->activate();
}
Vector3 Rigidbody::angularVelocity() const { return fromBt(impl_->body->getAngularVelocity()); }
void Rigidbody::setAngularVelocity(Vector3 w) {
    if (impl_->kinematic) return;
    impl_->body->setAngularVelocity(toBt(w));
    impl_->clampFrozenVelocity();
    impl_->body->activate();
}
// Linear velocity plus spin × arm from the centre of mass: moving at (0, 0, 10) with spin (0, 2,
// 0), a point 1 m along +X moves at (0, 0, 8).
Vector3 Rigidbody::pointVelocity(Vector3 worldPoint) const {
    const btRigidBody& b = *impl_->body;
    return fromBt(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

// Forces accumulate until the world step, while impulses change the velocity at once. The
// mass-independent modes multiply by the mass that Bullet divides out again: 2 m/s² on 1200 kg is
// applied as 2400 N.
void Rigidbody::addForce(Vector3 f, ForceMode mode) {
    btRigidBody& b = *impl_->body;
    if (impl_->kinematic) return;
    b.activate();
    switch (mode) {
        case ForceMode::force:
            b.applyCentralForce(toBt(f));
            break;
        case ForceMode::acceleration:
            b.applyCentralForce(toBt(f * impl_->mass));
            break;
        case ForceMode::impulse:
            b.applyCentralImpulse(toBt(f));
            break;
        case ForceMode::velocityChange:
            b.applyCentralImpulse(toBt(f * impl_->mass));
            break;
    }
}
void Rigidbody::addRelativeForce(Vector3 localForce, ForceMode mode) {
    addForce(object().rotation() * localForce, mode);
}
void Rigidbody::addTorque(Vector3 t, ForceMode mode) {
    btRigidBody& b = *impl_->body;
    if (impl_->kinematic) return;
    b.activate();
    switch (mode) {
        case ForceMode::force:
            b.applyTorque(toBt(t));
            break;
        case ForceMode::impulse:
            b.applyTorqueImpulse(toBt(t));
            break;
        // These two ignore the inertia: they change the angular velocity directly.
        case ForceMode::acceleration:
        case ForceMode::velocityChange: {
            // Applied immediately as one step's worth: 3 rad/s² with a 0.02 s step adds 0.06
            // rad/s. This bypasses the inverse inertia, so frozen axes have to be clamped
            // afterwards.
            float scaleBy = mode == ForceMode::acceleration ? engine().time().fixedDeltaTime : 1.0f;
            b.setAngularVelocity(b.getAngularVelocity() + toBt(t * scaleBy));
            impl_->clampFrozenVelocity();
            break;
        }
    }
}
void Rigidbody::addForceAtPosition(Vector3 f, Vector3 worldPoint, ForceMode mode) {
    btRigidBody& b = *impl_->body;
    if (impl_->kinematic) return;
    b.activate();
    // The arm starts at the centre of mass, not the object's origin. The mass-independent modes
    // cancel only the mass; the resulting spin still depends on the inertia.
    btVector3 rel = toBt(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::force:
            b.applyForce(toBt(f), rel);
            break;
        case ForceMode::acceleration:
            b.applyForce(toBt(f * impl_->mass), rel);
            break;
        case ForceMode::impulse:
            b.applyImpulse(toBt(f), rel);
            break;
        case ForceMode::velocityChange:
            b.applyImpulse(toBt(f * impl_->mass), rel);
            break;
    }
}
// Only records the target; the body does not move here, and a later call replaces a pending one.
void Rigidbody::movePosition(Vector3 world) {
    impl_->hasMovePosition = true;
    impl_->movePosition = world;
}
void Rigidbody::moveRotation(Quaternion world) {
    impl_->hasMoveRotation = true;
    impl_->moveRotation = world.normalized();
}
// The true argument wakes kinematic bodies too, which a plain activate() skips.
void Rigidbody::wakeUp() { impl_->body->activate(true); }

// Recorded on both sides so that whichever body dies first can unlink itself. Self and repeated
// calls do nothing.
void Rigidbody::ignoreCollisionsWith(Rigidbody& other) {
    Impl& a = *impl_;
    Impl& b = *other.impl_;
    if (&a == &b || std::find(a.ignoring.begin(), a.ignoring.end(), &b) != a.ignoring.end()) return;
    a.ignoring.push_back(&b);
    b.ignoring.push_back(&a);
    a.body->setIgnoreCollisionCheck(b.body.get(), true);
    b.body->setIgnoreCollisionCheck(a.body.get(), true);
    // Contacts the two already have would still be solved: drop them.
    for (Impl* i : {&a, &b}) {
        // A body outside Bullet has no broadphase handle and no contacts. For the others this
        // clears cached contacts with every neighbour; pairs still allowed to collide get theirs
        // rebuilt in the next collision pass.
        if (!i->inBullet) continue;
        btDiscreteDynamicsWorld& w = bullet(*i->world);
        w.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(i->body->getBroadphaseHandle(),
                                                                          w.getDispatcher());
    }
}

void Rigidbody::onCreate() {}
void Rigidbody::onEnable() {
    // Without a PhysicsWorld system the body stays unregistered, and its setters still work.
    if (auto* w = engine().system<PhysicsWorld>()) w->add(*this);
}
void Rigidbody::onDisable() {
    if (impl_->world) impl_->world->remove(*this);
}
void Rigidbody::onDestroy() {}

}  // namespace engine

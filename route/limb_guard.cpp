#include "route/limb_guard.h"

#include "engine/core/contact.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace rovanta {

using engine::Vector3;

namespace {
// A fixed surface this little above a limb's pivot is one it went through: nothing on the
// tracks overhangs the road this low.
constexpr float kThrough = 1.5f;
constexpr float kLift = 0.1f;      // m above the surface a limb is put back
constexpr float kHand = 0.1f;      // m
constexpr float kStillFor = 1.0f;  // s
}  // namespace

void LimbGuard::onPhysicsStep() {
    const float dt = engine().time().fixedDeltaTime;
    sinceThrown += dt;
    slowDown();
    putBackOnTop();
    // On the ground a limb may twitch for ever where the road meets the land beside it, or
    // lying bent against its joint's stop: once the tumble is over, a limb that has stayed
    // within a hand's breadth for a second lies still where it is.
    auto* body = object().getComponent<engine::Rigidbody>();
    if (!body || body->isKinematic() || sinceThrown < restAfter) return;
    const Vector3 at = object().position();
    if (stillFor == 0 || engine::distance(at, stillAt) > kHand) {
        stillAt = at;
        stillFor = dt;
        return;
    }
    stillFor += dt;
    if (stillFor > kStillFor) body->setKinematic(true);
}

// Also once the frame's steps are done, so that no frame shows the limb under the road.
void LimbGuard::onAfterFrame() { putBackOnTop(); }

void LimbGuard::onCollisionEnter(const engine::Collision& collision) {
    if (sinceThrown > crashTime) passThroughIfDriven(collision);
    slowDown();  // a crushing step is over by now: no further step at its speed
}

// Still against one once the tumble is over: caught between it and the road.
void LimbGuard::onCollisionStay(const engine::Collision& collision) {
    if (sinceThrown > restAfter) passThroughIfDriven(collision);
}

void LimbGuard::passThroughIfDriven(const engine::Collision& collision) {
    auto* mine = object().getComponent<engine::Rigidbody>();
    const engine::SceneObject* other = collision.body.get();
    auto* theirs = other ? other->getComponent<engine::Rigidbody>() : nullptr;
    if (mine && theirs && theirs->isKinematic()) mine->ignoreCollisionsWith(*theirs);
}

void LimbGuard::slowDown() {
    auto* body = object().getComponent<engine::Rigidbody>();
    if (!body) return;
    const Vector3 v = body->velocity();
    if (v.length() > topSpeed) body->setVelocity(v.normalized() * topSpeed);
}

// Looking up from the limb's pivot: the underside of a fixed surface close above it (not a
// vehicle's: a limb may lie under a car) is the road it went through.
void LimbGuard::putBackOnTop() {
    auto* physics = engine().system<engine::PhysicsWorld>();
    auto* body = object().getComponent<engine::Rigidbody>();
    if (!physics || !body || body->isKinematic()) return;
    engine::RaycastHit hit;
    const Vector3 at = object().position();
    const engine::SceneObject* ragdoll = object().parent() ? object().parent() : &object();
    if (!physics->raycast(at, Vector3::up(), kThrough, hit, false, ragdoll) || hit.rigidbody) return;
    object().setPosition({at.x, hit.point.y + kLift, at.z});
    body->setVelocity(Vector3::zero());  // what pushed it under would push it again
}

}  // namespace rovanta

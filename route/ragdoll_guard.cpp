#include "route/ragdoll_guard.h"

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
constexpr float kLift = 0.1f;  // m above the surface a limb is put back
}  // namespace

void RagdollGuard::onPhysicsStep() {
    for (engine::SceneObject* limb : object().children()) {
        auto* body = limb->getComponent<engine::Rigidbody>();
        if (!body) continue;
        const Vector3 v = body->velocity();
        if (v.length() > topSpeed) body->setVelocity(v.normalized() * topSpeed);
    }
    putBackOnTop();
}

// Also once the frame's steps are done, so that no frame shows a limb under the road.
void RagdollGuard::onAfterFrame() { putBackOnTop(); }

// Looking up from each limb's pivot: the underside of a fixed surface close above it (not a
// vehicle's: a limb may lie under a car) is the road it went through.
void RagdollGuard::putBackOnTop() {
    auto* physics = engine().system<engine::PhysicsWorld>();
    if (!physics) return;
    for (engine::SceneObject* limb : object().children()) {
        auto* body = limb->getComponent<engine::Rigidbody>();
        engine::RaycastHit hit;
        const Vector3 at = limb->position();
        if (!body || !physics->raycast(at, Vector3::up(), kThrough, hit, false, &object()) || hit.rigidbody) continue;
        limb->setPosition({at.x, hit.point.y + kLift, at.z});
        body->setVelocity(Vector3::zero());  // what pushed it under would push it again
    }
}

}  // namespace rovanta

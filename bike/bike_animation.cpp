/*
 * Drives the rider's figure from the bike and moves it between two states: seated, parented to the
 * bike with the animator on, or thrown off, loose with a physics body of its own. Each frame feeds
 * the animator and the dust, then casts the throw-off ray, then either counts down the rest time
 * or puts the rider back. The rest timer keeps the states apart, and the bike's crash flag, set on
 * the throw and cleared on the return, tells the bike which one holds.
 */
#include "bike/bike_animation.h"

#include "bike/bike_control.h"
#include "bike/rider_animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace rovanta {

using engine::Quaternion;
using engine::Vector3;

// The seat and the local pose have to be taken while the rider still sits on the bike, as
// keepOnBike restores exactly these. Without a parent seat_ stays empty and the rider is not
// reseated.
void BikeAnimation::onCreate() {
    if (auto* parent = object().parent()) seat_ = parent;
    seatPosition_ = object().localPosition();
    seatRotation_ = object().localRotation();
}

void BikeAnimation::onFrame() {
    if (!animator || !bikeControl) return;
    const float dt = engine().time().deltaTime;
    const BikeControl& bike = *bikeControl;

    // Returns before the dust, the ray and keepOnBike, so a remote rider is not thrown off or
    // reseated from here.
    if (client_bool) {
        animator->setFloat("speed", 60);
        animator->setFloat("right", bike.steerAmount);
        animator->setBool("grounded", true);
        return;
    }

    // The bike's speed is a length and carries no sign, so reversing is told from the gear and the
    // Backward flag.
    bool reversing = bike.currentGear == 0 && bike.Backward;
    animator->setFloat("speed", reversing ? -bike.speed : bike.speed);
    // The ground is kept for 0.2 s after the wheels leave it, so small hops do not flap the legs.
    groundTimer_ = bike.grounded ? 2.0f : engine::moveTowards(groundTimer_, 0, dt * 10);
    right_ = (bike.speed > 50 && riderGrounded()) ? bike.steer : engine::lerp(right_, 0, dt * 10);
    animator->setFloat("right", right_);
    animator->setBool("grounded", riderGrounded());

    if (auto* dust = mitti.get()) {
        bool show = bikeBody && bikeBody->velocity().length() >= 0.5f && riderGrounded();
        if (dust->activeSelf() != show) dust->setActive(show);
    }

    // Comes before the timer test: a throw-off here sets restTimer_, which stops keepOnBike from
    // reseating the rider in the same frame.
    rayCheck();
    if (restTimer_ > 0) {
        restTimer_ = engine::moveTowards(restTimer_, 0, dt);
    } else {
        keepOnBike();
    }
}

void BikeAnimation::rayCheck() {
    auto* point = eventPoint.get();
    auto* world = engine().system<engine::PhysicsWorld>();
    if (!point || !world || bikeControl->speed <= kThrowOffSpeed || restTimer_ > 0) return;
    // Off the ground the ray dips by 0.25 for each 1 forward, about 14 degrees.
    Vector3 dir = riderGrounded() ? point->forward() : point->transformDirection({0, -0.25f, 1});
    engine::RaycastHit hit;
    if (world->raycast(point->position(), dir.normalized(), 1, hit, false, bikeControl->object().root())) throwOff();
}

void BikeAnimation::throwOff() {
    // A second call while the rider is already off skips this block, so the sound does not repeat,
    // but the rest time starts again.
    if (object().parent()) {
        object().setParent(nullptr, true);
        if (crashSound) crashSound->play();
    }
    if (animator) animator->setEnabled(false);
    // One body for the whole figure: the limbs fall as the rider does.
    auto* body = object().getComponent<engine::Rigidbody>();
    // The body and capsule are made on the first throw only; keepOnBike switches them off and
    // later throws switch them on again.
    if (!body) {
        auto& capsule = object().addComponent<engine::CapsuleCollider>();
        capsule.setRadius(0.25f);
        capsule.setHeight(1.6f);
        capsule.setCenter({0, 0.4f, 0});
        body = &object().addComponent<engine::Rigidbody>();
        body->setMass(80);
    } else {
        body->setEnabled(true);
        if (auto* c = object().getComponent<engine::Collider>()) c->setEnabled(true);
    }
    if (bikeBody) body->setVelocity(bikeBody->velocity());
    if (bikeControl) bikeControl->crash = true;
    restTimer_ = RestTime;
}

void BikeAnimation::keepOnBike() {
    auto* seat = seat_.get();
    if (seat && object().parent() != seat) {
        if (auto* body = object().getComponent<engine::Rigidbody>()) body->setEnabled(false);
        if (auto* c = object().getComponent<engine::Collider>()) c->setEnabled(false);
        object().setParent(seat, false);
        object().setLocalPosition(seatPosition_);
        object().setLocalRotation(seatRotation_);
    }
    if (animator && !animator->enabled()) animator->setEnabled(true);
    // Runs once per crash, since the flag is cleared at the end: a push upwards, and the bike set
    // level in its old heading.
    if (bikeControl && bikeControl->crash) {
        if (bikeBody) {
            bikeBody->addForce(Vector3::up() * 10000, engine::ForceMode::force);
            Vector3 heading = bikeControl->object().forward();
            heading.y = 0;
            bikeControl->object().setRotation(Quaternion::lookRotation(heading));
        }
        bikeControl->crash = false;
    }
}

}  // namespace rovanta

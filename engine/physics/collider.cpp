#include "engine/physics/collider.h"

#include <atomic>

#include "engine/core/engine.h"
#include "engine/physics/internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
std::uint64_t nextSerial() {
    static std::uint64_t counter = 0;  // main thread only
    return ++counter;
}
}  // namespace

Collider::Impl::~Impl() = default;

Collider::Collider() : impl_(std::make_unique<Impl>(*this)) { impl_->serial = nextSerial(); }

Collider::~Collider() {
    if (impl_->world) impl_->world->remove(*this);
}

bool Collider::isTrigger() const { return impl_->trigger; }
void Collider::setTrigger(bool on) {
    if (on == impl_->trigger) return;
    impl_->trigger = on;
    // A trigger on a body is an object of its own, a solid collider part of the compound:
    // both are placed again.
    if (impl_->world) {
        impl_->world->remove(*this);
        if (isActiveAndEnabled()) engine().system<PhysicsWorld>()->add(*this);
    }
}
void Collider::setMeets(unsigned kinds) {
    kinds &= meets::all;
    if (kinds == impl_->meets) return;
    impl_->meets = kinds;
    // Bullet reads what an object meets as it joins the world.
    if (impl_->world) {
        impl_->world->remove(*this);
        if (isActiveAndEnabled()) engine().system<PhysicsWorld>()->add(*this);
    }
}
Vector3 Collider::center() const { return impl_->center; }
void Collider::setCenter(Vector3 local) { impl_->center = local; }  // picked up each step
float Collider::friction() const { return impl_->friction; }
void Collider::setFriction(float f) {
    impl_->friction = std::max(0.0f, f);
    shapeChanged();
}
float Collider::bounciness() const { return impl_->bounciness; }
void Collider::setBounciness(float b) {
    impl_->bounciness = clamp01(b);
    shapeChanged();
}
Rigidbody* Collider::attachedRigidbody() const { return impl_->body; }

void Collider::shapeChanged() {
    // The flag is set even outside a world, so the change is not lost.
    impl_->shapeDirty = true;
    if (impl_->world) impl_->world->structureChanged();
}

void Collider::onEnable() {
    if (auto* w = engine().system<PhysicsWorld>()) w->add(*this);
}
void Collider::onDisable() {
    if (impl_->world) impl_->world->remove(*this);
}

}  // namespace engine

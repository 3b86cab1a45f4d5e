/*
 * Keeps a joint registered with the physics world while it is enabled, and reports whether a
 * Bullet constraint exists for it at the moment.
 */
#include "engine/physics/joint.h"

#include "engine/core/engine.h"
#include "engine/physics/internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

Joint::Joint() : impl_(std::make_unique<Impl>()) {}

Joint::~Joint() {
    if (impl_->world) impl_->world->remove(*this);
}

bool Joint::holding() const { return impl_->constraint != nullptr; }

void Joint::onEnable() {
    // Without a PhysicsWorld system the joint simply stays unregistered.
    if (auto* w = engine().system<PhysicsWorld>()) w->add(*this);
}
void Joint::onDisable() {
    if (impl_->world) impl_->world->remove(*this);
}

}  // namespace engine

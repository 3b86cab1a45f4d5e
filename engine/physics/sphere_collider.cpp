/*
 * Builds a Bullet sphere from a local radius and world scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/physics/internal.h"

namespace engine {

void SphereCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

btCollisionShape* SphereCollider::createShape(Vector3 worldScale) {
    float s = std::max({std::fabs(worldScale.x), std::fabs(worldScale.y), std::fabs(worldScale.z)});
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; zero becomes 0.001.
    return new btSphereShape(std::max(1e-3f, std::fabs(radius_) * s));
}

}  // namespace engine

/*
 * Holds a box's size and builds its Bullet shape, reporting real size changes through
 * shapeChanged.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/internal.h"

namespace engine {

void BoxCollider::setSize(Vector3 s) {
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

btCollisionShape* BoxCollider::createShape(Vector3 worldScale) {
    Vector3 half = scale(size_, worldScale) * 0.5f;
    // Bullet takes half extents. Mirrored scales count as positive, and flat sides keep 0.001.
    return new btBoxShape(btVector3(std::max(std::fabs(half.x), 1e-3f), std::max(std::fabs(half.y), 1e-3f),
                                    std::max(std::fabs(half.z), 1e-3f)));
}

}  // namespace engine

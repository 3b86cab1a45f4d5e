/*
 * Turns a radius, a full length and an axis into a Bullet capsule at world scale; a setter given a
 * new value marks the shape for rebuilding.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/physics/internal.h"

namespace engine {

void CapsuleCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}
void CapsuleCollider::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    shapeChanged();
}
void CapsuleCollider::setDirection(Axis a) {
    if (a == direction_) return;
    direction_ = a;
    shapeChanged();
}

btCollisionShape* CapsuleCollider::createShape(Vector3 s) {
    float ax = std::fabs(s.x), ay = std::fabs(s.y), az = std::fabs(s.z);
    float along = direction_ == Axis::x ? ax : direction_ == Axis::y ? ay : az;
    // The cross-section stays round, so the larger cross scale wins: scale (1, 2, 3) along y gives
    // 3.
    float across = direction_ == Axis::x   ? std::max(ay, az)
                   : direction_ == Axis::y ? std::max(ax, az)
                                           : std::max(ax, ay);
    float r = std::max(1e-3f, std::fabs(radius_) * across);
    // Bullet takes the length between the cap centres: the defaults at scale 1 give 2 - 2 * 0.5 =
    // 1. Shorter heights clamp to 0, a sphere.
    float cylinder = std::max(0.0f, std::fabs(height_) * along - 2 * r);
    switch (direction_) {
        case Axis::x:
            return new btCapsuleShapeX(r, cylinder);
        case Axis::y:
            return new btCapsuleShape(r, cylinder);
        case Axis::z:
            return new btCapsuleShapeZ(r, cylinder);
    }
    return new btCapsuleShape(r, cylinder);
}

}  // namespace engine

#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Axis { x = 0, y = 1, z = 2 };
    float radius() const { return radius_; }
    void setRadius(float r);
    // Full length along the axis, caps included (never less than two radii).
    float height() const { return height_; }
    void setHeight(float h);
    Axis direction() const { return direction_; }
    void setDirection(Axis a);
    btCollisionShape* createShape(Vector3 worldScale) override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    Axis direction_ = Axis::y;
};

}  // namespace engine

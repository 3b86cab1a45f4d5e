#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }  // local units, scaled by the largest axis
    void setRadius(float r);
    btCollisionShape* createShape(Vector3 worldScale) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine

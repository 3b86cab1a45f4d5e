#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }  // full edge lengths, local units
    void setSize(Vector3 s);
    btCollisionShape* createShape(Vector3 worldScale) override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine

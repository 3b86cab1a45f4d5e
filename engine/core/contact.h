// What a component is told about a trigger or a collision. The colliders belong to the physics
// module; game code that looks inside them includes its headers.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {

class Collider;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // pointing from the other collider towards this one
    float separation = 0;
};

struct Collision {
    Collider* collider = nullptr;  // the other collider (valid during the call only)
    ObjectRef object;              // the other collider's object
    ObjectRef body;                // the object of the other collider's rigid body, if any
    Collider* thisCollider = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;  // m/s, other relative to this
};

}  // namespace engine

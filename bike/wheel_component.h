// One wheel of a bike as the bike component sees it: the visual wheel and axle, the wheel
// collider it made for it, and the wheel's visual spin.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {
class WheelCollider;
}

namespace rovanta {

struct WheelComponent {
    engine::ObjectRef wheel;                    // visual wheel
    engine::ObjectRef axle;                     // visual axle or fork
    engine::WheelCollider* collider = nullptr;  // on a child of the bike, lives as long as it
    engine::Vector3 startPos;                   // the axle's local position at creation
    float rotation = 0;                         // visual spin, degrees
    float maxSteer = 0;                         // steering lock, degrees (0 for the rear wheel)
    bool drive = false;
};

}  // namespace rovanta

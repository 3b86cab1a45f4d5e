// The ragdoll rider's view: from a few metres behind where the rider was heading and above the
// ragdoll's torso, it follows the torso as it tumbles and settles, always looking at it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace rovanta {

class RagdollCam : public engine::Component {
public:
    engine::ObjectRef target;  // the torso
    float distance = 4;        // metres behind it, along the heading of the ragdoll's root
    float height = 3;          // metres above it: high enough to look over the bike he came off
    float damping = 4;         // per second: how quickly the view catches up

    void onAfterFrame() override;
};

}  // namespace rovanta

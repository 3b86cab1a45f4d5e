// A checkpoint: when a rider's "kokoco" trigger enters it, the rider's record takes the
// checkpoint's number (its own object's name, "0012" is 12) as its progress.
#pragma once

#include "engine/core/component.h"

namespace rovanta {

class posSystem : public engine::Behaviour<posSystem> {
public:
    int jaga = 0;  // declared in the scene; not used

    // Sends "SetPoints" with the number upwards from the rider's trigger object.
    void PositionUpdate(engine::SceneObject& bike_pos, int index);

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace rovanta

// The near-miss volume: it rides with the player's bike (1 above it, turned with it) and tells
// the bike ("nearBonus") of every traffic zone ("janta") that comes into it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace rovanta {

class nearMissWalaKaam : public engine::Component {
public:
    engine::ObjectRef target;  // the player's bike

    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace rovanta

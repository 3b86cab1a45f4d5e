// The "WRONG WAY" notice of the player's bike: while its race runs, heading against the route
// for 2 s shows `notice` until the bike faces the right way again (the timing is lap_rules.h's).
// It reads the road's direction from the bike's safety net.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "race/lap_rules.h"

namespace rovanta {

class WrongWayNotice : public engine::Component {
public:
    engine::ObjectRef notice;  // shown while riding the wrong way
    WrongWay state;

    void onPhysicsStep() override;
    void onDisable() override;

private:
    void show(bool shown);
};

}  // namespace rovanta

// The race set-up on the camera rig (whose child 1 is the game camera). So far it holds the two
// rig modes the player's bike asks for on every camera change: first person seats the rig on
// the current rider anchor, third person hands it to the chase camera. Building and tearing
// down races comes with the race set-up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rovanta {

class startingCamSet : public engine::Behaviour<startingCamSet> {
public:
    static void describe(engine::Handlers<startingCamSet>& h);

    engine::ObjectRef ppp;          // the current rider anchor (first-person seat)
    engine::ObjectRef meraSkootar;  // the player's bike of the current race

    // Where the rig sits on the rider anchor.
    static constexpr engine::Vector3 kSeat{0, 0.3f, -0.3f};

    void bandayDaPutarBan();  // first person
    void laawaris();          // third person
};

}  // namespace rovanta

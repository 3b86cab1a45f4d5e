// The player's bike ridden by the computer riders' driver (a route tracker and BikeAIControl
// feeding the bike's inputs), for demos, tests and benchmarks. Nitro stays off.
//
// Any negative throttle pulls the bike's brakes fully, and the player's bike brakes twice as
// hard as a rider's: fed straight through, the driver's small corrections locked the wheels and
// cost about 60 s a lap on either track. So the autopilot brakes in whole steps, half as often
// as the driver asks for a share of full braking (-0.4 brakes two steps in ten), which is the
// braking a rider's brakes would give, and rolls on the other steps: about 105 s a lap alone.
//
// The stuck turn is the computer riders' alone; a demo that ends wedged against a barrier
// shows nothing, so the autopilot turns its standing bike the same way.
#pragma once

#include "bike/bike_input.h"
#include "engine/core/component.h"

namespace rovanta {

class Autopilot : public engine::Component, public BikeInputSource {
public:
    void onCreate() override;
    void onFrame() override;
    void readInputs(BikeControl& bike) override;

private:
    float brakeDue_ = 0;        // share of full braking asked for and not yet given, in steps
    double nextTurn_ = 0;       // game clock from which a standing bike may turn again
    double standingSince_ = 0;  // game clock since which it stands (below 1 m/s)
};

// Puts the driver on the bike and hands it the route (an object with a WaypointCircuit). It
// drives at once when `now`, else from "achaBhaiChaltaHu" (the start signal).
void engageAutopilot(engine::SceneObject& bike, engine::SceneObject& route, bool now);

}  // namespace rovanta

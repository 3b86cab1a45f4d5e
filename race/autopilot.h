// The player's bike ridden by the computer riders' driver (a route tracker and BikeAIControl
// feeding the bike's inputs), for demos, tests and benchmarks. Nitro stays off.
#pragma once

#include "bike/bike_input.h"
#include "engine/core/component.h"

namespace rovanta {

class Autopilot : public engine::Component, public BikeInputSource {
public:
    void onCreate() override;
    void readInputs(BikeControl& bike) override;
};

// Puts the driver on the bike and hands it the route (an object with a WaypointCircuit). It
// drives at once when `now`, else from "achaBhaiChaltaHu" (the start signal).
void engageAutopilot(engine::SceneObject& bike, engine::SceneObject& route, bool now);

}  // namespace rovanta

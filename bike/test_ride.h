// The test ride: a long, flat, straight road with the player's bike on it and a scripted
// driver: full throttle for 20 s, then the foot brake until the bike stands, then the game
// quits. Shares its road and driver with the bike's scenario tests.
#pragma once

#include "bike/bike_input.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace rovanta {

inline constexpr float kTestRoadLength = 6000;  // metres, along +z from the start

// The road (a static box tagged "street", its top at y = 0) and a sun-lit view of it; adds the
// physics world when the engine has none.
engine::SceneObject& buildTestRoad(engine::Engine& engine);
// The player's bike ("myBike") standing at the start of the road, facing +z.
engine::SceneObject& placeTestBike(engine::Engine& engine, const char* name = "myBike");
// Road, bike, driver and a chase camera; returns the bike.
engine::SceneObject& buildTestRide(engine::Engine& engine);

// Drives the bike on its object through the ride's script.
class TestRideDriver : public engine::Component {
public:
    float throttleSeconds = 20;
    HeldInputs inputs;

    enum class Phase { throttle, braking, rolling, done };
    Phase phase() const { return phase_; }

    void onCreate() override;
    void onPhysicsStep() override;

private:
    Phase phase_ = Phase::throttle;
    double start_ = 0;
};

}  // namespace rovanta

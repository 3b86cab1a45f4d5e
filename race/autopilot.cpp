#include "race/autopilot.h"

#include "bike/bike_control.h"
#include "content/riders.h"
#include "engine/core/scene.h"
#include "race/bike_ai_control.h"
#include "race/waypoint_progress_tracker.h"

namespace rovanta {

namespace {
// A rider among the quicker ones; the bike's own engine (the player's upgrades) sets its pace.
constexpr RiderTuning kAutopilot{0, 0, 0.12f, 0.04f, 0.1f, 0.5f, 1.0f};
}  // namespace

void Autopilot::onCreate() {
    if (auto* bike = object().getComponent<BikeControl>()) bike->inputSource = this;
}

void Autopilot::readInputs(BikeControl& bike) {
    bike.accel = bike.accel_ai;
    bike.brake = bike.brake_ai;
    bike.shift = false;
    bike.steer = engine::moveTowards(bike.steer, bike.steer_ai, 0.07f);
}

void engageAutopilot(engine::SceneObject& bike, engine::SceneObject& route, bool now) {
    auto& tracker = bike.addComponent<WaypointProgressTracker>();
    auto& driver = bike.addComponent<BikeAIControl>();
    tuneDriver(driver, tracker, kAutopilot);
    engine::SceneObject& target = bike.scene().create(bike.name() + " Waypoint Target");
    target.setPosition(bike.position());
    tracker.target = &target;
    driver.m_Target = &target;
    driver.m_Driving = now;
    bike.addComponent<Autopilot>();
    tracker.swp(&route);
}

}  // namespace rovanta

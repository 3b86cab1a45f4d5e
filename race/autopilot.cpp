#include "race/autopilot.h"

#include "bike/bike_control.h"
#include "race/riders.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "race/bike_ai_control.h"
#include "race/waypoint_progress_tracker.h"

namespace rovanta {

namespace {
// A rider among the quicker ones; the bike's own engine (the player's upgrades) sets its pace.
constexpr float kTurnLock = 5;  // seconds between two stuck turns
constexpr float kRoll = 0.01f;  // throttle that neither drives nor brakes
constexpr float kBrakeShare = 0.5f;  // a rider's brakes against the player's
constexpr RiderTuning kAutopilot{0, 0, 0.12f, 0.5f};
}  // namespace

void Autopilot::onCreate() {
    if (auto* bike = object().getComponent<BikeControl>()) bike->inputSource = this;
    nextTurn_ = engine().time().time + kTurnLock;  // armed once it had time to set off
}

void Autopilot::onFrame() {
    // As a stuck computer rider: a quarter turn to the left, at most once in 5 s.
    auto* bike = object().getComponent<BikeControl>();
    const double now = engine().time().time;
    if (now < nextTurn_ || !bike || !bike->body() || bike->body()->velocity().length() >= 1) return;
    nextTurn_ = now + kTurnLock;
    const engine::Vector3 e = object().localEulerAngles();
    object().setLocalEulerAngles({e.x, e.y - 90, e.z});
    // The bike has already asked its body for this frame's rotation (it keeps itself upright);
    // ask again with the turned one, or the next step would turn it back.
    bike->body()->moveRotation(object().rotation());
}

void Autopilot::readInputs(BikeControl& bike) {
    float accel = bike.accel_ai;
    if (accel < 0) {
        brakeDue_ += -accel * kBrakeShare;
        // A whole step of braking when due; else roll (a throttle of exactly 0 is the bike's
        // standstill brake).
        accel = brakeDue_ >= 1 ? -1.0f : kRoll;
        if (accel < 0) brakeDue_ -= 1;
    } else {
        brakeDue_ = 0;
    }
    bike.accel = accel;
    bike.brake = accel < 0;
    bike.shift = false;
    bike.steer = engine::moveTowards(bike.steer, bike.steer_ai, 0.07f);
}

void engageAutopilot(engine::SceneObject& bike, engine::SceneObject& route, bool now) {
    auto& tracker = bike.addComponent<WaypointProgressTracker>();
    auto& driver = bike.addComponent<BikeAIControl>();
    tuneDriver(driver, tracker, kAutopilot);
    // Nobody sends it "chaaka": the caution of a new driver, with which its pace was measured.
    driver.m_CautiousMaxAngle = 50;
    engine::SceneObject& target = bike.scene().create(bike.name() + " Waypoint Target");
    target.setPosition(bike.position());
    tracker.target = &target;
    driver.m_Target = &target;
    driver.m_Driving = now;
    bike.addComponent<Autopilot>();
    tracker.swp(&route);
    driver.swp(&route);
}

}  // namespace rovanta

/*
 * Moves a target object along the circuit ahead of the rider, frame by frame. The swp and nwp
 * messages change the circuit and restart the progress from zero, and onStart creates the target
 * if none was set. Each frame places the target first, from the progress so far, and then
 * advancePast moves the progress on towards the rider. lastPosition is stored at the end of the
 * frame, so the next one can measure speed from it.
 */
#include "race/waypoint_progress_tracker.h"

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace rovanta {

using engine::Quaternion;
using engine::Vector3;

void WaypointProgressTracker::describe(engine::Handlers<WaypointProgressTracker>& h) {
    h.on(msg::swp, &WaypointProgressTracker::swp)
        .on(msg::nwp, &WaypointProgressTracker::nwp)
        .on(msg::Reset, &WaypointProgressTracker::Reset);
}

void WaypointProgressTracker::swp(engine::SceneObject* route) {
    circuit = route ? route->getComponent<WaypointCircuit>() : nullptr;
    Reset();
}

void WaypointProgressTracker::nwp() {
    circuit = nullptr;
    Reset();
}

void WaypointProgressTracker::Reset() {
    progressDistance = 0;
    progressNum = 0;
    // Measured from here: from the origin the first frame would read as a huge speed and put
    // the target hundreds of metres ahead.
    lastPosition = object().position();
    if (progressStyle != ProgressStyle::PointToPoint || !circuit) return;
    engine::SceneObject* goal = target.get();
    const auto& waypoints = circuit->Waypoints();
    if (!goal || waypoints.empty()) return;
    if (const engine::SceneObject* first = waypoints.front().get()) {
        goal->setPositionAndRotation(first->position(), first->rotation());
    }
}

void WaypointProgressTracker::onStart() {
    // The target must exist before Reset, which places it on the first waypoint in point-to-point
    // style.
    if (!target) target = &scene().create(object().name() + " Waypoint Target");
    Reset();
}

void WaypointProgressTracker::onFrame() {
    engine::SceneObject* goal = target.get();
    if (!circuit || !goal) return;
    if (progressStyle == ProgressStyle::SmoothAlongRoute) {
        smoothAlongRoute(*goal, engine().time().deltaTime);
    } else {
        pointToPoint(*goal);
    }
    lastPosition = object().position();
}

void WaypointProgressTracker::smoothAlongRoute(engine::SceneObject& goal, float dt) {
    // Weighting by dt smooths the speed over about a second: at 20 m/s, a 0.6 m move in 0.02 s
    // measures 30 and gives 20.2. A zero dt is skipped, as it would divide by zero.
    if (dt > 0) speed = engine::lerp(speed, engine::distance(lastPosition, object().position()) / dt, dt);
    // With the default values at 30 m/s, the target sits 5 + 3 = 8 m past the progress point and
    // takes its direction from 10 + 6 = 16 m past it.
    goal.setPosition(
        circuit->GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed)
            .position);
    const RoutePoint ahead =
        circuit->GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed);
    goal.setRotation(Quaternion::lookRotation(ahead.direction));
    // Half the way to the rider each frame: the progress point catches up smoothly and never
    // overtakes it.
    advancePast(0.5f);
}

void WaypointProgressTracker::pointToPoint(engine::SceneObject& goal) {
    const auto& waypoints = circuit->Waypoints();
    if (waypoints.empty()) return;
    if (engine::distance(object().position(), goal.position()) < pointToPointThreshold) {
        // Wraps to the first waypoint after the last; the empty check above also keeps this from
        // dividing by zero.
        progressNum = (progressNum + 1) % static_cast<int>(waypoints.size());
    }
    if (const engine::SceneObject* w = waypoints[static_cast<std::size_t>(progressNum)].get()) {
        goal.setPositionAndRotation(w->position(), w->rotation());
    }
    advancePast(1.0f);
}

void WaypointProgressTracker::advancePast(float fraction) {
    progressPoint = circuit->GetRoutePoint(progressDistance);
    const Vector3 delta = progressPoint.position - object().position();
    // A negative dot product means the progress point lies behind the rider. If it is 4 m behind,
    // a fraction of 0.5 adds 2 m. Nothing is ever subtracted, so riding backwards leaves the
    // progress where it was.
    if (engine::dot(delta, progressPoint.direction) < 0) progressDistance += delta.length() * fraction;
}

}  // namespace rovanta

/*
 * Steers an object along a list of waypoints by turning it, without moving it. Each frame it eases
 * the heading toward the current waypoint and, once within the reach radius, draws a new radius
 * and takes the next one, until the route ends or a pause stops it. Trigger zones are told apart
 * by name and passed on as messages to its own object, paused or not.
 */
#include "route/waypoint_ai.h"

#include <string_view>

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "traffic/traffic_rules.h"

namespace rovanta {

namespace {

// Matches the word anywhere in the name, case included.
bool named(const engine::Collider& c, std::string_view word) {
    return c.object().name().find(word) != std::string::npos;
}

}  // namespace

void waypointAI::describe(engine::Handlers<waypointAI>& h) {
    h.on(msg::swp, &waypointAI::swp).on(msg::pause, &waypointAI::pause).on(msg::resume, &waypointAI::resume);
}

float waypointAI::drawReach() { return engine().random().range(16.0f, 21.0f); }

void waypointAI::swp(engine::SceneObject* route) {
    waypoint_parent = route;
    point = 0;
    waypoint_transform = cacheWaypoints(route);
}

void waypointAI::onCreate() {
    meriJaga = object().position();
    rDis = drawReach();
    point = 0;
    if (waypoint_parent) waypoint_transform = cacheWaypoints(waypoint_parent.get());
}

void waypointAI::onFrame() {
    if (aiwen) return;
    const engine::SceneObject* target = waypointAt(waypoint_transform, point);
    if (!target) return;
    const float dt = engine().time().deltaTime;
    const engine::Vector3 here = object().position(), there = target->position();
    distance = planarDistance(here, there);
    const engine::Vector3 level{there.x - here.x, 0, there.z - here.z};
    // Straight above or below the waypoint there is no level direction to face, so the rotation
    // stays.
    if (level.length() > 1e-4f) {
        // Turns a share of what remains: at speed 1 and a 0.02 s frame, 2% of it.
        object().setRotation(engine::slerp(object().rotation(), engine::Quaternion::lookRotation(level), speed * dt));
    }
    if (distance < rDis) {
        rDis = drawReach();
        const int next = nextWaypoint(point, static_cast<int>(waypoint_transform.size()), loop);
        // The route's end sets the same flag as a pause, and `point` stays on the last waypoint.
        if (next < 0) {
            aiwen = true;
        } else {
            point = next;
        }
    }
}

void waypointAI::onTriggerEnter(engine::Collider& other) {
    if (named(other, "brakee")) object().send(msg::brakeLao);
    if (named(other, "sajjay")) object().send(msg::sajjay);
    if (named(other, "khabbay")) object().send(msg::khabbay);
}

void waypointAI::onTriggerExit(engine::Collider& other) {
    if (named(other, "brakee")) object().send(msg::raceDo);
    if (named(other, "sajjay") || named(other, "khabbay")) object().send(msg::raheraast);
}

}  // namespace rovanta

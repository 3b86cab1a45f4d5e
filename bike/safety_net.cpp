/*
 * Checks every physics step whether the bike has strayed too far from the road line, and moves it
 * back when it has. The nearest road point is remembered between steps, which keeps the usual
 * search short. Trigger contacts record the latest checkpoint, and a rescue uses it as the place
 * to return to. The road line, half width and start pose have to be filled in first, which
 * addSafetyNet does.
 */
#include "bike/safety_net.h"

#include <fmt/format.h>

#include <cmath>

#include "bike/bike_control.h"
#include "content/world.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace rovanta {

using engine::Vector3;

namespace {

// Height is left out, so a bike that has fallen still finds the road point above it.
float planarDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

std::string SafetyNet::outOfWorld(Vector3 p) {
    const std::size_t n = roadLine.size();
    // Without a road line there is nothing to measure against, and no rescue happens.
    if (n == 0) return "";
    // The bike moves a few metres a step at most: walk from last step's nearest point, and
    // search the whole line only when the walk ends far from the bike (after a teleport).
    auto walk = [&](std::size_t from) {
        std::size_t best = from;
        for (bool moved = true; moved;) {
            moved = false;
            // The line is closed, so both neighbours wrap around. Adding n before subtracting 1
            // keeps the unsigned index from going below zero at point 0.
            for (std::size_t next : {(best + 1) % n, (best + n - 1) % n}) {
                // The strict comparison ends the walk: each move brings it closer, so it cannot
                // swing between two equally distant points.
                if (planarDistance(roadLine[next], p) < planarDistance(roadLine[best], p)) {
                    best = next;
                    moved = true;
                }
            }
        }
        return best;
    };
    nearest_ = walk(nearest_ % n);
    // The walk may stop at a point that is only locally nearest, so a far result is confirmed by
    // the full search before it can count as outside.
    if (planarDistance(roadLine[nearest_], p) > halfWidth + kBeyondBarriers) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < n; ++i) {
            if (planarDistance(roadLine[i], p) < planarDistance(roadLine[best], p)) best = i;
        }
        nearest_ = best;
    }
    const Vector3 road = roadLine[nearest_];
    const float beyond = planarDistance(road, p) - halfWidth;
    if (beyond > kBeyondBarriers) return fmt::format("{:.0f} m outside the barriers", beyond);
    // Subtracting rideHeight compares the level under the bike with the road: road at 10, origin
    // at 4.85 gives 10 - 4 = 6 m below.
    const float below = road.y - (p.y - rideHeight);
    if (below > kBelowRoad) return fmt::format("{:.1f} m below the road", below);
    return "";
}

void SafetyNet::onPhysicsStep() {
    std::string why = outOfWorld(object().position());
    if (!why.empty()) rescue(why);
}

void SafetyNet::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject* parent = other.object().parent();
    // Only direct children of the checkpoints object count. The null test keeps a parentless
    // collider from matching an unset reference.
    if (parent && parent == checkpoints.get()) lastCheckpoint_ = other.object().ref();
}

void SafetyNet::rescue(const std::string& why) {
    Vector3 from = object().position();
    Vector3 at = startPosition;
    engine::Quaternion facing = startRotation;
    std::string where = "its start";
    if (engine::SceneObject* cp = lastCheckpoint_.get()) {
        // Checkpoints stand above the road's centre, facing the driving direction.
        at = cp->position();
        for (std::size_t i = 0; i < roadLine.size(); ++i) {
            // Moving nearest_ itself also lets the next step's walk begin at the checkpoint.
            if (planarDistance(roadLine[i], at) < planarDistance(roadLine[nearest_], at)) nearest_ = i;
        }
        at = roadLine[nearest_] + Vector3{0, rideHeight, 0};
        // Only the heading is taken over, which leaves the bike without pitch or roll.
        facing = engine::Quaternion::euler(0, cp->eulerAngles().y, 0);
        where = "checkpoint " + cp->name();
    }
    ++rescues;
    engine::log("safety net: {} was {} at ({:.0f}, {:.0f}, {:.0f}); put back at {}", object().name(), why, from.x,
                from.y, from.z, where);
    object().setPositionAndRotation(at, facing);
    if (auto* body = object().getComponent<engine::Rigidbody>()) {
        // Without clearing both velocities the bike would carry its fall or spin into the new
        // place.
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    }
    if (auto* bike = object().getComponent<BikeControl>()) bike->crash = false;
}

SafetyNet& addSafetyNet(engine::SceneObject& bike, const TrackLayout& layout, const TrackObjects& track) {
    auto& net = bike.addComponent<SafetyNet>();
    net.roadLine.reserve(layout.centreline.points.size());
    for (const auto& p : layout.centreline.points) net.roadLine.push_back(p.position);
    net.halfWidth = layout.settings.halfWidth();
    if (track.root) {
        if (auto* cps = track.root->find("checkpoints")) net.checkpoints = cps->ref();
    }
    // Call this while the bike stands at its start, because the pose is read once here.
    net.startPosition = bike.position();
    net.startRotation = bike.rotation();
    return net;
}

}  // namespace rovanta

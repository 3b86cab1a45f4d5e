#include "bike/safety_net.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "bike/bike_control.h"
#include "content/messages.h"
#include "content/world.h"
#include "engine/core/contact.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace rovanta {

using engine::Vector3;

namespace {

// Height is left out, so a bike that has fallen still finds the road point above it.
float planarDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

engine::SceneObject* findKokoco(engine::SceneObject& o) {
    for (engine::SceneObject* c : o.children()) {
        if (c->name() == "kokoco") return c;
        if (engine::SceneObject* found = findKokoco(*c)) return found;
    }
    return nullptr;
}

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

Vector3 SafetyNet::roadDirection() const {
    const std::size_t n = roadLine.size();
    if (n < 2) return object().forward();
    const Vector3 d = roadLine[(nearest_ + 1) % n] - roadLine[(nearest_ + n - 1) % n];
    return Vector3{d.x, 0, d.z}.normalized();
}

void SafetyNet::onPhysicsStep() {
    if (!credits_.empty()) {
        // As the checkpoint itself tells the rider's record when its trigger is entered.
        if (engine::SceneObject* kokoco = findKokoco(object())) kokoco->sendUpwards(msg::SetPoints, credits_.front());
        credits_.erase(credits_.begin());
    }
    std::string why = outOfWorld(object().position());
    if (!why.empty()) {
        rescue(why);
    } else if (stuck(engine().time().fixedDeltaTime)) {
        putAhead();
    }
}

void SafetyNet::touched(const engine::Collision& c) {
    const engine::SceneObject* other = c.object.get();
    if (other && !other->compareTag("street") && !other->compareTag("ground")) lastTouch_ = engine().time().time;
}

bool SafetyNet::stuck(float dt) {
    auto* bike = object().getComponent<BikeControl>();
    // A rider braking at a standstill means to stand; the penalty's brakes are not his.
    const bool racing = bike && bike->raceFlow && bike->rrace && !bike->gEnd;
    const bool standing = racing && std::fabs(bike->speed) < kStuckBelow && !(bike->brake && !bike->takkar);
    standing_ = standing ? standing_ + dt : 0;
    // Against something: it touched anything but the road while standing or in the second
    // before it stopped (a bike that bounced off a car rests a little behind it).
    const bool against = lastTouch_ >= engine().time().time - standing_ - 1;
    return standing_ >= kStuckFor && against;
}

// Along the road from the bike's nearest point, the first spot from kPutAhead m on (every 10 m,
// up to 60 m) with no vehicle or rider within kClearance: the obstacle, and whatever drives
// behind it, is left behind.
void SafetyNet::putAhead() {
    const std::size_t n = roadLine.size();
    if (n < 2) return;
    std::vector<Vector3> others;
    for (const char* tag : {"traffic", "Player"}) {
        for (engine::SceneObject* o : scene().findWithTag(tag)) {
            if (o != &object() && o->activeInHierarchy()) others.push_back(o->position());
        }
    }
    auto clear = [&](Vector3 p) {
        for (Vector3 o : others) {
            if (planarDistance(o, p) < kClearance) return false;
        }
        return true;
    };
    const std::size_t stoodAt = nearest_;
    std::size_t i = nearest_, steps = 0;
    float along = 0;
    Vector3 spot;
    for (float wanted = kPutAhead; wanted <= 60; wanted += 10) {
        for (; along < wanted; i = (i + 1) % n, ++steps) along += planarDistance(roadLine[i], roadLine[(i + 1) % n]);
        nearest_ = i;
        const Vector3 ahead = roadDirection();
        spot = roadLine[i] + Vector3{ahead.z, 0, -ahead.x} * ownSide;
        if (clear(spot)) break;
    }
    ++putBacks;
    standing_ = 0;
    const Vector3 from = object().position();
    engine::log("safety net: {} stuck at ({:.0f}, {:.0f}, {:.0f}); put back {:.0f} m ahead", object().name(), from.x,
                from.y, from.z, along);
    const Vector3 ahead = roadDirection();
    putAt(spot + Vector3{0, rideHeight, 0}, engine::Quaternion::lookRotation(ahead));
    creditJumped(stoodAt, steps);
}

// The checkpoints whose road point lies on the `steps` road points walked from `from`, in the
// order a ride would pass them. The last becomes the one a rescue goes back to.
void SafetyNet::creditJumped(std::size_t from, std::size_t steps) {
    engine::SceneObject* gates = checkpoints.get();
    if (!gates) return;
    const std::size_t n = roadLine.size();
    std::vector<std::pair<std::size_t, engine::SceneObject*>> jumped;  // road points on, checkpoint
    for (engine::SceneObject* cp : gates->children()) {
        std::size_t at = 0;
        for (std::size_t k = 1; k < n; ++k) {
            if (engine::distance(roadLine[k], cp->position()) < engine::distance(roadLine[at], cp->position())) at = k;
        }
        const std::size_t on = (at + n - from) % n;
        if (on > 0 && on <= steps && checkpointNumber(cp->name())) jumped.emplace_back(on, cp);
    }
    std::sort(jumped.begin(), jumped.end());
    for (const auto& [on, cp] : jumped) {
        credits_.push_back(*checkpointNumber(cp->name()));
        lastCheckpoint_ = cp->ref();
    }
}

void SafetyNet::putAt(Vector3 at, engine::Quaternion facing) {
    object().setPositionAndRotation(at, facing);
    if (auto* body = object().getComponent<engine::Rigidbody>()) {
        // The bike's upright hold asks the body, each frame, to turn to the way it faced then; that
        // pending turn would undo the new facing at the next physics step.
        body->moveRotation(facing);
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    }
    if (auto* bike = object().getComponent<BikeControl>()) bike->crash = false;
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
            if (planarDistance(roadLine[i], at) < planarDistance(roadLine[nearest_], at)) nearest_ = i;
        }
        at = roadLine[nearest_] + Vector3{0, rideHeight, 0};
        facing = engine::Quaternion::euler(0, cp->eulerAngles().y, 0);
        where = "checkpoint " + cp->name();
    }
    ++rescues;
    engine::log("safety net: {} was {} at ({:.0f}, {:.0f}, {:.0f}); put back at {}", object().name(), why, from.x,
                from.y, from.z, where);
    putAt(at, facing);
}

SafetyNet& addSafetyNet(engine::SceneObject& bike, const TrackLayout& layout, const TrackObjects& track) {
    auto& net = bike.addComponent<SafetyNet>();
    net.roadLine.reserve(layout.centreline.points.size());
    for (const auto& p : layout.centreline.points) net.roadLine.push_back(p.position);
    net.halfWidth = layout.settings.halfWidth();
    net.ownSide = layout.settings.halfRoad() * 0.5f;  // the middle of the right half, as on the grid
    if (track.root) {
        if (auto* cps = track.root->find("checkpoints")) net.checkpoints = cps->ref();
    }
    net.startPosition = bike.position();
    net.startRotation = bike.rotation();
    return net;
}

}  // namespace rovanta

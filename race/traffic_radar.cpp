/*
 * Each physics step rebuilds the list of vehicle blips: a vehicle's box is projected onto the
 * centreline for its place and size, and its speed comes from comparing that place with the one
 * stored at the start of a time window. Watched bikes are not in that list; blipsFor measures them
 * when it is called, from their rigidbody velocity, and appends them to a copy. addTrafficRadar
 * supplies the centreline and the vehicles that the step works on, and radarOf finds the radar
 * again from a route.
 */
#include "race/traffic_radar.h"

#include <cmath>
#include <optional>
#include <vector>

#include "content/world.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace rovanta {

using engine::SceneObject;
using engine::Vector3;

namespace {
constexpr double kWindow = 0.2;                                 // s over which a speed is measured
constexpr float kFastest = 40;                                  // m/s no vehicle drives
constexpr float kBikeHalfWidth = 0.4f, kBikeHalfLength = 1.1f;  // m
}  // namespace

void TrafficRadar::onPhysicsStep() {
    // Entry k here belongs to vehicle k, so reordering the vehicles during play would measure one
    // vehicle from another's old place.
    last_.resize(vehicles.size());
    blips_.clear();
    for (std::size_t k = 0; k < vehicles.size(); ++k) {
        SceneObject* root = vehicles[k].root.get();
        SceneObject* body = root && root->activeInHierarchy() ? root->find("body") : nullptr;
        auto* box = body ? body->getComponent<engine::BoxCollider>() : nullptr;
        if (!box) {
            // A vehicle that comes back starts a new window at speed 0, rather than having the
            // jump from its old place read as speed.
            last_[k].seen = false;
            continue;
        }
        TrafficBlip b;
        b.oncoming = vehicles[k].oncoming;
        const Vector3 at = body->transformPoint(box->center());
        line.project(at, b.along, b.across);
        // Its size across and along the road, from how it is turned against the road here.
        const Vector3 fwd = line.at(b.along).forward;
        const Vector3 heading = body->forward();
        // c and s are the cosine and sine of the vehicle's turn against the road; the max keeps
        // rounding from giving a negative root. A box 2 wide and 5 long standing square across the
        // road has c = 0 and s = 1, so halfWidth is 2.5 and halfLength 1.
        const float c = std::fabs(heading.x * fwd.x + heading.z * fwd.z);
        const float s = std::sqrt(std::max(0.0f, 1 - c * c));
        const Vector3 size = engine::scale(box->size(), body->lossyScale());
        b.halfWidth = 0.5f * (size.x * c + size.z * s);
        b.halfLength = 0.5f * (size.z * c + size.x * s);
        // Its speed along the lap and across it, measured over the last window.
        Last& was = last_[k];
        const double now = engine().time().fixedTime();
        if (!was.seen) {
            was = {b.along, b.across, now, 0, 0, true};
        } else if (now - was.time >= kWindow) {
            const float moved = lapGap(was.along, b.along, line.length);
            const float dt = static_cast<float>(now - was.time);
            // Over a window of 0.2 s the limit is 8 m: a move of 5 m reads as 25 m/s, while one of
            // 8 m or more gives speed and drift 0 until the next window closes.
            const bool driven = std::fabs(moved) < kFastest * dt;  // else put back by the recycler
            was = {b.along, b.across, now, driven ? moved / dt : 0, driven ? (b.across - was.across) / dt : 0, true};
        }
        // Place and size are fresh each step, but speed and drift are those of the last finished
        // window.
        b.speed = was.speed;
        b.drift = was.drift;
        blips_.push_back(b);
    }
}

void TrafficRadar::watch(const SceneObject& bike) {
    // Bikes that no longer exist are dropped here, and a bike already listed is not added twice,
    // so repeated calls are harmless.
    std::erase_if(watched_, [](const engine::ObjectRef& w) { return !w; });
    for (const engine::ObjectRef& w : watched_) {
        if (w.get() == &bike) return;
    }
    watched_.emplace_back(&bike);
}

std::optional<TrafficBlip> TrafficRadar::blipOf(const SceneObject& bike) const {
    const auto* body = bike.activeInHierarchy() ? bike.getComponent<engine::Rigidbody>() : nullptr;
    if (!body) return std::nullopt;
    // A bike is a physics body: its velocity is its speed, no window needed.
    TrafficBlip b;
    line.project(bike.position(), b.along, b.across);
    const CentrelinePoint here = line.at(b.along);
    const Vector3 v = body->velocity();
    // Splitting the velocity along the road's own axes gives a bike riding against the lap a
    // negative speed.
    b.speed = engine::dot(v, here.forward);
    b.drift = engine::dot(v, here.right);
    b.halfWidth = kBikeHalfWidth;
    b.halfLength = kBikeHalfLength;
    return b;
}

std::vector<TrafficBlip> TrafficRadar::blipsFor(const SceneObject& me) const {
    std::vector<TrafficBlip> all = blips_;
    for (const engine::ObjectRef& w : watched_) {
        const SceneObject* bike = w.get();
        if (!bike || bike == &me) continue;
        if (auto b = blipOf(*bike)) all.push_back(*b);
    }
    return all;
}

TrafficRadar& addTrafficRadar(const TrackObjects& track, const TrackLayout& layout) {
    auto& radar = track.root->addComponent<TrafficRadar>();
    radar.line = layout.centreline;
    radar.halfRoad = layout.settings.halfRoad();
    radar.shoulder = layout.settings.shoulder;
    // The vehicles are listed once: one added to a group later is not tracked, while one switched
    // off is listed and gets a blip when it is shown.
    for (const SceneObject* group : {track.janayWaliTraffic, track.aanayWaliTraffic}) {
        if (!group) continue;
        for (const SceneObject* vehicle : group->children())
            radar.vehicles.push_back({vehicle->ref(), group == track.aanayWaliTraffic});
    }
    return radar;
}

TrafficRadar* radarOf(const SceneObject* route) {
    // Relies on the route being a direct child of the track's root, where addTrafficRadar puts the
    // component.
    const SceneObject* track = route ? route->parent() : nullptr;
    return track ? track->getComponent<TrafficRadar>() : nullptr;
}

}  // namespace rovanta

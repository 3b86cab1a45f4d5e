#include "traffic/traffic_setup.h"

#include <cmath>

#include "content/messages.h"
#include "content/sounds.h"
#include "content/track_layout.h"
#include "content/world.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "traffic/ajeeb_traffic.h"
#include "traffic/dummy_wp.h"
#include "traffic/kamal.h"
#include "traffic/new_syappa.h"
#include "traffic/sq.h"

namespace rovanta {

using engine::SceneObject;

namespace {

std::vector<engine::ObjectRef> wheelsOf(const SceneObject& vehicle) {
    std::vector<engine::ObjectRef> out;
    if (const SceneObject* body = vehicle.find("body")) {
        for (const SceneObject* w : body->children()) out.push_back(w->ref());
    }
    return out;
}

void freeRunning(SceneObject& vehicle, const SceneObject* route) {
    auto& driver = vehicle.addComponent<ajeebTraffic>();
    driver.waypoint_parent = route;
    driver.loop = true;
    driver.wheels = wheelsOf(vehicle);
    driver.horn = sharedSound("horn");
    auto& voice = vehicle.addComponent<engine::AudioSource>();
    voice.spatialShare = 1;
}

template <typename Driver>
void challenge(SceneObject& vehicle, const SceneObject* route, float speed) {
    auto& driver = vehicle.addComponent<Driver>();
    driver.waypoint_parent = route;
    driver.loop = true;
    driver.speed = speed;
    driver.wheels = wheelsOf(vehicle);
    driver.asliPos = vehicle.localPosition();
    driver.asliRot = vehicle.localEulerAngles();
}

// The recycler's volume, in its own frame (turned a quarter down from the bike's): x across,
// y along the bike's heading, z up. It reaches from 190 behind the bike to 330 ahead of it and
// 250 to each side, so it holds the road ahead through the corners, where the marker puts the
// vehicles back.
void buildRecycler(engine::Engine& engine, const TrackObjects& track, const TrackSettings& settings,
                   SceneObject& bike) {
    // On the track: it works while the track is shown.
    SceneObject& volume = engine.scene().create("sq", track.root);
    auto& body = volume.addComponent<engine::Rigidbody>();
    body.setKinematic(true);
    body.setUseGravity(false);
    auto& box = volume.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    box.setSize({500, 520, 200});
    box.setMeets(engine::meets::kinematicBodies);  // it moves vehicles (kinematic) only
    auto& recycler = volume.addComponent<sq>();
    recycler.bike = &bike;
    recycler.waypoint_janayWala = track.sameWayRoute;
    recycler.waypoint_anayWala = track.oncomingRoute;
    const LaneLines lanes = laneLines(settings);
    recycler.halfRoad = settings.halfRoad();
    recycler.sameWayLane = std::abs(lanes.sameWay);
    recycler.oncomingLane = std::abs(lanes.oncoming);
    recycler.sight = {settings.fogEnd, settings.barrierHeight};
    recycler.onFrame();  // in place before the first physics step
}

}  // namespace

void putTrafficOnRoad(engine::Engine& engine, const TrackObjects& track, const TrackSettings& settings,
                      SceneObject& bike) {
    if (!track.root) return;
    const bool challengeTrack = track.root->name() == "track2";
    // Each group is out of the scene while its drivers are given their routes: a driver takes
    // its route when enabled.
    for (SceneObject* group : {track.janayWaliTraffic, track.aanayWaliTraffic}) {
        if (!group) continue;
        group->setActive(false);
        const bool sameWay = group == track.janayWaliTraffic;
        const SceneObject* route = sameWay ? track.sameWayRoute : track.oncomingRoute;
        for (SceneObject* vehicle : group->children()) {
            if (!challengeTrack) {
                freeRunning(*vehicle, route);
            } else if (sameWay) {
                challenge<newSyappa>(*vehicle, route, kChallengeSameWaySpeed);
            } else {
                challenge<kamal>(*vehicle, route, kChallengeOncomingSpeed);
            }
        }
        group->setActive(true);
    }
    if (challengeTrack) return;

    SceneObject& marker = engine.scene().create("dummyWP", &bike);
    marker.setActive(false);
    marker.addComponent<dummyWP>().waypoint_parent = track.sameWayRoute;
    marker.setActive(true);
    buildRecycler(engine, track, settings, bike);
}

void resetChallengeTraffic(const TrackObjects& track) {
    for (SceneObject* vehicle : track.vehicles) {
        if (vehicle) vehicle->send(msg::setAsli);
    }
}

}  // namespace rovanta

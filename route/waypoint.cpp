#include "route/waypoint.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <string_view>

#include "content/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/stored_keys.h"
#include "route/contact_rules.h"
#include "route/ragdoll.h"
#include "route/route_assist_rules.h"
#include "traffic/traffic_rules.h"

namespace rovanta {

void waypoint::describe(engine::Handlers<waypoint>& h) {
    h.on(msg::swp, &waypoint::swp)
        .on(msg::pause, &waypoint::pause)
        .on(msg::resume, &waypoint::resume)
        .on(msg::nearBonus, &waypoint::nearBonus);
}

void waypoint::swp(engine::SceneObject* route) {
    waypoint_parent = route;
    point = 0;
    waypoint_transform = cacheWaypoints(route);
    lane = waypointPositions(waypoint_transform);
    laneAt = 0;
}

int waypoint::storedTrack() const {
    auto* store = engine().system<engine::Store>();
    return store ? keys::read(*store, keys::trackk) : keys::trackk.fallback;
}

void waypoint::onCreate() {
    point = 0;
    waypoint_transform = cacheWaypoints(waypoint_parent.get());
    lane = waypointPositions(waypoint_transform);
    track = storedTrack();
    if (auto t = assistTuning(track)) tempDistance = t->reachWhenCreated;
}

void waypoint::onEnable() {
    aikDafa = false;
    thg = false;
    tamer = 0;
    point = 0;
    laneAt = laneSpot(lane, 0, object().position()).index;
    track = storedTrack();
    if (auto t = assistTuning(track)) tempDistance = t->reachWhenEnabled;
}

void waypoint::onDisable() {
    tamer = 0;
    // The ragdoll lives no longer than the run it crashed in; the rider on the bike then becomes
    // visible again.
    if (engine::SceneObject* ragdoll = prd.get()) ragdoll->destroy();
    if (riderHidden) showRider(true);
}

void waypoint::showRider(bool shown) {
    riderHidden = !shown;
    if (engine::SceneObject* rider = banda.get()) {
        // Switches the renderers only, so the rider object itself stays in place on the bike.
        for (auto* look : rider->getComponentsInChildren<engine::MeshRenderer>(true)) look->setEnabled(shown);
    }
}

namespace {

float yawOf(engine::Vector3 v) { return engine::kRad2Deg * std::atan2(v.x, v.z); }
engine::Quaternion yawTurn(float degrees) { return engine::Quaternion::angleAxis(degrees, engine::Vector3::up()); }

}  // namespace

// Turns the bike about the vertical only, so its pitch on a slope and its lean stay its own.
// The way it goes is turned toward the aim as well as the way it faces: at a held throttle the
// tyres alone cannot carry the bike round the fast bends, and a shove would slide it on across
// the road whatever way it faced.
void waypoint::keepLane(float dt) {
    const engine::Vector3 here = object().position();
    const LaneSpot spot = laneSpot(lane, laneAt, here);
    laneAt = spot.index;
    const engine::Vector3 velocity = rb ? rb->velocity() : engine::Vector3::zero();
    const engine::Vector3 aim = laneAim(lane, spot, laneLookAhead(velocity.length()), keeping);
    const engine::Vector3 fwd = object().forward(), toAim{aim.x - here.x, 0, aim.z - here.z};
    if (std::hypot(fwd.x, fwd.z) < 1e-3f || toAim.length() < 1e-3f) return;
    const float wanted = yawOf(toAim);
    const float share = engine::clamp(tamer < 2 ? dt * 20 : kKeepRate * dt, 0.0f, 1.0f);
    object().setRotation(yawTurn(engine::deltaAngle(yawOf(fwd), wanted) * share) * object().rotation());
    if (rb) rb->setVelocity(yawTurn(engine::deltaAngle(yawOf(velocity), wanted) * share) * velocity);
}

bool waypoint::standing() const {
    if (!rb) return false;
    const engine::Vector3 v = rb->velocity();
    return std::hypot(v.x, v.z) < kAssistFromSpeed;
}

void waypoint::onFrame() {
    const float dt = engine().time().deltaTime;
    if (tamer < 4) tamer += dt;
    if (aiwen) return;
    const engine::SceneObject* target = waypointAt(waypoint_transform, point);
    if (!target) return;

    const engine::Vector3 here = object().position(), there = target->position();
    distance = planarDistance(here, there);
    if (auto t = assistTuning(track)) speed = distance / t->turnDivisor;
    if (!standing()) keepLane(dt);
    if (distance < tempDistance) {
        const int next = nextWaypoint(point, static_cast<int>(waypoint_transform.size()), loop);
        if (next < 0) {
            aiwen = true;
        } else {
            point = next;
        }
    }
}

// --- contacts -------------------------------------------------------------------------------

namespace {

bool nameHas(const engine::SceneObject* o, std::string_view word) {
    return o && o->name().find(word) != std::string::npos;
}

// The roll of what is drawn leaning, 0..360: a bike's first child (its MainBody; the root's
// own roll is held at 0), a traffic vehicle's body itself (its first child is a spinning
// wheel). None for a bike without children.
std::optional<float> drawnRoll(const engine::SceneObject* o) {
    if (o && o->compareTag("traffic")) return o->eulerAngles().z;
    if (!o || o->childCount() == 0) return std::nullopt;
    return o->child(0)->eulerAngles().z;
}

}  // namespace

void waypoint::playCrash() {
    if (!ass) return;
    ass->volume = crashVolume(omni::meriSpeet);
    ass->clip = crash;
    ass->play();
}

void waypoint::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& zone = other.object();
    if (nameHas(&zone, "phudduKhaata")) object().send(msg::jhatka);
    if (!zone.compareTag("janta") || thg) return;

    const engine::SceneObject* group = zone.parent();
    if (!group || group->name() != "aanayWaliTraffic") {
        thg = true;
        startSequence(jammerFX());
        object().send(msg::tPlusPlus);
        playCrash();
        object().send(msg::specialSaza);
        startSequence(sazaKhatam1());
        engine::log("{}", zone.name());
        return;
    }
    if (aikDafa || !omni::waqaiRace) return;
    aikDafa = true;
    const engine::Vector3 going = rb ? rb->velocity() : engine::Vector3::zero();  // before the lock stops it
    startSequence(jammerFX());
    playCrash();
    if (rd.build) {
        if (engine::SceneObject* rider = banda.get()) {
            prd = &engine::instantiate(scene(), rd, rider->position(), engine::Quaternion::euler(rider->eulerAngles()));
            // The rider flies on where the bike stopped; the one on the bike is not seen meanwhile.
            fling(*prd.get(), going, rb);
            showRider(false);
        }
    }
    object().send(msg::zbrdastiGameOver);
}

void waypoint::onCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject* touched = collision.object.get();
    if (!touched) return;
    // A rider is known by its bike's name (its colliders are on parts of it), a car by its body.
    engine::SceneObject* rider = nameHas(touched, "aiBike")
                                     ? touched
                                     : (nameHas(collision.body.get(), "aiBike") ? collision.body.get() : nullptr);
    if (rider || touched->compareTag("traffic")) {
        engine::SceneObject* other = rider ? rider : touched;
        const auto mine = drawnRoll(&object()), theirs = drawnRoll(other);
        if (mine && theirs) {
            meraAngle = foldRoll(*mine);
            teraAngle = foldRoll(*theirs);
            engine::log("meraAngle : {:.1f}", meraAngle);
            engine::log("teraAngle : {:.1f}", teraAngle);
            switch (leanContest(meraAngle, teraAngle)) {
                case AtFault::player:
                    object().send(msg::specialSaza);
                    startSequence(sazaKhatam1());
                    break;
                case AtFault::other:
                    other->send(msg::specialSaza);
                    startSequence(sazaKhatam2(other));
                    break;
                case AtFault::nobody:
                    break;
            }
        }
    } else if (touched->compareTag("jeeraBlade")) {
        object().send(msg::specialSaza);
        startSequence(sazaKhatam1());
    }
    if (nameHas(touched, "colider")) {
        object().send(msg::specialSazaRoad);
        startSequence(sazaKhatamRoad());
    }
}

engine::Sequence waypoint::jammerFX() {
    if (rb) rb->setConstraints(engine::constraints::freezeAll);
    co_await engine::wait(0.5);
    // Sets a fixed mask rather than restoring the earlier one: constraints given to the body
    // elsewhere are lost after a jam.
    if (rb) rb->setConstraints(engine::constraints::freezeRotationZ);
}

engine::Sequence waypoint::sazaKhatam1() {
    co_await engine::wait(0.7);
    object().send(msg::specialSazaMaaf);
    thg = false;
}

engine::Sequence waypoint::sazaKhatam2(engine::ObjectRef other) {
    co_await engine::wait(0.7);
    if (engine::SceneObject* o = other.get()) o->send(msg::specialSazaMaaf);
}

engine::Sequence waypoint::sazaKhatamRoad() {
    co_await engine::wait(0.2);
    object().send(msg::specialSazaRoadMaaf);
}

engine::Sequence waypoint::nearBonus() {
    co_await engine::wait(0.5);
    if (thg) co_return;  // a zone penalty started meanwhile: no bonus
    bamt = nearMissPay(omni::meriSpeet);
    if (bamtText) bamtText->text = std::to_string(bamt);
    object().send(msg::nakhaTera, bamt);
    // The badge is the race's: once the player is home (or out) the screen is the results'.
    if (!omni::waqaiRace) co_return;
    if (engine::SceneObject* badge = bonusItem.get()) badge->setActive(true);
    startSequence(bonusOut());
}

engine::Sequence waypoint::bonusOut() {
    co_await engine::wait(1.1);
    if (engine::SceneObject* badge = bonusItem.get()) badge->setActive(false);
}

}  // namespace rovanta

#include "traffic/ajeeb_traffic.h"

#include <array>

#include "content/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "traffic/road_users.h"
#include "traffic/route_following.h"
#include "traffic/traffic_rules.h"

namespace rovanta {

using engine::Vector3;

namespace {

constexpr float kLookAhead = 15;  // units
constexpr float kReach = 6;       // a waypoint closer than this is passed
// Seconds a bike's hit freezes the vehicle at most: a bike that rests against it would
// otherwise keep it frozen for ever, and the bike behind it with it.
constexpr float kLongestFreeze = 4;

// A vehicle's solid body: its child tagged "traffic"; null for none.
const engine::SceneObject* vehicleBody(const engine::SceneObject& vehicle) {
    for (const engine::SceneObject* c : vehicle.children()) {
        if (c->compareTag("traffic")) return c;
    }
    return nullptr;
}

bool isBikeName(const engine::SceneObject* o) { return o && o->name().find("Bike") != std::string::npos; }

// A rider's bike: its collider's object or the object of its body is named "...Bike...".
bool isBike(const engine::Collision& c) { return isBikeName(c.object.get()) || isBikeName(c.body.get()); }

}  // namespace

void ajeebTraffic::describe(engine::Handlers<ajeebTraffic>& h) {
    h.on(msg::stop_car, &ajeebTraffic::stop_car)
        .on(msg::go_car, &ajeebTraffic::go_car)
        .on(msg::aasd, &ajeebTraffic::aasd)
        .on(msg::mudatKhatm, &ajeebTraffic::mudatKhatm)
        .on(msg::freezeOver, &ajeebTraffic::mudatKhatm);
}

void ajeebTraffic::stop_car() {
    aiwen = true;
    asliTempSpeed = 0;
}

void ajeebTraffic::go_car() {
    aiwen = false;
    asliTempSpeed = tempSpeed;
}

void ajeebTraffic::aasd() { sabunDani = false; }

void ajeebTraffic::mudatKhatm() {
    hitFrozen_ = false;
    cancelCalls(msg::freezeOver);
    unlock();
    go_car();
    sabunDani = false;
}

void ajeebTraffic::onCreate() {
    rb = object().getComponent<engine::Rigidbody>();
    roadUsers();
}

void ajeebTraffic::onEnable() {
    teesriNasal = turnsWheelsAboutX(object().name());
    speed = 0;
    tempSpeed = 17;
    point = joinRoute(waypoint_transform, waypoint_parent.get(), object().position());
    asliTempSpeed = tempSpeed;
    hitFrozen_ = false;
    callLater(msg::aasd, 4);
}

RoadUsers& ajeebTraffic::roadUsers() {
    auto* users = users_ ? users_->getComponent<RoadUsers>() : nullptr;
    if (!users) {
        users = &RoadUsers::of(scene());
        users->addVehicle(object());
        users_ = &users->object();
    }
    return *users;
}

bool ajeebTraffic::wayBlocked() {
    auto* physics = engine().system<engine::PhysicsWorld>();
    if (!physics) return false;
    // From the nose of the body (which the recycler may have shifted sideways in the vehicle),
    // down its middle and along both its sides: one ray from the middle lets a vehicle that
    // meets another off-centre slide into it, and sees less far past a bus's nose than a car's.
    const engine::SceneObject* b = vehicleBody(object());
    const auto* box = b ? b->getComponent<engine::BoxCollider>() : nullptr;
    const engine::Quaternion turn = object().rotation();
    const Vector3 ahead = turn * Vector3::forward(), right = turn * Vector3::right();
    const Vector3 nose = box ? ahead * (box->size().z * 0.5f - 0.2f) : Vector3{};
    const Vector3 from = (b ? b->position() : object().position()) + nose + Vector3::up();
    const float side = box ? box->size().x * 0.5f - 0.1f : 0.0f;
    const std::array<Vector3, 3> looks{from, from - right * side, from + right * side};
    // Mostly nothing that could stop it stands on those lines: then no ray is needed.
    if (!roadUsers().onAnyLine(looks, ahead, kLookAhead, object())) return false;
    for (const Vector3& look : looks) {
        engine::RaycastHit hit;
        if (!physics->raycast(look, ahead, kLookAhead, hit, false, &object())) continue;
        const engine::SceneObject* other = hit.object.get();
        if (other && other->compareTag("traffic")) {
            // Two vehicles nose to nose would each wait for the other for ever: one coming the
            // other way is driven past.
            const engine::SceneObject* vehicle = other->parent() ? other->parent() : other;
            if (engine::dot(vehicle->forward(), ahead) >= 0) return true;
            continue;
        }
        if (isBikeName(other) || (hit.rigidbody && isBikeName(&hit.rigidbody->object()))) return true;
    }
    return false;
}

void ajeebTraffic::lookAhead() {
    if (wayBlocked()) {
        lock();
        honk();
        aiwen = true;
        asliTempSpeed = 0;
    } else {
        unlock();
        aiwen = false;
        asliTempSpeed = tempSpeed;
    }
}

void ajeebTraffic::onFrame() {
    const float dt = engine().time().deltaTime;
    if (!sabunDani) lookAhead();
    speed = engine::lerp(speed, asliTempSpeed, dt * 0.25f);
    if (aiwen) return;
    const engine::SceneObject* target = waypointAt(waypoint_transform, point);
    if (!target) return;  // no route: the vehicle stays where it is

    distance = planarDistance(object().position(), target->position());
    driveToward(object(), target->position(), speed, dt);
    if (distance < kReach) passWaypoint(point, aiwen, static_cast<int>(waypoint_transform.size()), loop);
    spinWheels(wheels, teesriNasal, wheelTurn(dt, speed));
}

void ajeebTraffic::onCollisionEnter(const engine::Collision& collision) {
    if (!isBike(collision)) return;
    sabunDani = true;
    lock();
    honk();
    stop_car();
    // A new hit while an earlier one is still being let go of keeps the vehicle frozen, but
    // not past the longest freeze counted from the first hit.
    cancelCalls(msg::mudatKhatm);
    if (!hitFrozen_) callLater(msg::freezeOver, kLongestFreeze);
    hitFrozen_ = true;
}

void ajeebTraffic::onCollisionExit(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.object.get();
    if (isBike(collision) || (other && other->compareTag("traffic"))) callLater(msg::mudatKhatm, 2);
}

void ajeebTraffic::lock() {
    if (rb) rb->setConstraints(engine::constraints::freezeAll);
}

void ajeebTraffic::unlock() {
    if (rb) rb->setConstraints(engine::constraints::none);
}

void ajeebTraffic::honk() {
    auto* source = object().getComponent<engine::AudioSource>();
    if (!source || !horn) return;
    source->clip = horn;
    source->play();
}

}  // namespace rovanta

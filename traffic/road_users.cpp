#include "traffic/road_users.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace rovanta {

using engine::Vector3;

namespace {

constexpr double kBikesAgain = 1;  // s
// The rays see the vehicles where they were when the frame began, these boxes where they are when
// asked, up to a frame's drive (0.3 m) on: grown by this much they hold both.
constexpr float kSlack = 0.5f;

bool isSolid(const engine::Collider* c) { return c && c->enabled() && !c->isTrigger(); }

// The box of a box collider of `o`, or round its capsule or sphere; false for none (or a trigger,
// or one switched off).
bool solidOf(const engine::SceneObject& o, Box& box) {
    const engine::Quaternion turn = o.rotation();
    if (const auto* b = o.getComponent<engine::BoxCollider>(); isSolid(b)) {
        box = {o.transformPoint(b->center()), turn, b->size() * 0.5f};
        return true;
    }
    if (const auto* c = o.getComponent<engine::CapsuleCollider>(); isSolid(c)) {
        Vector3 half{c->radius(), c->radius(), c->radius()};
        const float along = c->height() * 0.5f;
        switch (c->direction()) {
            case engine::CapsuleCollider::Axis::x:
                half.x = along;
                break;
            case engine::CapsuleCollider::Axis::y:
                half.y = along;
                break;
            case engine::CapsuleCollider::Axis::z:
                half.z = along;
                break;
        }
        box = {o.transformPoint(c->center()), turn, half};
        return true;
    }
    if (const auto* c = o.getComponent<engine::SphereCollider>(); isSolid(c)) {
        box = {o.transformPoint(c->center()), turn, Vector3::one() * c->radius()};
        return true;
    }
    return false;
}

bool hasCollider(const engine::SceneObject& o) {
    return o.getComponent<engine::BoxCollider>() || o.getComponent<engine::CapsuleCollider>() ||
           o.getComponent<engine::SphereCollider>();
}

}  // namespace

RoadUsers& RoadUsers::of(engine::Scene& scene) {
    if (engine::SceneObject* o = scene.find("roadUsers")) {
        if (auto* users = o->getComponent<RoadUsers>()) return *users;
    }
    return scene.create("roadUsers").addComponent<RoadUsers>();
}

void RoadUsers::addVehicle(const engine::SceneObject& vehicle) { vehicles_.emplace_back(&vehicle); }

const std::vector<RoadUsers::Solid>& RoadUsers::now() {
    const std::int64_t frame = engine().time().frameCount;
    if (frame == frame_) return now_;
    frame_ = frame;
    now_.clear();
    Box box;
    for (const engine::ObjectRef& ref : vehicles_) {
        const engine::SceneObject* vehicle = ref.get();
        if (!vehicle || !vehicle->activeInHierarchy()) continue;
        for (const engine::SceneObject* c : vehicle->children()) {
            if (c->compareTag("traffic") && solidOf(*c, box)) now_.push_back({vehicle, box, true});
        }
    }
    findBikes();
    for (const BikeShape& shape : bikeShapes_) {
        const engine::SceneObject* bike = shape.bike.get();
        const engine::SceneObject* o = shape.object.get();
        if (bike && o && o->activeInHierarchy() && solidOf(*o, box)) now_.push_back({bike, box, false});
    }
    return now_;
}

bool RoadUsers::onAnyLine(const std::array<Vector3, 3>& froms, Vector3 dir, float reach,
                          const engine::SceneObject& self) {
    // Only what stands within reach of the lines' middle can be on them: most of the road is far.
    const Vector3 middle = (froms[1] + froms[2]) * 0.5f + dir * ((reach + kSlack) * 0.5f);
    const float around = (reach + kSlack) * 0.5f + engine::distance(froms[1], froms[2]) * 0.5f;
    for (const Solid& s : now()) {
        const Box grown{s.box.middle, s.box.turn, s.box.half + Vector3::one() * kSlack};
        const float within = around + grown.half.length();
        if (s.root == &self || (s.box.middle - middle).sqrLength() > within * within) continue;
        for (const Vector3& from : froms) {
            if (rayMeets(from, dir, reach + kSlack, grown) >= 0) return true;
        }
    }
    return false;
}

void RoadUsers::findBikes() {
    const double time = engine().time().time;
    if (scene().objectCount() == objectCount_ && time < bikesFoundAt_ + kBikesAgain) return;
    objectCount_ = scene().objectCount();
    bikesFoundAt_ = time;
    // Every shape of a bike: a ray meets its body and its keel, and its wheels once it has crashed.
    bikeShapes_.clear();
    for (const engine::SceneObject* bike : scene().findWithTag("Player")) {
        std::vector<const engine::SceneObject*> tree{bike};
        for (std::size_t i = 0; i < tree.size(); ++i) {
            if (hasCollider(*tree[i])) bikeShapes_.push_back({bike, tree[i]});
            for (const engine::SceneObject* c : tree[i]->children()) tree.push_back(c);
        }
    }
}

}  // namespace rovanta

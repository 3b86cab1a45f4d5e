#include "route/ragdoll.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "route/laash.h"
#include "route/limb_guard.h"
#include "route/ragdoll_cam.h"

namespace rovanta {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// How each limb hangs on the torso. Pivots are in the rider's frame as he sits (the bike
// template's numbers: shoulders on the torso, hips at the seat, the neck below the helmet).
struct LimbKind {
    const char* name;
    const char* path;    // under the rider
    float mass;          // kg
    float swing, twist;  // degrees
};
const LimbKind kLimbs[] = {
    {"torso", "torso", 30, 0, 0},
    {"head", "torso/head", 5, 40, 45},
    {"armLeft", "torso/armLeft", 4, 80, 40},
    {"armRight", "torso/armRight", 4, 80, 40},
    {"legLeft", "legLeft", 9, 60, 20},
    {"legRight", "legRight", 9, 60, 20},
};

// A limb as it sits on the bike, in the rider's frame.
struct Limb {
    LimbKind kind;
    Vector3 position;
    Quaternion rotation;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    bool shadow = false;
};

Limb limbOf(const SceneObject& rider, const LimbKind& kind) {
    Limb limb{kind, {}, {}, {}, {}, false};
    const SceneObject* o = rider.find(kind.path);
    if (!o) return limb;
    for (const SceneObject* p = o; p && p != &rider; p = p->parent()) {
        limb.position = p->localPosition() + p->localRotation() * limb.position;
        limb.rotation = p->localRotation() * limb.rotation;
    }
    if (const auto* look = o->getComponent<engine::MeshRenderer>()) {
        limb.mesh = look->mesh;
        limb.material = look->material;
        limb.shadow = look->castShadow;
    }
    return limb;
}

// The limb's shape: the box round its mesh, a little inside it so that limbs side by side do
// not start inside each other; the helmet a ball.
void shape(SceneObject& o, const Limb& limb) {
    engine::Bounds b{Vector3{-0.1f, -0.1f, -0.1f}, Vector3{0.1f, 0.1f, 0.1f}};
    if (limb.mesh) b = limb.mesh->bounds();
    engine::Collider* c = nullptr;
    if (std::string(limb.kind.name) == "head") {
        auto& ball = o.addComponent<engine::SphereCollider>();
        const Vector3 e = b.extents();
        ball.setRadius(0.85f * std::max({e.x, e.y, e.z}));
        c = &ball;
    } else {
        auto& box = o.addComponent<engine::BoxCollider>();
        box.setSize((b.max - b.min) * 0.9f);
        c = &box;
    }
    c->setCenter(b.center());
    c->setFriction(1.5f);  // with the road's 0.6: a rider slides on asphalt about as he would (Bullet
                           // multiplies the two)
}

// The pivot of a limb on the torso, in the rider's frame, and the limb's own axis there.
struct Pivot {
    Vector3 at, axis;
};
Pivot pivotOf(const Limb& limb, const Limb& torso) {
    const std::string name = limb.kind.name;
    if (name == "head") return {torso.position + torso.rotation * Vector3{0, 0.56f, 0}, torso.rotation * Vector3::up()};
    if (name.rfind("arm", 0) == 0) return {limb.position, limb.rotation * Vector3::forward()};
    // A leg from the hip towards the knee (forward and a little down).
    return {limb.position, limb.rotation * Vector3{0, -0.15f, 1}.normalized()};
}

void build(SceneObject& root, const std::vector<Limb>& limbs) {
    engine::Scene& scene = root.scene();
    SceneObject* torso = nullptr;
    std::vector<engine::Rigidbody*> bodies;
    for (const Limb& limb : limbs) {
        SceneObject& o = scene.create(limb.kind.name, &root);
        o.setLocalPosition(limb.position);
        o.setLocalRotation(limb.rotation);
        if (limb.mesh) o.addComponent<engine::MeshRenderer>(limb.mesh, limb.material, limb.shadow);
        shape(o, limb);
        auto& body = o.addComponent<engine::Rigidbody>();
        body.setMass(limb.kind.mass);
        body.setDrag(0.1f);
        body.setAngularDrag(2);
        body.setContinuousCollision(true);  // thrown at road speed against thin barriers
        o.addComponent<LimbGuard>();
        // The limbs' boxes are rough and the arms start over the knees: limbs meet only the world.
        for (engine::Rigidbody* other : bodies) body.ignoreCollisionsWith(*other);
        bodies.push_back(&body);
        if (!torso) {
            torso = &o;
            continue;
        }
        const Pivot pivot = pivotOf(limb, limbs.front());
        auto& joint = o.addComponent<engine::Joint>();
        joint.connectedBody = torso;
        joint.anchor = limb.rotation.inverse() * (pivot.at - limb.position);
        joint.axis = limb.rotation.inverse() * pivot.axis;
        joint.swingLimit = limb.kind.swing;
        joint.twistLimit = limb.kind.twist;
    }

    auto& mode = root.addComponent<laash>();
    for (const char* name : {"saadaCam", "vrCam"}) {
        SceneObject& cam = scene.create(name, &root);
        auto& follow = cam.addComponent<RagdollCam>();
        follow.target = torso;
        const Vector3 at{0, follow.height, -follow.distance};
        cam.setLocalPosition(at);
        cam.setLocalRotation(Quaternion::lookRotation(limbs.front().position - at));
        // Drawn over the game's camera, which stays with the bike.
        cam.addComponent<engine::Camera>().depth = 1;
        (std::string(name) == "saadaCam" ? mode.saadaCam : mode.vrCam) = &cam;
    }
}

}  // namespace

engine::Prefab ragdollPrefab(const SceneObject& rider) {
    std::vector<Limb> limbs;
    for (const LimbKind& kind : kLimbs) limbs.push_back(limbOf(rider, kind));
    return {"laash", [limbs](SceneObject& root) { build(root, limbs); }};
}

void fling(SceneObject& ragdoll, Vector3 velocity, engine::Rigidbody* bike) {
    for (LimbGuard* guard : ragdoll.getComponentsInChildren<LimbGuard>()) {
        guard->topSpeed = velocity.length() + 8;  // and a fall of 3 m
        guard->sinceThrown = 0;
    }
    for (engine::Rigidbody* body : ragdoll.getComponentsInChildren<engine::Rigidbody>()) {
        body->setVelocity(velocity);
        if (bike) body->ignoreCollisionsWith(*bike);
    }
}

}  // namespace rovanta

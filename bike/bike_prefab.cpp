#include "bike/bike_prefab.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "bike/bike_animation.h"
#include "bike/bike_control.h"
#include "bike/full_body.h"
#include "bike/rider_animator.h"
#include "content/mesh_kit.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"

namespace rovanta {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// Tuning, from scripted rides on the test road (full throttle, foot brake, nitro, a held steer).
// The heavy wheels (1000 kg each, 45 kg·m² of spin inertia) count like 500 kg more mass each,
// and the engine's torque at first is far more than any tyre can pass on, so:
// - mass 1000 kg: with 2000 kg of inertia in all, the stock bike takes about 8 s to 100 and the
//   level 2 engine about 30 s to 190; at 250 kg the rear tyre only spun and nitro made it slower;
// - stiffness 2: grip of twice the curve (about 2 g at the peak, 1 g locked), so the foot brake
//   stops it from 110 in about 3 s and corners at 50-70 hold radii of 50-80 m with a slide of
//   2-3 m/s; at 3 the launch was traction-free and the stock bike reached 100 in 6 s;
// - top gear 2.3 instead of 2.5: the efficiency table leaves almost no torque above about 5000
//   revolutions, which at 2.5 meant a crawl from 175 and no 190 within 45 s.
BikeTuning bikeTuning() {
    BikeTuning t;
    t.mass = 1000;
    t.drag = 0;
    t.setting.stiffness = 2;
    t.setting.gears = {-10, 9, 6, 4.5f, 3, 2.3f};
    return t;
}

namespace {

// --- shapes ----------------------------------------------------------------------------------

SceneObject& part(SceneObject& parent, std::string name, Vector3 local) {
    SceneObject& o = parent.scene().create(std::move(name), &parent);
    o.setLocalPosition(local);
    return o;
}

// The bikes' few materials, the same for every bike (a bike's colours are its meshes'): everything
// lit shares one vertex-coloured material, lamps and the flame are drawn in their own colours.
// Pieces of one mesh and one material are drawn together, every bike's in one call.
struct BikeMaterials {
    std::shared_ptr<engine::Material> paint = engine::Material::make("bikePaint", Color::white());
    std::shared_ptr<engine::Material> lamp = engine::Material::make("bikeLamp", Color::white(), false);
    std::shared_ptr<engine::Material> flame = [] {
        auto m = engine::Material::make("nossiiFlame", Color::white(), false);
        m->transparent = true;
        m->doubleSided = true;
        return m;
    }();
};

// Farther than kFarDistance from the camera a piece is drawn merged on a grid of kFarCell, a
// pixel or so across from there at 1280x720.
constexpr float kFarCell = 0.04f, kFarDistance = 25;

// A piece's mesh, and what it shows from afar: its own (or its merged mesh, where that saves a
// third or more).
void show(SceneObject& o, engine::MeshData data, const std::shared_ptr<engine::Material>& material, bool shadow = false,
          engine::MeshData far = {}) {
    if (data.indices.empty()) return;
    if (far.indices.empty()) far = engine::simplifiedMesh(data, kFarCell);
    auto& r = o.addComponent<engine::MeshRenderer>(mesh::shared(std::move(data), o.name()), material, shadow);
    if (far.triangleCount() * 3 > r.mesh->triangleCount() * 2) return;  // too little saved
    r.farMesh = mesh::shared(std::move(far), o.name());
    r.farDistance = kFarDistance;
}

// --- sounds ----------------------------------------------------------------------------------

engine::AudioSource* sound(SceneObject& o, std::string_view clip, bool looping) {
    auto& s = o.addComponent<engine::AudioSource>();
    s.clip = sharedSound(clip);
    s.loop = looping;
    s.playOnEnable = looping;
    s.volume = looping ? 0.0f : 1.0f;
    s.spatialShare = 1;
    return &s;
}

// --- the rider -------------------------------------------------------------------------------

constexpr float kThrottleRest = 28;  // the right hand's pitch with the throttle shut, degrees

// What the player sees of the bike from the saddle: drawn in the eye's axes and carried by the
// head like the eye itself, so that it holds its place in the view as the rider crouches under
// the throttle (on the bars it swung up to fill half the view); shown in first person only (the
// camera change), so it starts hidden.
void buildFirstPersonBody(SceneObject& head, BikeControl& bike, const RiderLook& look, Color paint,
                          const BikeMaterials& materials) {
    // The first-person camera turns towards its look point ahead of the bike, which lifts the
    // view above the head's own axes by about this much (seen in the first-person screenshots).
    constexpr float kViewLift = 9;
    SceneObject& fp = part(head, "firstPersonBody", kRiderEye);
    fp.setLocalRotation(Quaternion::euler(-kViewLift, 0, 0));
    show(fp, riderFirstPersonBody(look, paint), materials.paint);
    fp.setActive(false);
    bike.riderRig.bady = &fp;
}

// The left glove resting on the thigh, as the rider sits on the parked bike: gone at the first
// camera view the race sets up (first or third person), when both hands take the grips.
void buildRestingHand(SceneObject& rider, BikeControl& bike, const RiderLook& look, const BikeMaterials& materials) {
    SceneObject& hand = part(rider, "restingHand", {-0.2f, 0.02f, 0.32f});
    hand.setLocalEulerAngles({80, 0, 0});
    show(hand, riderHand(look), materials.paint);
    bike.riderRig.haathoHaath = &hand;
}

void buildRider(SceneObject& mainBody, BikeControl& bike, engine::Rigidbody& body, SceneObject& dust,
                const RiderLook& look, const BikeMaterials& materials, bool player, Color paint) {
    const Vector3 seat{0, 0.28f, -0.28f};
    SceneObject& rider = part(mainBody, "rider", seat);
    auto& animator = rider.addComponent<RiderAnimator>();
    SceneObject& torso = part(rider, "torso", {0, 0, 0});
    const Quaternion lean = Quaternion::euler(look.torsoPitch, 0, 0);
    torso.setLocalRotation(lean);  // leaning towards the bars
    show(torso, riderTorso(look), materials.paint, true);
    SceneObject& head = part(torso, "head", {0, 0.68f, 0.03f});
    head.setLocalEulerAngles({-look.torsoPitch * 0.8f, 0, 0});  // looking up the road
    show(head, riderHelmet(look), materials.paint);

    // Each arm points from its shoulder at its grip on the bars (the hand targets below).
    const Vector3 steerAt{0, 0.38f, 0.55f};
    SceneObject* arms[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const Vector3 shoulder{side * 0.21f, 0.46f, 0};
        const Vector3 grip = lean.inverse() * (steerAt + Vector3{side * 0.31f, 0, -0.01f} - seat);
        const Vector3 reach = grip - shoulder;
        SceneObject& arm = part(torso, i == 0 ? "armLeft" : "armRight", shoulder);
        arm.setLocalRotation(Quaternion::lookRotation(reach.normalized()));
        show(arm, riderArm(look, reach.length(), side, i == 0), materials.paint);
        arms[i] = &arm;
        if (i == 0) continue;  // the left glove is the arm's own (the ragdoll keeps it)
        // The hand at the wrist; the right one twists the throttle about its x, from a rest
        // pitch of 28 degrees (bike_control_input), so its glove is drawn turned back by that.
        SceneObject& hand = part(arm, "handRight", {0, 0, reach.length() - 0.04f});
        engine::MeshData glove = riderHand(look);
        {
            hand.setLocalEulerAngles({kThrottleRest, 0, 0});
            const auto back = engine::Matrix4::trs({}, Quaternion::euler(-kThrottleRest, 0, 0), Vector3::one());
            for (auto& p : glove.positions) p = back.transformPoint(p);
            for (auto& n : glove.normals) n = back.transformVector(n);
            bike.riderRig.sajjaHaath = &hand;
        }
        show(hand, std::move(glove), materials.paint);
    }
    // Legs from the hips, knees against the tank, feet on the pegs (the foot targets below).
    SceneObject* legs[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const Vector3 hip{side * 0.12f, 0, 0.03f};
        const Vector3 peg = Vector3{side * 0.16f, -0.2f, -0.05f} - seat - hip;
        SceneObject& leg = part(rider, i == 0 ? "legLeft" : "legRight", hip);
        show(leg, riderLeg(look, {side * 0.09f, -0.06f, 0.4f}, peg + Vector3{0, 0.07f, -0.03f}), materials.paint);
        legs[i] = &leg;
    }
    SceneObject& eventPoint = part(torso, "eventPoint", {0, 0.5f, 0.2f});

    // The full body, shown in the chase view; the player's first-person view shows its own.
    SceneObject& full = part(rider, "fullBody", {0, 0, 0});
    full.addComponent<FullBody>().setLimbs(
        {&torso, &head, arms[0], arms[1], bike.riderRig.sajjaHaath, legs[0], legs[1]});
    bike.riderRig.asliBady = &full;
    if (player) {
        buildFirstPersonBody(head, bike, look, paint, materials);
        buildRestingHand(rider, bike, look, materials);
    }

    bike.riderRig.bandar = &rider;
    bike.riderRig.bandarKiKhaal = torso.getComponent<engine::MeshRenderer>();
    bike.riderRig.khokhla = bike.riderRig.waqaiKhokhla = materials.paint;  // one skin in both views
    animator.torso = &torso;
    animator.head = &head;
    animator.armLeft = arms[0];
    animator.armRight = arms[1];
    animator.legLeft = legs[0];
    animator.legRight = legs[1];

    auto& anim = rider.addComponent<BikeAnimation>();
    anim.animator = &animator;
    anim.bikeControl = &bike;
    anim.bikeBody = &body;
    anim.mitti = &dust;
    anim.eventPoint = &eventPoint;
    anim.crashSound = bike.bikeSounds.lowCrash;
    anim.footLeft = &part(mainBody, "footTargetLeft", {-0.16f, -0.2f, -0.05f});
    anim.footRight = &part(mainBody, "footTargetRight", {0.16f, -0.2f, -0.05f});
    if (auto* bar = bike.bikeSetting.bikeSteer.get()) {
        anim.handLeft = &part(*bar, "handTargetLeft", {-0.32f, 0, 0});
        anim.handRight = &part(*bar, "handTargetRight", {0.32f, 0, 0});
    }
    animator.handLeftGoal = anim.handLeft;
    animator.handRightGoal = anim.handRight;
    animator.footLeftGoal = anim.footLeft;
    animator.footRightGoal = anim.footRight;
    bike.bikeSetting.bikerMan = &rider;
}

engine::Prefab wheelEffectTemplate() {
    return {"WheelParticle", [](SceneObject& root) {
                auto& fx = root.addComponent<engine::ParticleEffect>();
                fx.playOnStart = false;
                fx.rate = 30;
                fx.lifetime = 1.2f;
                fx.speed = 1;
                fx.size = 0.35f;
                fx.endSize = 3;
                fx.startColor = Color(0.8f, 0.8f, 0.8f, 0.6f);
            }};
}

void buildBike(SceneObject& root, Color paint, BikeLook look) {
    const bool player = root.name().find("myBike") != std::string::npos;
    const BikeTuning tuning = bikeTuning();
    static const BikeMaterials materials;
    root.setTag("Player");

    auto& body = root.addComponent<engine::Rigidbody>();
    body.setMass(tuning.mass);
    body.setDrag(tuning.drag);
    body.setContinuousCollision(true);
    auto& bike = root.addComponent<BikeControl>();
    bike.controlMode = player ? ControlMode::simple : ControlMode::ai_;
    bike.bikeSetting = tuning.setting;
    bike.bikeWheels.setting = tuning.wheels;

    // The drawn body first: the contact rules read the lean from the first child. The keel stays
    // child 1, which the chase camera follows.
    SceneObject& mainBody = part(root, "MainBody", {0, 0, 0});
    // The frame low down between the tyres' fronts and backs, just above the centre of mass:
    // barriers and walls meet it first, so their push goes through the centre of mass and
    // stops or turns the bike instead of rearing it up and over the barrier.
    auto& keel = part(root, "keelCollider", {0, -0.5f, 0}).addComponent<engine::CapsuleCollider>();
    keel.setDirection(engine::CapsuleCollider::Axis::z);
    keel.setRadius(0.16f);
    keel.setHeight(2.0f);
    auto& box = part(root, "bodyCollider", {0, 0.05f, 0}).addComponent<engine::BoxCollider>();
    box.setSize({0.35f, 0.5f, 1.5f});

    SceneObject& sounds = part(root, "sounds", {0, 0, 0});
    BikeSounds& s = bike.bikeSounds;
    s.IdleEngine = sound(sounds, "idleEngine", true);
    s.LowEngine = sound(sounds, "lowEngine", true);
    s.HighEngine = sound(sounds, "highEngine", true);
    s.lowCrash = sound(sounds, "crash", false);
    s.nitro = sound(sounds, "nitro", true);
    s.nitro->playOnEnable = false;
    s.switchGear = sound(sounds, "gearChange", false);

    SceneObject& dust = part(root, "mitti", {0, -0.72f, -0.9f});
    auto& dustFx = dust.addComponent<engine::ParticleEffect>();
    dustFx.startColor = Color(0.55f, 0.45f, 0.33f, 0.5f);
    dustFx.rate = 15;
    dustFx.speed = 0.6f;
    dust.setActive(false);

    // Where the moving pieces stand: the wheel colliders are made at the wheels' places, so
    // these were tuned with the ride and stay as they are.
    BikeAnchors anchors;
    anchors.steer = {0, 0.38f, 0.55f};
    anchors.axleFront = anchors.steer + Vector3{0, -0.83f, 0.15f};
    anchors.axleBack = {0, -0.45f, -0.7f};
    anchors.wheelRadius = tuning.wheels.Radius;
    BikeMeshes looks = bikeMeshes(look, paint, anchors);

    SceneObject& frame = part(mainBody, "frame", {0, 0, 0});
    show(frame, std::move(looks.body), materials.paint, true);
    show(frame, std::move(looks.bodyLamps), materials.lamp);
    auto& trigger = part(frame, "kokoco", {0, 0.2f, 0}).addComponent<engine::BoxCollider>();
    trigger.setSize({0.3f, 0.3f, 0.3f});
    trigger.setTrigger(true);

    SceneObject& steer = part(mainBody, "bikeSteer", anchors.steer);
    show(steer, std::move(looks.steer), materials.paint);
    show(steer, std::move(looks.steerLamps), materials.lamp);
    SceneObject& axleFront = part(steer, "AxleFront", anchors.axleFront - anchors.steer);
    show(axleFront, std::move(looks.axleFront), materials.paint);
    SceneObject& wheelFront = part(axleFront, "wheelFront", {0, 0, 0});
    SceneObject& axleBack = part(mainBody, "AxleBack", anchors.axleBack);
    show(axleBack, std::move(looks.axleBack), materials.paint);
    SceneObject& wheelBack = part(axleBack, "wheelBack", {0, 0, 0});
    const float radius = tuning.wheels.Radius;
    show(wheelFront, std::move(looks.wheelFront), materials.paint, true, std::move(looks.wheelFrontFar));
    show(wheelBack, std::move(looks.wheelBack), materials.paint, true, std::move(looks.wheelBackFar));
    for (SceneObject* wheel : {&wheelFront, &wheelBack}) {
        // The rolling wheel's own shape, used only while the bike has crashed.
        auto& own = wheel->addComponent<engine::SphereCollider>();
        own.setRadius(radius);
        own.setEnabled(false);
    }
    ConnectWheel& cw = bike.bikeWheels.wheels;
    cw.wheelFront = &wheelFront;
    cw.wheelBack = &wheelBack;
    cw.AxleFront = &axleFront;
    cw.AxleBack = &axleBack;

    SceneObject& brakeLight = part(mainBody, "brakeLight", looks.brakeLightAt);
    auto& light = brakeLight.addComponent<engine::Light>();
    light.color = Color(1, 0.1f, 0.05f);
    light.intensity = 0;
    light.haloSize = 0.25f;
    brakeLight.addComponent<engine::MeshRenderer>(mesh::shared(std::move(looks.brakeLight), "brakeLight"),
                                                  engine::Material::make("brakeLight", Color::white()));
    bike.bikeLights.brakeLights = {&light};

    if (player) {
        const Vector3 tip = looks.exhaustTips.empty() ? Vector3{0, -0.05f, -0.95f} : looks.exhaustTips.front();
        SceneObject& flame = part(mainBody, "nossii", tip);
        show(flame, std::move(looks.flame), materials.flame);
        // Sparks from every tip: the first on the flame itself, the others on children.
        for (std::size_t i = 0; i < std::max<std::size_t>(1, looks.exhaustTips.size()); ++i) {
            SceneObject& at = i == 0 ? flame : part(flame, "nossiiSparks", looks.exhaustTips[i] - tip);
            auto& fx = at.addComponent<engine::ParticleEffect>();
            fx.additive = true;
            fx.startColor = Color(0.35f, 0.6f, 1.0f, 0.9f);
            fx.direction = Vector3::back();
            fx.speed = 5;
            fx.rate = 70;
            fx.lifetime = 0.22f;
            fx.size = 0.16f;
            fx.endSize = 0.3f;
            fx.spread = 6;
        }
        flame.setActive(false);
        bike.nossii = &flame;
    }

    SceneObject& firstPerson = part(mainBody, "firstPersonView", {0, 0.95f, 0.05f});
    SceneObject& thirdPerson = part(root, "thirdPersonView", {0, 1.6f, -4.5f});
    bike.bikeSetting.cameraSwitchView = {&firstPerson, &thirdPerson};
    bike.bikeSetting.MainBody = &mainBody;
    bike.bikeSetting.bikeSteer = &steer;

    bike.bikeParticles.brakeParticleTemplate = wheelEffectTemplate();
    HitGround street;
    street.tag = "street";
    street.brakeSound = sharedSound("skid");
    street.groundSound = sharedSound("wheelRoad");
    street.brakeColor = Color(0.85f, 0.85f, 0.85f, 0.5f);
    HitGround dirt;
    dirt.tag = "ground";
    dirt.grounded = true;
    dirt.brakeSound = street.brakeSound;
    dirt.groundSound = street.groundSound;
    dirt.brakeColor = Color(0.55f, 0.45f, 0.33f, 0.6f);
    bike.bikeSetting.hitGround = {street, dirt};

    RiderLook rider = riderLook(look, paint);
    if (!player) rider = riderLook(BikeLook::rider, paint);
    buildRider(mainBody, bike, body, dust, rider, materials, player, paint);
}

}  // namespace

namespace {

BikeLook lookOfName(const std::string& name) {
    return name.find("myBike") != std::string::npos ? BikeLook::sport : BikeLook::rider;
}

}  // namespace

engine::Prefab bikePrefab(std::string name) {
    const BikeLook look = lookOfName(name);
    return bikePrefab(std::move(name), lookPaint(look), look);
}

engine::Prefab bikePrefab(std::string name, Color paint) {
    const BikeLook look = lookOfName(name);
    return bikePrefab(std::move(name), paint, look);
}

engine::Prefab bikePrefab(std::string name, Color paint, BikeLook look) {
    return {std::move(name), [paint, look](SceneObject& root) { buildBike(root, paint, look); }};
}

}  // namespace rovanta

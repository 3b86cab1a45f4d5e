#include "bike/bike_prefab.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bike/bike_animation.h"
#include "bike/bike_control.h"
#include "bike/rider_animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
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

void show(SceneObject& o, engine::MeshData data, Color colour, Vector3 offset = {}, Quaternion turn = {}) {
    SceneObject& holder = part(o, o.name() + "Mesh", offset);
    holder.setLocalRotation(turn);
    holder.addComponent<engine::MeshRenderer>(engine::Mesh::make(std::move(data), o.name()),
                                              engine::Material::make(o.name(), colour), true);
}

// --- sounds ----------------------------------------------------------------------------------

constexpr int kRate = 22050;

// An engine note: a buzzy tone of a few harmonics, one second long so it loops cleanly.
std::shared_ptr<engine::AudioClip> engineClip(std::string name, float hertz) {
    std::vector<std::int16_t> samples(kRate);
    for (int i = 0; i < kRate; ++i) {
        float t = static_cast<float>(i) / kRate;
        float v = 0;
        for (int h = 1; h <= 4; ++h) v += std::sin(2 * engine::kPi * hertz * h * t) / static_cast<float>(h);
        samples[i] = static_cast<std::int16_t>(v * 7000);
    }
    return engine::AudioClip::fromSamples(std::move(name), kRate, 1, std::move(samples));
}

// A burst of noise that dies away over `seconds` (crash, gear click, hiss).
std::shared_ptr<engine::AudioClip> noiseClip(std::string name, float seconds, float decay) {
    int n = static_cast<int>(seconds * kRate);
    std::vector<std::int16_t> samples(n);
    std::uint32_t state = 12345;
    for (int i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        float noise = static_cast<float>(state >> 16) / 32768.0f - 1.0f;
        float env = std::exp(-decay * static_cast<float>(i) / kRate);
        samples[i] = static_cast<std::int16_t>(noise * env * 12000);
    }
    return engine::AudioClip::fromSamples(std::move(name), kRate, 1, std::move(samples));
}

engine::AudioSource* sound(SceneObject& o, std::shared_ptr<engine::AudioClip> clip, bool looping) {
    auto& s = o.addComponent<engine::AudioSource>();
    s.clip = std::move(clip);
    s.loop = looping;
    s.playOnEnable = looping;
    s.volume = looping ? 0.0f : 1.0f;
    s.spatialBlend = 1;
    return &s;
}

// --- the rider -------------------------------------------------------------------------------

void buildRider(SceneObject& mainBody, BikeControl& bike, engine::Rigidbody& body, SceneObject& dust, Color suit) {
    SceneObject& rider = part(mainBody, "rider", {0, 0.28f, -0.28f});
    auto& animator = rider.addComponent<RiderAnimator>();
    SceneObject& torso = part(rider, "torso", {0, 0, 0});
    torso.setLocalEulerAngles({35, 0, 0});  // leaning towards the bars
    show(torso, engine::buildBox({0.36f, 0.55f, 0.22f}), suit, {0, 0.28f, 0});
    SceneObject& head = part(torso, "head", {0, 0.66f, 0});
    show(head, engine::buildSphere(0.14f), Color::hex(0x202020));
    SceneObject& armL = part(torso, "armLeft", {-0.2f, 0.5f, 0});
    SceneObject& armR = part(torso, "armRight", {0.2f, 0.5f, 0});
    for (SceneObject* arm : {&armL, &armR}) {
        arm->setLocalEulerAngles({25, 0, 0});
        show(*arm, engine::buildBox({0.09f, 0.09f, 0.55f}), suit, {0, 0, 0.27f});
    }
    SceneObject& legL = part(rider, "legLeft", {-0.13f, 0, 0.05f});
    SceneObject& legR = part(rider, "legRight", {0.13f, 0, 0.05f});
    for (SceneObject* leg : {&legL, &legR}) {
        leg->setLocalEulerAngles({-20, 0, 0});
        show(*leg, engine::buildBox({0.12f, 0.12f, 0.45f}), suit, {0, -0.05f, 0.2f});
    }
    SceneObject& eventPoint = part(torso, "eventPoint", {0, 0.5f, 0.2f});

    animator.torso = &torso;
    animator.head = &head;
    animator.armLeft = &armL;
    animator.armRight = &armR;
    animator.legLeft = &legL;
    animator.legRight = &legR;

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

void buildBike(SceneObject& root, Color paint) {
    const bool player = root.name().find("myBike") != std::string::npos;
    const BikeTuning tuning = bikeTuning();
    root.setTag("Player");

    auto& body = root.addComponent<engine::Rigidbody>();
    body.setMass(tuning.mass);
    body.setDrag(tuning.drag);
    body.setContinuousCollision(true);
    auto& bike = root.addComponent<BikeControl>();
    bike.controlMode = player ? ControlMode::simple : ControlMode::ai_;
    bike.bikeSetting = tuning.setting;
    bike.bikeWheels.setting = tuning.wheels;

    auto& box = part(root, "bodyCollider", {0, 0.05f, 0}).addComponent<engine::BoxCollider>();
    box.setSize({0.35f, 0.5f, 1.5f});

    SceneObject& sounds = part(root, "sounds", {0, 0, 0});
    BikeSounds& s = bike.bikeSounds;
    s.IdleEngine = sound(sounds, engineClip("idleEngine", 40), true);
    s.LowEngine = sound(sounds, engineClip("lowEngine", 70), true);
    s.HighEngine = sound(sounds, engineClip("highEngine", 110), true);
    s.lowCrash = sound(sounds, noiseClip("lowCrash", 0.6f, 8), false);
    s.nitro = sound(sounds, noiseClip("nitro", 1.0f, 0), true);
    s.nitro->playOnEnable = false;
    s.switchGear = sound(sounds, noiseClip("switchGear", 0.08f, 60), false);

    SceneObject& dust = part(root, "mitti", {0, -0.72f, -0.9f});
    auto& dustFx = dust.addComponent<engine::ParticleEffect>();
    dustFx.startColor = Color(0.55f, 0.45f, 0.33f, 0.5f);
    dustFx.rate = 15;
    dustFx.speed = 0.6f;
    dust.setActive(false);

    SceneObject& mainBody = part(root, "MainBody", {0, 0, 0});
    SceneObject& frame = part(mainBody, "frame", {0, 0, 0});
    show(frame, engine::buildBox({0.26f, 0.32f, 1.05f}), Color::hex(0x2a2a2a), {0, 0.02f, 0});
    show(frame, engine::buildBox({0.34f, 0.2f, 0.5f}), paint, {0, 0.26f, 0.18f});   // tank
    show(frame, engine::buildBox({0.28f, 0.09f, 0.55f}), Color::hex(0x151515), {0, 0.22f, -0.32f});  // seat
    auto& trigger = part(frame, "kokoco", {0, 0.2f, 0}).addComponent<engine::BoxCollider>();
    trigger.setSize({0.3f, 0.3f, 0.3f});
    trigger.setTrigger(true);

    SceneObject& steer = part(mainBody, "bikeSteer", {0, 0.38f, 0.55f});
    show(steer, engine::buildCylinder(0.025f, 0.7f), Color::hex(0x303030), {},
         Quaternion::euler(0, 0, 90));  // the bar across
    SceneObject& axleFront = part(steer, "AxleFront", {0, -0.83f, 0.15f});
    show(axleFront, engine::buildCylinder(0.035f, 0.8f), Color::hex(0xb0b0b0), {0, 0.42f, -0.07f},
         Quaternion::euler(-10, 0, 0));  // the fork
    SceneObject& wheelFront = part(axleFront, "wheelFront", {0, 0, 0});
    SceneObject& axleBack = part(mainBody, "AxleBack", {0, -0.45f, -0.7f});
    show(axleBack, engine::buildBox({0.08f, 0.08f, 0.55f}), Color::hex(0x404040), {0, 0.1f, 0.27f},
         Quaternion::euler(-20, 0, 0));  // swing arm
    SceneObject& wheelBack = part(axleBack, "wheelBack", {0, 0, 0});
    const float radius = tuning.wheels.Radius;
    for (SceneObject* wheel : {&wheelFront, &wheelBack}) {
        wheel->addComponent<engine::MeshRenderer>(engine::Mesh::make(engine::buildWheel(radius, 0.13f), "wheel"),
                                                  engine::Material::make("wheel", Color::white()), true);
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

    SceneObject& brakeLight = part(mainBody, "brakeLight", {0, 0.2f, -0.62f});
    auto& light = brakeLight.addComponent<engine::Light>();
    light.color = Color(1, 0.1f, 0.05f);
    light.intensity = 0;
    light.haloSize = 0.25f;
    brakeLight.addComponent<engine::MeshRenderer>(engine::Mesh::make(engine::buildBox({0.14f, 0.06f, 0.03f})),
                                                  engine::Material::make("brakeLight", Color(0.5f, 0.02f, 0.02f)));
    bike.bikeLights.brakeLights = {&light};

    if (player) {
        SceneObject& flame = part(mainBody, "nossii", {0, -0.05f, -0.95f});
        auto& fx = flame.addComponent<engine::ParticleEffect>();
        fx.additive = true;
        fx.startColor = Color(0.3f, 0.55f, 1.0f, 0.9f);
        fx.direction = Vector3::back();
        fx.speed = 4;
        fx.rate = 60;
        fx.lifetime = 0.25f;
        fx.size = 0.18f;
        fx.endSize = 0.4f;
        fx.spread = 8;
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
    street.brakeSound = noiseClip("screech", 1.0f, 0);
    street.groundSound = engineClip("roll", 30);
    street.brakeColor = Color(0.85f, 0.85f, 0.85f, 0.5f);
    HitGround dirt;
    dirt.tag = "ground";
    dirt.grounded = true;
    dirt.brakeSound = street.brakeSound;
    dirt.groundSound = street.groundSound;
    dirt.brakeColor = Color(0.55f, 0.45f, 0.33f, 0.6f);
    bike.bikeSetting.hitGround = {street, dirt};

    buildRider(mainBody, bike, body, dust, player ? Color::hex(0xd04020) : paint);
}

}  // namespace

engine::Prefab bikePrefab(std::string name, Color paint) {
    return {std::move(name), [paint](SceneObject& root) { buildBike(root, paint); }};
}

}  // namespace rovanta

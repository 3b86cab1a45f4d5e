// The bike's scene values: its machine settings, wheels, lights, sounds and wheel effects.
// Transforms are held as checked references to scene objects of the bike's own hierarchy.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/prefab.h"

namespace engine {
class AudioSource;
class Light;
struct AudioClip;
}  // namespace engine

namespace rovanta {

// The bike's speed unit (its speed, limits and the display) per m/s.
inline constexpr float kSpeedUnit = 2.7f;

enum class ControlMode { simple = 1, touch = 2, ai_ = 3 };

// A surface kind for the wheel effects, matched by the tag of the collider under the wheel.
struct HitGround {
    std::string tag = "street";
    bool grounded = false;  // the surface throws up dust while rolling
    std::shared_ptr<engine::AudioClip> brakeSound;
    std::shared_ptr<engine::AudioClip> groundSound;
    engine::Color brakeColor;
};

struct BikeSetting {
    bool showNormalGizmos = false;  // editor drawing only; nothing reads it in the game
    std::vector<HitGround> hitGround;
    engine::ObjectRef bikerMan;
    std::vector<engine::ObjectRef> cameraSwitchView;
    engine::ObjectRef MainBody;   // the visual body that leans and rears up
    engine::ObjectRef bikeSteer;  // the handlebar
    float maxWheelie = 40;        // degrees
    float speedWheelie = 30;
    float slipBrake = 3;
    float springs = 35000;
    float dampers = 4000;
    float bikePower = 120;
    float shiftPower = 150;  // torque factor while nitro burns
    float brakePower = 8000;
    engine::Vector3 shiftCentre{0, -0.6f, 0};
    float maxSteerAngle = 30;  // degrees at standstill; also the speed divisor of steering
    float maxTurn = 1.5f;
    float shiftDownRPM = 1500;
    float shiftUpRPM = 4000;
    float idleRPM = 700;
    float stiffness = 1;
    bool automaticGear = true;
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};  // index 0 reverse, 1..5 forward
    float LimitBackwardSpeed = 60;
    float LimitForwardSpeed = 220;
};

struct WheelSetting {
    float Radius = 0.3f;    // m
    float Weight = 1000;    // kg, the wheel's mass (spin inertia)
    float Distance = 0.2f;  // m of suspension travel
};

struct ConnectWheel {
    engine::ObjectRef wheelFront, wheelBack;  // visual wheels
    engine::ObjectRef AxleFront, AxleBack;    // fork and swing arm, follow the suspension
};

struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;
};

// Components of the bike's own hierarchy: they live exactly as long as the bike.
struct BikeLights {
    std::vector<engine::Light*> brakeLights;
};

struct BikeSounds {
    engine::AudioSource* IdleEngine = nullptr;
    engine::AudioSource* LowEngine = nullptr;
    engine::AudioSource* HighEngine = nullptr;
    engine::AudioSource* lowCrash = nullptr;
    engine::AudioSource* nitro = nullptr;
    engine::AudioSource* switchGear = nullptr;
};

struct BikeParticles {
    std::optional<engine::Prefab> brakeParticleTemplate;  // the wheel effect; optional
    engine::ObjectRef shiftParticle1, shiftParticle2;     // not used
};

}  // namespace rovanta

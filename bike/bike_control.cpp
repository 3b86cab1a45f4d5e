#include "bike/bike_control.h"

#include <cmath>

#include "bike/skid_marks.h"
#include "content/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "engine/render/particle_effect.h"
#include "engine/render/skid_trail.h"
#include "engine/store/store.h"
#include "game/omni.h"
#include "game/stored_keys.h"

namespace rovanta {

using engine::clamp;
using engine::lerp;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kHoldBrake = 3000;     // parking brake at standstill without throttle
constexpr float kLimiterBrake = 2000;  // brake at the speed limit with throttle held
constexpr const char* kColliderSuffix = " WheelCollider";

// Moves the volume by a fixed share of the remaining distance on each call, whatever the step
// length, so the fade speed depends on how often it is called. A missing source is skipped.
void ease(engine::AudioSource* source, float target, float factor) {
    if (source) source->volume = lerp(source->volume, target, factor);
}

// A drive wheel spinning on the road past the peak of its tyre's grip, where more torque only
// spins it faster: the tyre passes on less, and the spin runs the engine up to where its
// efficiency is lowest and has the automatic gearbox shift up at a crawl. A wheel that creeps
// while the bike is held fast (against a wall, on its keel) is not spinning.
bool spinsPastGrip(const engine::WheelCollider& wheel) {
    constexpr float kSlide = 1;  // m/s of the tyre's surface over the road
    engine::WheelHit hit;
    if (!wheel.getGroundHit(hit)) return false;
    const float surface = std::abs(wheel.rpm()) * 2 * engine::kPi / 60 * wheel.radius;
    const float slip = std::abs(hit.forwardSlip);
    return slip > wheel.forwardFriction.extremumSlip && slip * surface > kSlide;
}

}  // namespace

void BikeControl::describe(engine::Handlers<BikeControl>& h) {
    h.on(msg::ShiftUp, &BikeControl::ShiftUp)
        .on(msg::ShiftDown, &BikeControl::ShiftDown)
        .on(msg::setEngine, &BikeControl::setEngine)
        .on(msg::setHandling, &BikeControl::setHandling)
        .on(msg::setNos, &BikeControl::setNos);
    describeAi(h);
    describeInput(h);
    describeRace(h);
}

void HeldInputs::readInputs(BikeControl& bike) {
    bike.accel = accel;
    bike.brake = brake;
    bike.shift = shift;
    bike.steer = steer;
}

// The role hangs on the object's name: any name containing "myBike" makes it the player's bike.
// Renaming a bike between enabling and disabling would leave the set-up and tear-down unmatched.
bool BikeControl::isPlayer() const { return object().name().find("myBike") != std::string::npos; }

float BikeControl::timeNow() const { return static_cast<float>(engine().time().timeSinceLoad()); }

// --- creation --------------------------------------------------------------------------------

void BikeControl::onCreate() {
    // An automatic bike must not start in neutral: in gear 0 this flag is what separates neutral
    // (true) from reverse (false).
    if (bikeSetting.automaticGear) NeutralGear = false;
    // The physics step uses this pointer without a check, so the object must already carry a
    // Rigidbody when it is created.
    body_ = object().getComponent<engine::Rigidbody>();
    if (auto* handlebar = bikeSetting.bikeSteer.get()) SteerRotation = handlebar->localRotation();

    const ConnectWheel& w = bikeWheels.wheels;
    // The order is relied on elsewhere: index 0 is the front wheel, which steers, and index 1 the
    // rear, which drives and has a steering limit of 0.
    wheels_[0] = makeWheel(w.wheelFront, w.AxleFront, false, bikeSetting.maxSteerAngle);
    wheels_[1] = makeWheel(w.wheelBack, w.AxleBack, true, 0);
    omniBikeCreated();
}

WheelComponent BikeControl::makeWheel(engine::ObjectRef wheel, engine::ObjectRef axle, bool drive, float maxSteer) {
    WheelComponent wc;
    wc.wheel = wheel;
    wc.axle = axle;
    wc.drive = drive;
    wc.maxSteer = maxSteer;

    engine::SceneObject& holder = scene().create(wheel->name() + kColliderSuffix, &object());
    holder.setPositionAndRotation(wheel->position(), object().rotation());
    Vector3 local = holder.localPosition();
    holder.setLocalPosition({0, local.y, local.z});  // on the bike's centre line

    auto& collider = holder.addComponent<engine::WheelCollider>();
    const WheelSetting& ws = bikeWheels.setting;
    collider.suspensionDistance = ws.Distance;
    collider.suspensionSpring.spring = bikeSetting.springs;
    collider.suspensionSpring.damper = bikeSetting.dampers;
    collider.radius = ws.Radius;
    collider.mass = ws.Weight;
    auto& fwd = collider.forwardFriction;
    fwd.asymptoteValue = 0.5f;
    fwd.extremumSlip = 0.4f;
    fwd.asymptoteSlip = 0.8f;
    fwd.stiffness = bikeSetting.stiffness;
    auto& side = collider.sidewaysFriction;
    side.asymptoteValue = 0.75f;
    side.extremumSlip = 0.2f;
    side.asymptoteSlip = 0.5f;
    side.stiffness = bikeSetting.stiffness;
    wc.collider = &collider;
    if (skidMarks) {
        holder.addComponent<engine::SkidTrail>();
        holder.addComponent<SkidMarks>();
    }
    wc.startPos = axle->localPosition();
    return wc;
}

void BikeControl::onEnable() {
    omniBikeEnabled();
    aiEnable();
    if (isPlayer()) {
        // Stored upgrades are applied to the player's bike alone, at each enabling. Without a
        // store the settings stay as they are.
        setNos();
        setHandling();
        setEngine();
        if (controlMode == ControlMode::simple) controlSetUp();
    }
    raceEnable();
}

void BikeControl::onDisable() {
    omniBikeDisabled();
    raceDisable();
    if (isPlayer()) controlTearDown();
}

// --- upgrades --------------------------------------------------------------------------------

void BikeControl::setEngine() {
    if (auto* store = engine().system<engine::Store>()) applyEngine(bikeSetting, keys::read(*store, keys::engane));
}

void BikeControl::setHandling() {
    if (auto* store = engine().system<engine::Store>()) applyHandling(bikeSetting, keys::read(*store, keys::handling));
}

void BikeControl::setNos() {
    if (auto* store = engine().system<engine::Store>()) applyNos(bikeSetting, keys::read(*store, keys::noss));
}

// Only stores the request; it takes effect when the inputs are next read. The sign of footbrake
// decides the brake, so -0.3 brakes while 0 or 0.3 does not, and the handbrake value is ignored.
void BikeControl::Move(float steering, float accel_, float footbrake, float /*handbrake*/) {
    accel_ai = accel_;
    brake_ai = footbrake < 0;
    steer_ai = clamp(steering, -1.0f, 1.0f);
}

// --- gears -----------------------------------------------------------------------------------

void BikeControl::ShiftUp() {
    float now = timeNow();
    // Refused during the delay left by the last shift and in the top gear: with 6 entries in
    // gears, index 5 is the last.
    if (now < shiftDelay || currentGear >= static_cast<int>(bikeSetting.gears.size()) - 1) return;
    if (bikeSounds.switchGear) bikeSounds.switchGear->play();
    // A manual box climbs from reverse (gear 0) through neutral (gear 0 with NeutralGear set) to
    // first; an automatic one goes from 0 straight to 1.
    if (bikeSetting.automaticGear || currentGear > 0) {
        currentGear++;
    } else if (NeutralGear) {
        currentGear = 1;
        NeutralGear = false;
    } else {
        NeutralGear = true;  // reverse to neutral
    }
    shiftDelay = now + 1.0f;
    // Runs down by 0.1 a physics step in updateEngineSound, so the high engine sound is held back
    // for about 10 steps after an upshift and about 20 after a downshift.
    shiftTime = 1;
}

void BikeControl::ShiftDown() {
    float now = timeNow();
    if (now < shiftDelay || (currentGear == 0 && !NeutralGear)) return;
    if (bikeSounds.switchGear) bikeSounds.switchGear->play();
    if (bikeSetting.automaticGear) {
        currentGear--;
    } else if (currentGear == 0) {
        NeutralGear = false;  // neutral to reverse
    } else if (currentGear >= 2) {
        currentGear--;
    } else {
        currentGear = 0;
        NeutralGear = true;
    }
    shiftTime = 2;
    // A tenth of the delay after an upshift, so several gears can be dropped quickly when slowing
    // down.
    shiftDelay = now + 0.1f;
}

// --- physics step ----------------------------------------------------------------------------

void BikeControl::onPhysicsStep() {
    const float dt = engine().time().deltaTime;
    auto& rb = *body_;
    const BikeSetting& s = bikeSetting;

    holdBrakeRelease();
    // A length, so not negative even when the bike rolls backwards; direction has to come from the
    // gear and Backward.
    speed = rb.velocity().length() * kSpeedUnit;

    // Riding, the body turns about its vertical axis alone: roll is the rider's lean (drawn on
    // MainBody) and pitch follows the road (keepUpright), so no contact, kerb or landing can rear
    // the bike up or tip it over. A crashed bike tumbles freely.
    unsigned wantedConstraints =
        crash ? engine::constraints::none : engine::constraints::freezeRotationX | engine::constraints::freezeRotationZ;
    if (rb.constraints() != wantedConstraints) rb.setConstraints(wantedConstraints);
    Vector3 centre = crash ? Vector3::zero() : s.shiftCentre;
    // wheelStep moves the centre of mass while both wheels are in the air, and this puts it back
    // at the start of the next step.
    if (rb.centerOfMass() != centre) rb.setCenterOfMass(centre);

    const bool playerRace = raceFlow && controlMode == ControlMode::simple && isPlayer();
    if (playerRace) raceStepBefore(dt);
    readInputs();
    if (playerRace) raceStepAfter();
    updateBrakeLights();
    if (s.automaticGear) updateGearbox();

    // In reverse, the foot brake drives backwards and throttle brakes.
    if (speed < 1) Backward = true;
    const float reverseRatio = s.gears[0];
    // Backward is set below speed 1 and lasts only while gear 0 is kept. The input swap also
    // depends on the reverse ratio being negative: with -8, accel changes sign while speed is
    // under 80.
    if (currentGear != 0 || !Backward) {
        Backward = false;
    } else if (speed < -10 * reverseRatio) {
        accel = -accel;
    }

    // Closes a tenth of the gap to accel * kMaxRPM each step. At full throttle from zero it
    // reaches 10%, 19% and then 27.1% of kMaxRPM.
    wantedRPM = accel * kMaxRPM * 0.1f + wantedRPM * 0.9f;

    float driveRPM = 0;
    int driveWheels = 0;
    // Has to come before applyTorqueAndSteering: braking in wheelStep zeroes wantedRPM, and the
    // torque rule compares the wheel's speed with it.
    for (int i = 0; i < 2; ++i) {
        float sample = wheelStep(i, dt);
        if (wheels_[i].drive) {
            driveRPM += sample;
            driveWheels++;
        }
    }
    if (driveWheels >= 2) driveRPM /= static_cast<float>(driveWheels);

    motorRPM = nextMotorRPM(motorRPM, driveRPM, s.gears[currentGear]);
    applyTorqueAndSteering(efficiencyTable[efficiencyIndex(motorRPM)]);
    updateEngineSound();
}

void BikeControl::readInputs() {
    // Leaves accel, brake and steer at their last values, unlike the inactive case below, which
    // clears them.
    if (gEnd) return;  // the end sequence holds the brakes on
    if (!activeControl) {
        accel = 0;
        brake = false;
        shift = false;
        steer = 0;
        return;
    }
    // The order sets the priority: the AI mode wins over an attached input source, and a source
    // wins over the player's own controls.
    if (controlMode == ControlMode::ai_) {
        readAiInputs();
    } else if (inputSource) {
        inputSource->readInputs(*this);
        if (controlMode == ControlMode::simple) writeHud(true);  // the player's HUD, ridden for it
    } else if (controlMode == ControlMode::simple) {
        simpleInputs();
    } else {
        touchInputs(engine().system<engine::Input>());
    }
}

void BikeControl::updateBrakeLights() {
    // The lights follow negative accel or near standstill; the brake flag by itself does not light
    // them.
    float target = (accel < 0 || speed < 1) ? 8.0f : 0.0f;
    for (auto* light : bikeLights.brakeLights) light->intensity = lerp(light->intensity, target, 0.1f);
}

void BikeControl::updateGearbox() {
    switch (automaticGearChange(bikeSetting, currentGear, accel, speed, motorRPM, brake)) {
        case GearChange::up:
            ShiftUp();
            break;
        case GearChange::down:
            ShiftDown();
            break;
        case GearChange::none:
            break;
    }
}

// Does one wheel's whole step: brakes, grip, nitro on the driven wheel, spin, ground effects and
// axle height. The result is the wheel speed for the motor, which is 0 for a wheel that does not
// drive.
float BikeControl::wheelStep(int index, float dt) {
    WheelComponent& w = wheels_[index];
    engine::WheelCollider& collider = *w.collider;
    const BikeSetting& s = bikeSetting;
    const bool front = index == 0;

    float sample = 0;
    if (w.drive) {
        // In neutral, and when braking in gear 0 or 1, the motor follows the throttle and not the
        // wheel. With an idleRPM of 1000, half throttle in neutral gives 1000.
        if (NeutralGear) {
            sample = s.idleRPM * 2 * accel;
        } else if (brake && currentGear < 2) {
            sample = accel * s.idleRPM;
        } else {
            sample = collider.rpm();
        }
    }

    // A crash swaps the two: the suspension wheel goes off and the visible wheel's own collider
    // takes over, so the tumbling bike lands on solid wheels.
    collider.setEnabled(!crash);
    if (auto* own = w.wheel->getComponent<engine::Collider>()) own->setEnabled(crash);

    // Negative accel brakes both wheels, while the brake flag alone brakes only the rear. In that
    // last case the front wheel enters neither branch and keeps its previous brake torque.
    if (!brake && !(accel < 0)) {
        // Throttle at exactly 0 applies the hold brake whatever the speed, so a coasting bike
        // slows down as well.
        collider.brakeTorque = accel == 0 ? kHoldBrake : 0;
        slip = lerp(slip, 1, 0.02f);
        w_rotate = w.rotation;
    } else if (accel < 0 || (brake && !front)) {
        if (brake && accel > 0) {
            // Brake and throttle together make the rear break loose: slip moves towards slipBrake
            // by up to 1% of the gap on a pass.
            slip = lerp(slip, s.slipBrake, accel * 0.01f);
        } else {
            // Grip returns ten times more slowly while the bike is moving than at standstill.
            slip = lerp(slip, 1, speed > 1 ? 0.002f : 0.02f);
        }
        wantedRPM = 0;
        collider.brakeTorque = s.brakePower;
        w.rotation = w_rotate;  // the locked wheel stops turning
    }

    if (!front) {
        // Slip divides the grip, so 1 is full grip and 2 is half. The front wheel keeps its own
        // stiffness throughout.
        collider.forwardFriction.stiffness = s.stiffness / slip;
        collider.sidewaysFriction.stiffness = s.stiffness / slip;
    }

    // One tank, burned once a step on the drive wheel.
    if (w.drive) {
        bool boost = stepNitro(powerShift, shifmotor, shifting, shift, currentGear, speed, dt);
        if (auto* n = bikeSounds.nitro) {
            if (shifting) {
                n->volume = lerp(n->volume, 1, dt * 10);
                if (!n->isPlaying()) n->play();
            } else {
                // Falls by 2 a second, so full volume is gone in half a second. moveTowards lands
                // exactly on 0, which the test for stopping needs.
                n->volume = engine::moveTowards(n->volume, 0, 2 * dt);
                if (n->volume == 0 && n->isPlaying()) n->stop();
            }
        }
        curTorque = boost ? s.shiftPower : s.bikePower;
        if (auto* flame = nossii.get()) {
            if (flame->activeSelf() != shifting) flame->setActive(shifting);
        }
    }

    // One rpm is 6 degrees a second: 100 rpm over 0.02 s turns the wheel by 12 degrees. The angle
    // is wrapped at 360.
    w.rotation = engine::repeat(w.rotation + dt * collider.rpm() * 360.0f / 60.0f, 360);
    w.wheel->setLocalRotation(Quaternion::euler(w.rotation, 0, 0));

    engine::WheelHit hit;
    // During a wheelie the front wheel counts as off the ground even if its collider still
    // touches.
    bool touching = collider.getGroundHit(hit) && (!front || Wheelie == 0);
    auto* skid = collider.object().getComponent<SkidMarks>();
    Vector3 axlePos = w.axle->localPosition();
    float height;
    if (touching) {
        surfaceEffects(index, hit, dt);
        // The gap under the drawn tyre, measured along the bike's up axis. With the wheel's centre
        // 0.4 above the contact and a radius of 0.3 it is 0.1, and the axle is lowered by that
        // much.
        float above = dot(w.wheel->position() - hit.point, object().up()) - collider.radius;
        height = clamp(axlePos.y - above, w.startPos.y - bikeWheels.setting.Distance,
                       w.startPos.y + bikeWheels.setting.Distance);
        body_->setAngularDrag(crash ? 0.0f : 10.0f);
        // Written in both passes, so after the step it holds the answer of the rear wheel, which
        // runs last.
        grounded = true;
        if (skid) skid->setEnabled(true);
    } else {
        grounded = false;
        if (skid) skid->setEnabled(false);
        if (auto* fx = Particle[index].get()) {
            if (auto* effect = fx->getComponentInChildren<engine::ParticleEffect>(true)) effect->setEmitting(false);
        }
        height = w.startPos.y - bikeWheels.setting.Distance;
        // Checked in each wheel's pass, so with both wheels off the ground the push comes
        // twice a step, once from each wheel.
        if (!wheels_[0].collider->isGrounded() && !wheels_[1].collider->isGrounded()) {
            // The light damping lasts until a wheel touches again and sets it back to 10.
            body_->setCenterOfMass({0, 0.2f, 0});
            body_->setAngularDrag(1);
            body_->addForce({0, -10000, 0}, engine::ForceMode::force);
        }
    }
    w.axle->setLocalPosition({axlePos.x, height, axlePos.z});
    return sample;
}

void BikeControl::applyTorqueAndSteering(float efficiency) {
    const BikeSetting& s = bikeSetting;
    const float ratio = s.gears[currentGear];
    for (auto& w : wheels_) {
        auto& collider = *w.collider;
        if (w.drive) {
            // Nitro's torque is more than the tyre can take at first: it waits while the wheel
            // spins, or every level above the stock one only spun the wheel faster.
            if (std::abs(collider.rpm()) > std::abs(wantedRPM) || brake || accel == 0 || NeutralGear ||
                (shifting && spinsPastGrip(collider))) {
                collider.motorTorque = 0;
            } else if ((speed < s.LimitForwardSpeed && currentGear > 0) ||
                       (speed < s.LimitBackwardSpeed && currentGear == 0)) {
                // Builds up step by step towards ten times the first term.
                collider.motorTorque = curTorque * ratio * efficiency + collider.motorTorque * 0.9f;
            } else {
                collider.motorTorque = 0;
                collider.brakeTorque = kLimiterBrake;
            }
        }
        collider.steerAngle = steerAngle(steer, w.maxSteer, speed, s.maxSteerAngle);
    }
}

void BikeControl::updateEngineSound() {
    const BikeSetting& s = bikeSetting;
    BikeSounds& snd = bikeSounds;
    // Gives 1.2 at idleRPM and 2.2 at shiftUpRPM. The clamp returns exactly 1 for a motor well
    // below idle, which the comparison below relies on.
    Pitch = clamp((motorRPM - s.idleRPM) / (s.shiftUpRPM - s.idleRPM) + 1.2f, 1.0f, 10.0f);
    shiftTime = engine::moveTowards(shiftTime, 0, 0.1f);
    if (Pitch == 1 || currentGear == 0) {
        ease(snd.IdleEngine, 0.3f, 0.05f);
        ease(snd.LowEngine, 0.15f, 0.05f);
        ease(snd.HighEngine, 0, 0.05f);
        return;
    }
    ease(snd.IdleEngine, 1.3f - Pitch, 0.1f);
    // PitchDelay is the pitch of the previous step, so rising revs count as pulling even without
    // throttle, but not while a gear change is still sounding.
    bool pulling = (Pitch > PitchDelay || accel > 0) && shiftTime == 0;
    ease(snd.LowEngine, pulling ? 0.0f : 0.3f, 0.1f);
    ease(snd.HighEngine, pulling ? 0.3f : 0.0f, 0.1f);
    if (snd.HighEngine) snd.HighEngine->pitch = Pitch;
    if (snd.LowEngine) snd.LowEngine->pitch = Pitch;
    PitchDelay = Pitch;
}

// --- wheel effects ---------------------------------------------------------------------------

engine::SceneObject* BikeControl::wheelEffect(int index) {
    if (auto* fx = Particle[index].get()) return fx;
    const engine::Prefab& prefab = *bikeParticles.brakeParticleTemplate;
    engine::SceneObject& fx =
        engine::instantiate(scene(), prefab, wheels_[index].wheel->position(), Quaternion::identity(), &object());
    fx.setName("WheelParticle");
    auto& source = fx.addComponent<engine::AudioSource>();
    source.spatialShare = 1;
    Particle[index] = &fx;
    return &fx;
}

void BikeControl::surfaceEffects(int index, const engine::WheelHit& hit, float dt) {
    if (!bikeParticles.brakeParticleTemplate) return;
    engine::SceneObject* fx = wheelEffect(index);
    auto* source = fx->getComponent<engine::AudioSource>();
    auto* effect = fx->getComponentInChildren<engine::ParticleEffect>(true);
    if (!source || !effect) return;

    const float side = std::abs(hit.sidewaysSlip);
    const engine::SceneObject* ground = hit.object.get();
    bool dusty = false;
    // The loop does not stop at a match, so if two entries carry the same tag the later one
    // decides the colour and the dust.
    for (const HitGround& g : bikeSetting.hitGround) {
        if (!ground || ground->tag() != g.tag) continue;
        if ((brake || side > 0.5f) && speed > 1) {
            source->clip = g.brakeSound;
        } else if (source->clip != g.groundSound && !source->isPlaying()) {
            source->clip = g.groundSound;
        }
        effect->startColor = g.brakeColor;
        dusty = g.grounded;
    }

    // Loose ground throws up dust from rolling alone; the return keeps the skid rules below from
    // switching it off.
    if (dusty && speed > 5 && !brake) {
        effect->setEmitting(true);
        source->volume = 0.5f;
        if (!source->isPlaying()) source->play();
        return;
    }
    const bool rear = index == 1;
    // The speed while skidding and 0 otherwise. A skid at speed 30 plays at half volume, and from
    // 60 on at full.
    float g = (brake || side > 0.6f) ? speed : 0.0f;
    if (g > 1 && (accel < 0 || ((brake || side > 0.6f) && rear))) {
        if (!effect->isPlaying()) effect->play();
        effect->setEmitting(true);
        source->volume = clamp(speed / 60, 0.0f, 1.0f);
        if (!source->isPlaying()) source->play();
    } else if (g <= 1) {
        effect->setEmitting(false);
        source->volume = lerp(source->volume, 0, dt * 10);
    }
}

void BikeControl::onCollisionEnter(const engine::Collision& /*collision*/) {
    if (auto* crashSound = bikeSounds.lowCrash) {
        crashSound->stop();
        crashSound->play();
    }
}

// --- frame tick: what the rider sees ---------------------------------------------------------

void BikeControl::onFrame() {
    const float dt = engine().time().deltaTime;
    const BikeSetting& s = bikeSetting;
    aiFrame(dt);
    if (isPlayer()) playerFrame(dt);

    if (!s.automaticGear && activeControl) {
        if (auto* input = engine().system<engine::Input>()) {
            if (input->keyDown("page up")) ShiftUp();
            if (input->keyDown("page down")) ShiftDown();
        }
    }

    steer2 = engine::lerpAngle(steer2, -steer * s.maxSteerAngle, dt * 10);
    // The lean is smoothed twice and grows with speed up to 100. With steer 1, maxSteerAngle 30,
    // maxTurn 1.5 and speed 50 it heads for -30 * 1.5 * 0.5 = -22.5 degrees.
    MotorRotation = engine::lerpAngle(MotorRotation, steer2 * s.maxTurn * clamp(speed / 100, 0.0f, 1.0f), dt * 5);
    if (auto* handlebar = s.bikeSteer.get())
        handlebar->setLocalRotation(SteerRotation * Quaternion::euler(0, wheels_[0].collider->steerAngle, 0));

    engine::SceneObject* mainBody = s.MainBody.get();
    // The physics body is tumbling, so the drawn one is put back in line with it. Returning here
    // also keeps keepUpright from turning the body upright.
    if (crash) {
        if (mainBody) {
            mainBody->setLocalRotation(Quaternion::identity());
            mainBody->setLocalPosition(Vector3::zero());
        }
        Wheelie = 0;
        return;
    }
    keepUpright(dt);
}

float BikeControl::roadPitch(float current) const {
    engine::WheelHit front, rear;
    const bool f = frontWheel().collider && frontWheel().collider->getGroundHit(front);
    const bool r = rearWheel().collider && rearWheel().collider->getGroundHit(rear);
    Vector3 along;
    if (f && r) {
        along = front.point - rear.point;
    } else if (f || r) {
        // Along the surface under the one wheel down, in the bike's heading.
        const Vector3 n = f ? front.normal : rear.normal;
        Vector3 heading = object().forward();
        heading.y = 0;
        along = heading - n * engine::dot(heading, n);
    } else {
        return current;  // in the air: keeps its attitude until a wheel lands
    }
    const float flat = std::hypot(along.x, along.z);
    if (flat < 1e-3f) return current;
    // Uphill is a negative angle: a front contact 0.1 m higher and 1.4 m ahead gives about -4.1
    // degrees.
    return -std::atan2(along.y, flat) * engine::kRad2Deg;
}

void BikeControl::keepUpright(float dt) {
    const BikeSetting& s = bikeSetting;
    float roll = object().eulerAngles().z;
    flipRotate = (roll > 90 && roll < 270) ? 180.0f : 0.0f;

    Wheelie = clamp(Wheelie, 0.0f, s.maxWheelie);
    if (shifting) {
        Wheelie += s.speedWheelie * dt / (speed / 50);
    } else {
        Wheelie = engine::moveTowards(Wheelie, 0, s.speedWheelie * 2 * dt * 1.3f);
    }

    // Upright on the road: no roll, and the pitch eased towards the road's slope under the wheels.
    const Vector3 e = object().eulerAngles();
    const float pitch = e.x + engine::deltaAngle(e.x, roadPitch(e.x)) * std::min(1.0f, kPitchFollow * dt);
    body_->moveRotation(Quaternion::euler(pitch, e.y, flipRotate));
    const float localRoll = object().localEulerAngles().z;
    if (auto* mainBody = s.MainBody.get()) {
        // The drawn bike leans and rears up about the rear tyre's contact with the road, so the
        // tyres stay on it: turned about the body's origin, 0.85 m up, a full lean floated them
        // half a metre aside and a wheelie sank the rear tyre into the road.
        engine::WheelHit hit;
        if (rearWheel().collider && rearWheel().collider->getGroundHit(hit)) {
            // The hit is from the last physics step, the body may have moved on since: only its
            // height under the wheel is taken, the rest is the wheel's place on the bike.
            tyreContact_ = {0, object().inverseTransformPoint(hit.point).y,
                            rearWheel().collider->object().localPosition().z};
        }
        // Seen from the saddle the bike does not rear up: the view is held level on the road, so
        // the bars and tank rose to fill it while nitro burned.
        const float rearUp = isPlayer() && riderInput.fpc ? 0.0f : Wheelie;
        const Quaternion look = Quaternion::euler(-rearUp, 0, MotorRotation + flipRotate - localRoll);
        mainBody->setLocalRotation(look);
        mainBody->setLocalPosition(tyreContact_ - look * tyreContact_);
    }
}

}  // namespace rovanta

/*
 * Turns the head from accelerometer readings when there is no gyroscope. onStart decides once
 * whether this applies, switches the head tracker off so the two do not both drive the head, and
 * makes the pivot with the target as its child. Each frame onAfterFrame pitches the pivot, which
 * swings the target with it, and eases the head round to face the target.
 */
#include "vr/vr_camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "vr/head_tracker.h"

namespace rovanta {

using engine::Vector3;

namespace {

// An Euler angle of 350 becomes -10; unfolded, the clamp in onAfterFrame would turn that slight
// upward pitch into 85 down.
float fold(float degrees) { return engine::deltaAngle(0, degrees); }

}  // namespace

void VRCamera::onStart() {
    auto* input = engine().system<engine::Input>();
    engine::SceneObject* head = object().child(0);
    if (!input || !head || input->gyroscopeAvailable() || !input->accelerometerAvailable()) return;
    noGyroscope = true;
    compass = true;
    if (auto* w = warning.get()) w->setActive(true);
    if (auto* tracker = head->getComponent<HeadTracker>()) tracker->setEnabled(false);
    engine::SceneObject& zorvat = scene().create("Zorvat", head);
    zorvat.setLocalPosition(Vector3::zero());
    zorvat.setParent(nullptr, true);
    engine::SceneObject& quenli = scene().create("Quenli", &zorvat);
    quenli.setLocalPosition({0, 0, 1});
    optp = &zorvat;
    optp222 = &quenli;
    hilaoJulao = input->acceleration();
}

void VRCamera::onAfterFrame() {
    auto* input = engine().system<engine::Input>();
    engine::SceneObject* head = object().child(0);
    engine::SceneObject* pivot = optp.get();
    engine::SceneObject* target = optp222.get();
    if (!noGyroscope || !input || !head || !pivot || !target) return;
    const Vector3 a = input->acceleration();
    const float dt = engine().time().deltaTime;

    pivot->setPosition(object().position());
    const float angleX = fold(pivot->localEulerAngles().x);
    if (!sirfUperNeche) {
        const Vector3 e = head->localEulerAngles();
        // Multiplying by the absolute value squares the tilt but keeps its sign, so small tilts
        // hardly turn the head: 0.2 g yaws 0.6 degrees a frame, 0.1 g only 0.15. hilaoJulao still
        // holds the previous frame's reading here.
        head->setLocalEulerAngles({e.x, e.y + hilaoJulao.x * std::fabs(hilaoJulao.x) * 15, 0});
    }
    const float prez = a.z - hilaoJulao.z;
    // Only the change since the last frame counts: a rise of 0.1 g in z takes 10 degrees off the
    // pitch, and a steady reading leaves it alone.
    const float asliMuwaad = angleX + prez * -100;
    // The clamp stops short of 90 degrees, where a look straight up or down has no definite yaw.
    // Taking the head's own yaw keeps the target ahead of it.
    pivot->setLocalEulerAngles({engine::clamp(asliMuwaad, -85.0f, 85.0f), head->eulerAngles().y, 0});
    const engine::Quaternion look = engine::Quaternion::lookRotation(target->position() - head->position());
    head->setRotation(engine::slerp(head->rotation(), look, dt * 3));
    hilaoJulao = a;
}

void VRCamera::onDestroy() {
    // The pivot lives at the scene's root, not under the rig.
    if (auto* pivot = optp.get()) pivot->destroy();
}

}  // namespace rovanta

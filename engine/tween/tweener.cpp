/*
 * Ticks two independent slots, one for position and one for rotation, and writes rest pose plus
 * the slot's current offset to the object. Each write also records the resulting pose; a mismatch
 * with that record later means something else moved the object, and the rest pose is recomputed
 * from where it now stands. That check therefore has to come before any new write, or the outside
 * move would be overwritten.
 */
#include "engine/tween/tweener.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_curves.h"

namespace engine {

Tweener& tweener(SceneObject& object) {
    if (auto* t = object.getComponent<Tweener>()) return *t;
    return object.addComponent<Tweener>();
}

Vector3 Tweener::offsetOf(const Slot& s) const {
    // 0.5 s into a 2 s tween gives u = 0.25; a zero duration counts as the end instead of dividing
    // by zero.
    float u = s.duration > 0 ? s.elapsed / s.duration : 1;
    if (s.shake) return shakeOffset(s.points, u);
    return s.punch * punchCurve(u, s.vibrato, s.elasticity);
}

void Tweener::startPosition(Slot s) {
    followOutsideMoves();
    // The running tween is put back to rest before the pose is read. With rest x = 5 and offset 2,
    // the new tween would otherwise take 7 as its rest and the object would stay displaced.
    if (position_.active) {
        position_.offset = Vector3::zero();
        applyPosition();
    }
    s.active = true;
    s.restPosition = object().localPosition();
    s.written = s.restPosition;
    position_ = s;
}

void Tweener::startRotation(Slot s) {
    followOutsideMoves();
    if (rotation_.active) {
        rotation_.offset = Vector3::zero();
        applyRotation();
    }
    s.active = true;
    s.restRotation = object().localRotation();
    s.writtenRotation = s.restRotation;
    rotation_ = s;
}

void Tweener::punchPosition(Vector3 punch, float duration, int vibrato, float elasticity) {
    Slot s;
    s.duration = duration;
    s.punch = punch;
    s.vibrato = vibrato;
    s.elasticity = elasticity;
    startPosition(s);
}

void Tweener::punchRotation(Vector3 punch, float duration, int vibrato, float elasticity) {
    Slot s;
    s.duration = duration;
    s.punch = punch;
    s.vibrato = vibrato;
    s.elasticity = elasticity;
    startRotation(s);
}

void Tweener::shakeRotation(float duration, Vector3 strength, int vibrato) {
    Slot s;
    s.shake = true;
    s.duration = duration;
    s.points = shakePoints(strength, duration, vibrato, engine().random());
    startRotation(s);
}

// Something else moved the object since the last tick: its new pose, less our offset, is the
// rest pose from now on.
void Tweener::followOutsideMoves() {
    SceneObject& o = object();
    if (position_.active && !(o.localPosition() == position_.written)) {
        // Rest 5 with offset 2 was written as 7; if the object is now at 10, the rest becomes 8
        // and the offset still fits on top.
        position_.restPosition = o.localPosition() - position_.offset;
        position_.written = o.localPosition();
    }
    if (rotation_.active && !(o.localRotation() == rotation_.writtenRotation)) {
        // The offset was multiplied on the right of the rest rotation, so its inverse has to go on
        // the right too.
        rotation_.restRotation = o.localRotation() * Quaternion::euler(rotation_.offset).inverse();
        rotation_.writtenRotation = o.localRotation();
    }
}

void Tweener::applyPosition() {
    SceneObject& o = object();
    o.setLocalPosition(position_.offset == Vector3::zero() ? position_.restPosition
                                                           : position_.restPosition + position_.offset);
    // Read back rather than computed, so a value the object stores slightly differently is not
    // mistaken for an outside move.
    position_.written = o.localPosition();
}

void Tweener::applyRotation() {
    SceneObject& o = object();
    // A zero offset skips the multiplication, so the rest rotation comes back without rounding.
    o.setLocalRotation(rotation_.offset == Vector3::zero()
                           ? rotation_.restRotation
                           : rotation_.restRotation * Quaternion::euler(rotation_.offset));
    rotation_.writtenRotation = o.localRotation();
}

void Tweener::kill(bool complete) {
    followOutsideMoves();
    if (complete) {
        if (position_.active) {
            position_.offset = Vector3::zero();
            applyPosition();
        }
        if (rotation_.active) {
            rotation_.offset = Vector3::zero();
            applyRotation();
        }
    }
    // Without complete, the offset stays in the pose, and the next tween takes that pose as its
    // rest.
    position_.active = false;
    rotation_.active = false;
}

void Tweener::onFrame() {
    if (!position_.active && !rotation_.active) return;
    const Time& t = engine().time();
    float dt = inRealTime ? t.realDeltaTime : t.deltaTime;
    followOutsideMoves();
    for (Slot* s : {&position_, &rotation_}) {
        if (!s->active) continue;
        s->elapsed += dt;
        bool done = s->elapsed >= s->duration;
        // The last tick writes the rest pose itself, however far elapsed overshoots the duration.
        s->offset = done ? Vector3::zero() : offsetOf(*s);
        if (s == &position_) {
            applyPosition();
        } else {
            applyRotation();
        }
        if (done) s->active = false;
    }
}

}  // namespace engine

// Punches and shakes of one object's local position and rotation, ticked in its frame tick
// (game frame time, so a paused game freezes them, unless inRealTime is set).
//
// Offsets are laid over the object's pose: when something else moves the object meanwhile,
// the punch rides on that movement. When a tween ends, or is completed, the object is back at
// its rest pose exactly. A new punch or shake of the position (or of the rotation) completes
// the one running there first.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class SceneObject;

class Tweener : public Component {
public:
    bool inRealTime = false;

    // A kick to local position + punch that decays over `duration` seconds.
    void punchPosition(Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // The same for the local rotation; punch in Euler degrees.
    void punchRotation(Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Shakes the local rotation by up to `strength` degrees per axis, fading out over `duration`.
    void shakeRotation(float duration, Vector3 strength, int vibrato = 10);

    // complete: back to the rest pose at once; otherwise left where it is.
    void kill(bool complete = true);
    bool isPositionTweening() const { return position_.active; }
    bool isRotationTweening() const { return rotation_.active; }

    void onFrame() override;
    void onDisable() override { kill(true); }

private:
    struct Slot {
        bool active = false;
        bool shake = false;
        float duration = 0, elapsed = 0;
        Vector3 punch;
        int vibrato = 10;
        float elasticity = 1;
        std::vector<Vector3> points;  // shakes
        Vector3 offset;               // applied now
        Vector3 restPosition, written;
        Quaternion restRotation, writtenRotation;
    };
    Vector3 offsetOf(const Slot& s) const;
    void startPosition(Slot s);
    void startRotation(Slot s);
    void applyPosition();
    void applyRotation();
    void followOutsideMoves();

    Slot position_, rotation_;
};

// The object's Tweener, added when it has none.
Tweener& tweener(SceneObject& object);
inline void punchPosition(SceneObject& o, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
inline void punchRotation(SceneObject& o, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
inline void shakeRotation(SceneObject& o, float duration, Vector3 strength, int vibrato = 10);

inline void punchPosition(SceneObject& o, Vector3 punch, float duration, int vibrato, float elasticity) {
    tweener(o).punchPosition(punch, duration, vibrato, elasticity);
}
inline void punchRotation(SceneObject& o, Vector3 punch, float duration, int vibrato, float elasticity) {
    tweener(o).punchRotation(punch, duration, vibrato, elasticity);
}
inline void shakeRotation(SceneObject& o, float duration, Vector3 strength, int vibrato) {
    tweener(o).shakeRotation(duration, strength, vibrato);
}

}  // namespace engine

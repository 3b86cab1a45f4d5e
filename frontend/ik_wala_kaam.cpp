#include "frontend/ik_wala_kaam.h"

#include "bike/rider_animator.h"
#include "engine/core/scene_object.h"

namespace rovanta {

using engine::Quaternion;
using engine::Vector3;

void ikWalaKaam::onStart() { animator = object().getComponent<RiderAnimator>(); }

void ikWalaKaam::onAfterFrame() {
    if (!animator) return;
    engine::SceneObject* hand = ikActive ? rightHandObj.get() : nullptr;
    engine::SceneObject* look = ikActive ? lookObj.get() : nullptr;
    rightHandPositionWeight = rightHandRotationWeight = hand ? 1.0f : 0.0f;
    lookAtWeight = look ? 1.0f : 0.0f;

    if (engine::SceneObject* head = animator->head.get(); head && look) {
        const Vector3 towards = look->position() - head->position();
        if (towards.sqrLength() > 1e-6f) head->setRotation(Quaternion::lookRotation(towards));
    }
    if (engine::SceneObject* arm = animator->armRight.get(); arm && hand) {
        // The arm hangs along its own down axis; turn it to reach the goal, then take the
        // goal's turn about that reach.
        const Vector3 reach = arm->rotation() * Vector3{0, -1, 0};
        const Vector3 wanted = hand->position() - arm->position();
        if (wanted.sqrLength() > 1e-6f) arm->setRotation(Quaternion::fromToRotation(reach, wanted) * arm->rotation());
    }
}

}  // namespace rovanta

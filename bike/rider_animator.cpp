#include "bike/rider_animator.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace rovanta {

using engine::Quaternion;
using engine::Vector3;

float RiderAnimator::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool RiderAnimator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void RiderAnimator::onCreate() {
    engine::ObjectRef limbs[6] = {torso, head, armLeft, armRight, legLeft, legRight};
    for (int i = 0; i < 6; ++i) {
        rest_[i].limb = limbs[i];
        if (auto* o = limbs[i].get()) rest_[i].rotation = o->localRotation();
    }
}

void RiderAnimator::pose(const Rest& r, Vector3 euler) const {
    if (auto* o = r.limb.get()) o->setLocalRotation(r.rotation * Quaternion::euler(euler));
}

void RiderAnimator::onAfterFrame() {
    float t = 1.0f - std::exp(-blend * engine().time().deltaTime);
    lean_ = engine::lerp(lean_, engine::clamp(getFloat("right"), -1.0f, 1.0f), t);
    crouch_ = engine::lerp(crouch_, engine::clamp01(std::abs(getFloat("speed")) / crouchSpeed), t);
    legsDown_ = engine::lerp(legsDown_, getBool("grounded") ? 0.0f : 1.0f, t);

    // A positive "right" turns right: the rider drops his inside (right) shoulder.
    pose(rest_[0], {crouch_ * crouchDegrees, 0, -lean_ * leanDegrees});
    pose(rest_[1], {-crouch_ * crouchDegrees * 0.7f, lean_ * 10, 0});  // keeps looking ahead
    pose(rest_[2], {crouch_ * 15, 0, 0});
    pose(rest_[3], {crouch_ * 15, 0, 0});
    pose(rest_[4], {legsDown_ * legsDownDegrees, 0, 0});
    pose(rest_[5], {legsDown_ * legsDownDegrees, 0, 0});
}

}  // namespace rovanta

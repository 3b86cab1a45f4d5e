/*
 * Poses the rider in two passes after each frame. onCreate records each limb's rest rotation and
 * the direction to its goal; onAfterFrame eases the lean, crouch and leg values towards the named
 * parameters, rotates the limbs from rest by them, and then turns arms and legs back at their
 * goals.
 */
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

// A name that was never set reads false, so the legs hang down until "grounded" is set to true.
bool RiderAnimator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void RiderAnimator::onCreate() {
    engine::ObjectRef limbs[6] = {torso, head, armLeft, armRight, legLeft, legRight};
    engine::ObjectRef goals[6] = {{}, {}, handLeftGoal, handRightGoal, footLeftGoal, footRightGoal};
    for (int i = 0; i < 6; ++i) {
        rest_[i].limb = limbs[i];
        rest_[i].goal = goals[i];
        auto* o = limbs[i].get();
        if (!o) continue;
        rest_[i].rotation = o->localRotation();
        // The direction is stored in the limb's own space, so bike and rider must already stand in
        // their built pose when this runs.
        if (auto* g = goals[i].get()) rest_[i].reach = o->inverseTransformPoint(g->position()).normalized();
    }
}

void RiderAnimator::reachGoal(const Rest& r, float weight) const {
    auto* o = r.limb.get();
    auto* g = r.goal.get();
    if (!o || !g || weight <= 0) return;
    const Quaternion rotation = o->rotation();
    const Vector3 now = rotation * r.reach;
    const Vector3 wanted = g->position() - o->position();
    // A goal sitting on the limb's pivot gives no direction to turn to.
    if (wanted.sqrLength() < 1e-6f) return;
    const Quaternion turn = engine::slerp(Quaternion::identity(), Quaternion::fromToRotation(now, wanted), weight);
    // The turn is measured in world space, so it goes on the left of the world rotation.
    o->setRotation(turn * rotation);
}

void RiderAnimator::pose(const Rest& r, Vector3 euler) const {
    // Starting from the rest rotation each time keeps the angles from adding up over the frames.
    if (auto* o = r.limb.get()) o->setLocalRotation(r.rotation * Quaternion::euler(euler));
}

void RiderAnimator::onAfterFrame() {
    // The exponential makes the easing independent of the frame rate: at blend 8, a frame of 0.02
    // s covers about 15% of the gap.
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

    // This has to follow the poses, which overwrite the limbs' local rotations and would undo the
    // reach.
    for (int arm : {2, 3}) reachGoal(rest_[arm], 1);
    // The pull towards the pegs fades as the legs drop: at legsDown_ 0.25 the weight is 0.75, at 1
    // the legs hang free.
    for (int leg : {4, 5}) reachGoal(rest_[leg], 1 - legsDown_);
}

}  // namespace rovanta

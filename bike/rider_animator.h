// A small stand-in for a character animator: it takes named float and bool parameters and poses
// the rider's limbs from them after each frame. "right" leans the rider into the turn, "speed"
// crouches him over the tank, and with "grounded" off his legs hang down off the pegs. Its
// inverse-kinematics pass then turns each arm at its hand goal (a grip on the handlebar, which
// turns with the steering) and each leg at its foot goal (a peg) unless the legs hang down, so
// leaning and crouching never take the hands off the bars or the feet off the pegs.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace rovanta {

class RiderAnimator : public engine::Component {
public:
    // The rider's limbs (children of the rider's root), posed relative to their rest rotation.
    engine::ObjectRef torso, head, armLeft, armRight, legLeft, legRight;
    // Where the hands and feet belong (on the bike); a missing goal leaves that limb as posed.
    engine::ObjectRef handLeftGoal, handRightGoal, footLeftGoal, footRightGoal;
    float leanDegrees = 18;      // torso roll at "right" = +-1
    float crouchDegrees = 28;    // torso pitch at full crouch
    float crouchSpeed = 150;     // "speed" of the full crouch
    float legsDownDegrees = 55;  // legs swing down off the pegs in the air
    float blend = 8;             // how quickly the pose follows the parameters, per second

    void setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    void setBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    float getFloat(std::string_view name) const;
    bool getBool(std::string_view name) const;

    // The pose as it is now, eased towards the parameters.
    float lean() const { return lean_; }
    float crouch() const { return crouch_; }
    float legsDown() const { return legsDown_; }

    void onCreate() override;
    void onAfterFrame() override;

private:
    struct Rest {
        engine::ObjectRef limb;
        engine::Quaternion rotation;
        engine::ObjectRef goal;
        engine::Vector3 reach;  // limb space, towards the goal as built
    };
    void pose(const Rest& r, engine::Vector3 euler) const;
    // Turns the limb so that its reach points at its goal, by `weight` (0..1).
    void reachGoal(const Rest& r, float weight) const;

    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    Rest rest_[6];
    float lean_ = 0, crouch_ = 0, legsDown_ = 0;
};

}  // namespace rovanta

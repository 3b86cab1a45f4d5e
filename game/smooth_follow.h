// The chase camera: after every frame tick it places the camera rig (its own object) behind and
// above its target, easing the heading and the height, and turns the rig to look at the target.
// It follows the target where it is drawn (between physics steps), so the view moves with it in
// every frame and the target does not shake in the picture.
// The race blackboard's yAngle turns the heading and dis stretches the distance (the tilt sway
// of the player's bike).
//
// The rig never sits inside a building or barrier, nor under the road: a ray from the target
// (the point it looks at) towards the wanted place pulls the rig in front of the first static
// surface it meets, and the rig keeps a clearance above the ground beneath it. Moving bodies
// (other riders, traffic) do not pull it in. Nor does it come nearer the target than `nearest`:
// pulled in closer, it rises over the target instead, so it is never inside the rider.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rovanta {

class SmoothFollow : public engine::Behaviour<SmoothFollow> {
public:
    static void describe(engine::Handlers<SmoothFollow>& h);

    engine::ObjectRef target;   // the transform followed
    float distance = 10;        // metres behind the target, times omni::dis
    float height = 5;           // metres above it
    float meraDis = 0;          // the last distance set
    float rotationDamping = 3;  // per second
    float heightDamping = 2;    // per second

    // Metres the rig keeps off a static surface between it and the target, and above the ground.
    float wallMargin = 0.35f;
    float groundClearance = 0.6f;
    // Metres the rig keeps from the target: a wall close behind lifts it over the bike instead of
    // pulling it into the rider.
    float nearest = 2.0f;

    void setDis(float aaho);
    void setHeit(float aaho);
    void setTargat(engine::SceneObject* aaho);
    void setNullTargat();

    void onAfterFrame() override;

private:
    engine::Vector3 keepClear(engine::Vector3 from, engine::Vector3 wanted, const engine::SceneObject* ignore);
    engine::Vector3 keepAway(engine::Vector3 target, engine::Vector3 place, float heading) const;
};

}  // namespace rovanta

// The safety net under a bike: a bike that has left the world (more than 5 m below the road
// surface, or more than 20 m beyond the barriers) is put back upright and at rest on the road at
// the last checkpoint it passed, or at its start when it has passed none, with one log line
// naming the cause. In normal play it never acts; rides and races count its rescues, and every
// test ride expects none.
//
// In a race it also frees a bike stuck against something (a car, a wall): standing still for 4 s
// while touching anything but the road, unless its rider brakes on purpose, it is put back at
// rest on its own side of the road ahead, clear of vehicles and riders (its put-backs). Not in
// the countdown nor after the finish. A put-back is a rescue, neither a shortcut nor a penalty:
// the checkpoints it jumps over are credited as if ridden, one each physics step from the next
// on (the lap line sees the jump itself).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace rovanta {

struct TrackLayout;
struct TrackObjects;

class SafetyNet : public engine::Component {
public:
    static constexpr float kBelowRoad = 5;        // m under the road surface
    static constexpr float kBeyondBarriers = 20;  // m outside the barrier line
    static constexpr float kStuckBelow = 1;       // bike speed unit (KPH on the HUD)
    static constexpr float kStuckFor = 4;         // s standing still against something
    static constexpr float kPutAhead = 25;        // m along the road, the first spot tried
    static constexpr float kClearance = 10;       // m from any vehicle or rider at the spot

    // --- scene values ----------------------------------------------------------------------
    std::vector<engine::Vector3> roadLine;  // the road's centre, closed, evenly spaced
    float halfWidth = 0;                    // centre to barrier, m
    engine::ObjectRef checkpoints;          // their parent; its children are the checkpoints
    engine::Vector3 startPosition;          // where the bike stood at the start
    engine::Quaternion startRotation;
    float rideHeight = 0.85f;  // the bike's origin above the road at rest
    float ownSide = 0;         // m right of the centre where a put-back bike stands

    int rescues = 0;
    int putBacks = 0;

    // Why the bike at p counts as out of the world ("" when it does not).
    std::string outOfWorld(engine::Vector3 p);
    // The road's direction (unit, level) at its point nearest the bike.
    engine::Vector3 roadDirection() const;

    // Puts the bike back ahead now (what standing stuck for kStuckFor s does).
    void putAhead();

    void onPhysicsStep() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& c) override { touched(c); }
    void onCollisionStay(const engine::Collision& c) override { touched(c); }

private:
    void rescue(const std::string& why);
    bool stuck(float dt);
    void creditJumped(std::size_t from, std::size_t steps);
    void putAt(engine::Vector3 at, engine::Quaternion facing);
    void touched(const engine::Collision& c);
    std::size_t nearest_ = 0;  // road point nearest the bike last step
    engine::ObjectRef lastCheckpoint_;
    std::vector<int> credits_;  // checkpoint numbers jumped over, not yet credited, in order
    float standing_ = 0;        // s standing still against something
    double lastTouch_ = -1e9;   // game time of the last contact with anything but the road
};

// Spreads a safety net under the bike on this track; the bike's present pose is its start.
SafetyNet& addSafetyNet(engine::SceneObject& bike, const TrackLayout& layout, const TrackObjects& track);

}  // namespace rovanta

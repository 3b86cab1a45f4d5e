// The safety net under a bike: a bike that has left the world (more than 5 m below the road
// surface, or more than 20 m beyond the barriers) is put back upright and at rest on the road at
// the last checkpoint it passed, or at its start when it has passed none, with one log line
// naming the cause. In normal play it never acts; rides and races count its rescues, and every
// test ride expects none.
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

    // --- scene values ----------------------------------------------------------------------
    std::vector<engine::Vector3> roadLine;  // the road's centre, closed, evenly spaced
    float halfWidth = 0;                    // centre to barrier, m
    engine::ObjectRef checkpoints;          // their parent; its children are the checkpoints
    engine::Vector3 startPosition;          // where the bike stood at the start
    engine::Quaternion startRotation;
    float rideHeight = 0.85f;               // the bike's origin above the road at rest

    int rescues = 0;

    // Why the bike at p counts as out of the world ("" when it does not).
    std::string outOfWorld(engine::Vector3 p);

    void onPhysicsStep() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void rescue(const std::string& why);
    std::size_t nearest_ = 0;  // road point nearest the bike last step
    engine::ObjectRef lastCheckpoint_;
};

// Spreads a safety net under the bike on this track; the bike's present pose is its start.
SafetyNet& addSafetyNet(engine::SceneObject& bike, const TrackLayout& layout, const TrackObjects& track);

}  // namespace rovanta

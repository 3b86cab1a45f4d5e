// Flies its object (a camera) along a route: a scene object whose children are the waypoints.
// For looking at a track: the camera glides over the racing line, a little above it, looking
// some way ahead, and goes round and round.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace rovanta {

class TrackViewer : public engine::Component {
public:
    engine::ObjectRef route;  // set in the scene
    float speed = 30;         // m/s along the route
    float height = 5;         // m above the route
    float lookAhead = 35;     // m ahead of the camera, where it looks

    void onStart() override;
    void onFrame() override;

    // Position along the cached route at a distance (wrapped into one lap).
    engine::Vector3 pointAt(float distance) const;
    float length() const { return length_; }

private:
    void cache();
    std::vector<engine::Vector3> points_;
    std::vector<float> distances_;  // cumulative, points_.size() + 1 entries
    float length_ = 0;
    float travelled_ = 0;
};

}  // namespace rovanta

// The route-laying tool: moved along the track (on the bike that rides it), it drops a
// waypoint each time it is more than `distance_` from the last drop, as the next child of
// `wp_`, named with its number in four digits ("0000", "0001", ...) — which become the
// checkpoint numbers.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/prefab.h"

namespace rovanta {

class PlaceWayPoints : public engine::Component {
public:
    engine::ObjectRef wp_;  // receives the waypoints
    engine::Prefab obj_;    // a waypoint
    float distance_ = 8;    // spacing, metres

    engine::Vector3 pre_pos;  // the last drop; the origin at first
    int number_ = 0;          // the next waypoint's number

    void onFrame() override;
};

// Lays a route where `rider` goes: the waypoints, every 8 m, become the children of a new
// scene object "laidRoute".
PlaceWayPoints& layRoute(engine::SceneObject& rider);
// The laid waypoints, a line "name x y z" each (world metres, two decimals).
std::string laidRouteText(const engine::SceneObject& route);

}  // namespace rovanta

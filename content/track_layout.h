// Everything a track holds besides its meshes, derived from its centreline: the riders' route,
// checkpoints and lap line, traffic lanes, brake zones, bump spots, the start grid, barriers and
// the placements of the roadside scenery. Plain data, world coordinates.
#pragma once

#include <string>
#include <vector>

#include "content/centreline.h"
#include "content/track_file.h"
#include "engine/core/math.h"

namespace rovanta {

struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;  // forward (+Z) along the driving direction
};

// A box trigger; size is across (x), up (y) and along (z) the road.
struct TriggerBox {
    std::string name;
    Pose pose;
    engine::Vector3 size;
};

// One straight piece of barrier, from a to b on the ground; side -1 left, +1 right.
struct BarrierSegment {
    engine::Vector3 a, b;
    int side = 1;
};

enum class PropKind { building, tree, lamp, gantry, blade, grandstand };

struct Prop {
    PropKind kind = PropKind::tree;
    Pose pose;             // on the ground, facing the road for buildings and lamps
    engine::Vector3 size;  // overall box (width, height, depth)
    engine::Color colour;
};

struct TrackLayout {
    int index = 0;
    TrackSettings settings;
    Centreline centreline;

    std::vector<Pose> ridersRoute;        // racing line, driving order, closes on itself
    std::vector<Pose> playerLane;         // the route assist's line, driving order, closes on itself
    std::vector<Pose> sameWayLane;        // traffic in the driving direction
    std::vector<Pose> oncomingLane;       // traffic against it, in its own driving order
    std::vector<TriggerBox> checkpoints;  // "0000", "0001", ... in driving order
    TriggerBox lapLine;
    std::vector<TriggerBox> brakeZones;  // names contain "brakee"
    std::vector<TriggerBox> bumps;       // names contain "phudduKhaata"
    std::vector<Pose> grid;              // 8 places, front first
    Pose playerStart;
    std::vector<BarrierSegment> barriers;
    std::vector<Prop> scenery;

    // Kerbs: stretches of the lap (start, end distance) on the inside and outside of corners.
    struct Kerb {
        float from = 0, to = 0;
        int side = 1;
    };
    std::vector<Kerb> kerbs;
};

// Where the lanes run: metres right of the centre line in the driving direction (left is
// negative). Traffic keeps right: the same-way lane is the outer right lane, the oncoming lane
// the inner left one. The player rides on the half the oncoming traffic leaves free, a lane's
// width from the centre line, where the grid's column on that half stands.
struct LaneLines {
    float player = 0, sameWay = 0, oncoming = 0;
};
LaneLines laneLines(const TrackSettings& settings);

// Spacing (m) of the riders' route and the checkpoints; the counts follow from the lap length.
constexpr float kRouteSpacing = 8;
constexpr float kCheckpointSpacing = 25;
constexpr int kMinTrafficWaypoints = 1200;
constexpr int kGridPlaces = 8;

// Builds the layout of track `index` (0, 1, 2) from its settings. A track left out by its file
// (no points) has an empty layout: no centreline, nothing on it.
TrackLayout buildTrackLayout(int index, const TrackSettings& settings);

// How many riders' waypoints a lap of this length carries.
int ridersRouteCount(float lapLength);
int trafficWaypointCount(float lapLength);

}  // namespace rovanta

// The computer riders of the two race tracks, and the race pieces a track carries.
//
//   fullAiMahol1 / fullAiMahol2      the group of a track (cloned for each race)
//     aiBike1 .. aiBike7             the bike (bike/bike_prefab) on its grid place, tag "Player",
//                                    with BikeInfo, WaypointProgressTracker, BikeAIControl
//       MainBody/frame/kokoco        the trigger checkpoints and the lap line look for
//       pmln                         the marker over the rider, shown while it races
//       nameTag                      a world-space label over its head: flag and name
//     aiBike<k> Waypoint Target      the steering target its tracker slides along the route
#pragma once

#include <array>

#include "content/world.h"
#include "engine/core/prefab.h"
#include "race/ai_rules.h"

namespace rovanta {

class BikeAIControl;
class WaypointProgressTracker;

// What sets one computer rider apart from the others (the rest are the bike's and the driver's
// own values). Speeds in the bike speed unit.
struct RiderTuning {
    float bikePower;            // engine torque factor (the player's stock bike has 150)
    float limitForwardSpeed;    // own top speed, kept while the pace cap leaves it alone
    float cautiousSpeedFactor;  // fraction of top speed through the tightest corner
    float lateralWander;        // metres
};

// The seven riders, aiBike1 first (the same on both tracks).
std::array<RiderTuning, 7> riderTunings();

// The driver's and tracker's values every rider shares.
void tuneDriver(BikeAIControl& driver, WaypointProgressTracker& tracker, const RiderTuning& t);

// The group of seven riders of track 0 or 1, each on its place of the grid (places 0 to 6; the
// player takes the last one).
engine::Prefab riderGroupPrefab(const TrackLayout& layout);

// A track's race pieces: the riders' route becomes a WaypointCircuit, each checkpoint a
// posSystem, the lap line a laggarBaggar (hiding its banner), and the track root ranks the
// riders (GameController) and carries the riders' traffic radar.
void equipTrackForRace(const TrackObjects& track, const TrackLayout& layout);

}  // namespace rovanta

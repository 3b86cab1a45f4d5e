// Builds the one scene's world into an engine: the garage at the origin and the three tracks
// beside it, each with its road, colliders, scenery, routes, triggers and traffic. Names, tags
// and hierarchy are the ones the game's components look for; the components themselves
// (checkpoints, lap line, traffic drivers, brake-zone followers) are added by their own modules.
//
//   track<N>                      root (inactive until a race shows it)
//     decor                       road, ground, barriers and scenery, statically batched; built
//                                 when the track is shown, let go when another is (track_decor.h)
//     street                      tag "street": the road's static MeshCollider
//     ground                      tag "ground": MeshCollider of the land around it
//     coliderBarrier<k>           static MeshColliders of the barriers, in pieces
//     wps                         the riders' route: children wp0000, wp0001, ... in driving order
//     playerLane                  the route assist's line, the player's lane (children in order)
//     checkpoints                 triggers "0000", "0001", ... in driving order
//     lapLine                     trigger at the start; child "asli" (the banner it hides)
//     brakeZones                  triggers "brakee00", ...
//     bumps                       triggers "phudduKhaata00", ...
//     jeeraBlade<k>               (track 2) blade obstacles, tag "jeeraBlade"
//     trafficRoutes/janayWala     same-way lane route (children in order)
//     trafficRoutes/anayWala      oncoming lane route
//     janayWaliTraffic            same-way vehicles (see vehicles.h)
//     aanayWaliTraffic            oncoming vehicles
//     grid/grid0..grid7, playerStart   start places (poses only)
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "content/track_layout.h"
#include "engine/core/engine.h"
#include "engine/render/environment.h"

namespace rovanta {

struct TrackObjects {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* street = nullptr;
    engine::SceneObject* route = nullptr;          // "wps"
    engine::SceneObject* playerLane = nullptr;     // "playerLane"
    engine::SceneObject* sameWayRoute = nullptr;   // "janayWala"
    engine::SceneObject* oncomingRoute = nullptr;  // "anayWala"
    engine::SceneObject* janayWaliTraffic = nullptr;
    engine::SceneObject* aanayWaliTraffic = nullptr;
    engine::SceneObject* lapLine = nullptr;
    engine::SceneObject* playerStart = nullptr;
    std::vector<engine::SceneObject*> grid;
    std::vector<engine::SceneObject*> vehicles;  // both groups; on track 2 the list of actors
};

struct GarageObjects {
    engine::SceneObject* root = nullptr;       // "pappuGarage"
    engine::SceneObject* turntable = nullptr;  // turns under the bike
    engine::SceneObject* bikeSpot = nullptr;   // where the shown bike stands (child of the turntable)
};

struct WorldObjects {
    std::array<TrackLayout, 3> layouts;
    std::array<TrackObjects, 3> tracks;
    GarageObjects garage;
};

// The checkpoint number a trigger's name spells as a decimal integer ("0012" is 12); none for
// any other name.
std::optional<int> checkpointNumber(std::string_view name);

// Sky and fog of a track.
engine::Environment trackEnvironment(const TrackSettings& settings);
// The showroom's light: a warm key light from above the camera's side, a cool fill, no fog.
engine::Environment garageEnvironment();

// When a track's drawn part is built on its first showing: at once (a first view that needs it),
// or a frame later behind the loading view (a track shown from a running view).
enum class DecorBuild { atOnce, behindLoadingView };

TrackObjects buildTrack(engine::Engine& engine, const TrackLayout& layout, DecorBuild decor = DecorBuild::atOnce);
GarageObjects buildGarage(engine::Engine& engine);
// Loads data/tracks and builds the garage and all three tracks; tracks start inactive. A track
// its file leaves out has no objects (a null root) and an empty layout. With no track at all to
// play, one line on standard error and exit status 1.
WorldObjects buildWorld(engine::Engine& engine, DecorBuild decor = DecorBuild::atOnce);

}  // namespace rovanta

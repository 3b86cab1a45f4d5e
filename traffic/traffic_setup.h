// Puts drivers in the traffic the world built standing in its lanes. On tracks 0 and 1 every
// vehicle is an `ajeebTraffic` on its group's lane, recycled ahead of the player's bike by the
// progress marker `dummyWP` (riding with the bike) and the recycler `sq`. Track 2's challenge
// traffic drives its lanes on its own (`newSyappa` the same way, `kamal` oncoming), from home
// places that "setAsli" restores.
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace rovanta {

struct TrackObjects;
struct TrackSettings;

// Cruising speeds of track 2's challenge traffic, units per second.
inline constexpr float kChallengeSameWaySpeed = 12;
inline constexpr float kChallengeOncomingSpeed = 10;

// Gives the vehicles of the track their drivers and sets them going; `bike` is the player's.
// Call once the track and the bike are built.
void putTrafficOnRoad(engine::Engine& engine, const TrackObjects& track, const TrackSettings& settings,
                      engine::SceneObject& bike);

// Sends "setAsli" to every vehicle of the track's list: each run of a level starts with the
// traffic in its home places.
void resetChallengeTraffic(const TrackObjects& track);

}  // namespace rovanta

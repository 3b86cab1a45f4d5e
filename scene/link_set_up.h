// The LAN link in the game's scene: the host object "NetWorkHandler" (host, receiver, text
// sender, the record of the link races for the run's report), the position sender on the
// player's bike of each track, the spawn points of the rider slots on each track, and the
// remote-rider templates of each track and slot.
#pragma once

namespace engine {
class Engine;
class Prefab;
}  // namespace engine

namespace rovanta {

struct GameScene;
class NetworkHandler;

// The number of rider slots: one id digit tells ten riders apart.
inline constexpr int kLinkSlots = 10;

NetworkHandler& setUpLink(engine::Engine& engine, const GameScene& game);

// The remote rider of a slot: a bike in the touch control mode, its body kinematic, that
// follows the relayed positions.
engine::Prefab remoteRiderPrefab(int slot);

}  // namespace rovanta

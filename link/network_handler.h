// The link host, on the object named "NetWorkHandler": the game's end of the controller link.
// It keeps the connection and the peer's address, acts on each received datagram (handed over
// one per physics step by UdpReceiver), answers the controller app through UdpSender, sets up
// the races the controller app starts, and keeps one remote rider on the track for every other
// phone whose positions the controller app relays.
//
// Not connected, only the handshake text (`AppName`) is taken, from any address; connected,
// only datagrams from that address. Slots are 0-based; a slot or map the scene has no entry for
// is ignored.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_object.h"

namespace engine {
class DatagramNetwork;
class Engine;
}  // namespace engine

namespace rovanta {

class UdpSender;
class UdpReceiver;
class UdpSenderTransform;

// One map's remote-rider templates, by slot.
struct MultiObjects {
    std::vector<std::shared_ptr<const engine::Prefab>> Object_;
};

// One map's spawn points and headings, by slot. The tracks lie side by side in the one scene,
// so each map has its own; the host takes the current map's into player_positions and
// player_rotations when a race is set up.
struct SpawnPoints {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector3> rotations;  // Euler angles, degrees
};

class NetworkHandler : public engine::Behaviour<NetworkHandler> {
public:
    static void describe(engine::Handlers<NetworkHandler>& h);

    // --- scene values ----------------------------------------------------------------------
    std::vector<engine::Vector3> player_positions;  // spawn point by slot
    std::vector<engine::Vector3> player_rotations;  // heading at the spawn point by slot
    std::vector<SpawnPoints> map_spawns;            // by map
    std::vector<MultiObjects> rider_templates;      // by map
    std::string AppName;                            // the handshake text
    std::vector<engine::ObjectRef> Control_objs;    // the local rider's bike by map
    int listenPort = 2002;
    int peerPort = 2002;  // the controller app's port; the same as listenPort on a LAN
    UdpSender* sender_ = nullptr;
    UdpReceiver* receiver_ = nullptr;
    engine::ObjectRef meraCode;  // the race set-up object

    // --- state -------------------------------------------------------------------------------
    static inline NetworkHandler* instance = nullptr;
    bool connected_ = false;
    std::string client_ip;  // "null" after a disconnect; empty before the first connection
    engine::ObjectRef Control_obj;
    bool multi_bool = false;
    int map_num = 0;
    int bike_num = 0;
    int momo = 0;  // this phone's rider slot
    std::optional<std::vector<engine::ObjectRef>> players_list;

    std::uint16_t appPort() const { return static_cast<std::uint16_t>(peerPort); }

    void messageHandler(std::span<const std::uint8_t> msg_bytes, std::string_view ip_);
    void connectClient(std::string_view ip_);
    void SetPlayerPosition(std::string_view msg);
    bool SetGameValues(std::string_view msg);  // false: the message was ignored
    void ActivatePlayer();
    void SetPlayerName(std::string_view msg);
    void mpGOver(std::string_view msg);
    void startBroadCast();
    void SendInfoToRelativePlayer(std::span<const std::uint8_t> msg_bytes, std::string_view ip_);
    void CreateNewPlayer(std::string_view ip_, std::span<const std::uint8_t> msg_bytes);
    void RemoveAllObjects();

    // UI actions.
    void kuttaKam(int ind);
    void PressDisconnect();
    void ddiiss();
    void phoneShake();

    ~NetworkHandler() override;
    void onCreate() override;
    void onDestroy() override;
    void onQuit() override;

private:
    void send(std::string_view text);
    UdpSenderTransform* positionSender() const;
    void placeAtSlot(engine::SceneObject& rider);
    void takeMapSpawns(int map);
};

// The datagram network the link's components use: `given` when set, else the platform's.
engine::DatagramNetwork* linkNetwork(engine::Engine& engine, engine::DatagramNetwork* given);

}  // namespace rovanta

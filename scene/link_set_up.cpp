/*
 * Builds the object that carries a linked race: a handler, a receiver and a sender wired to one
 * another, and a record for the result. For each track the handler gets the player's bike, the
 * spawn places and the remote riders' prefabs at the same index. The game's bikes, rig and race
 * screens are read here once, so they must be built first.
 */
#include "scene/link_set_up.h"

#include <fmt/format.h>

#include "bike/bike_animation.h"
#include "bike/bike_control.h"
#include "bike/bike_prefab.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "link/bike_control_for_multi_player.h"
#include "link/link_race_record.h"
#include "link/network_handler.h"
#include "link/udp_receive_transform.h"
#include "link/udp_receiver.h"
#include "link/udp_sender.h"
#include "link/udp_sender_transform.h"
#include "race/bike_info.h"
#include "scene/game_scene.h"

namespace rovanta {

using engine::Vector3;

namespace {

// Slots stand in pairs behind the track's start, 1.5 m either side of it, 4 m a row apart:
// slot 0 on the player's own start place.
SpawnPoints slotSpawns(const engine::SceneObject& start) {
    SpawnPoints s;
    const Vector3 right = start.right();
    const Vector3 back = -start.forward();
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        // Odd slots go left, even ones right, and the integer division pairs them up: slots 1 and
        // 2 give row 1, 4 m back, and slots 3 and 4 give row 2, 8 m back. Slot 0 gets side 0 and
        // row 0.
        const float side = slot == 0 ? 0.0f : (slot % 2 == 0 ? 1.5f : -1.5f);
        const auto row = static_cast<float>((slot + 1) / 2);
        // The 0.8 m lift is the one buildPlayerBike uses, so slot 0 matches the player's own start
        // exactly.
        s.positions.push_back(start.position() + Vector3{0, 0.8f, 0} + right * side + back * (4 * row));
        s.rotations.push_back(start.eulerAngles());
    }
    return s;
}

// Indexed by slot. A change of kLinkSlots needs a matching change here: surplus colours do not
// compile, and missing ones are silently default-made.
const engine::Color kSlotPaints[kLinkSlots] = {engine::Color::hex(0xe74c3c), engine::Color::hex(0x3498db),
                                               engine::Color::hex(0x2ecc71), engine::Color::hex(0xf1c40f),
                                               engine::Color::hex(0x9b59b6), engine::Color::hex(0x1abc9c),
                                               engine::Color::hex(0xe67e22), engine::Color::hex(0xecf0f1),
                                               engine::Color::hex(0x34495e), engine::Color::hex(0xff66cc)};

}  // namespace

engine::Prefab remoteRiderPrefab(int slot) {
    // The remainder keeps the paint index inside the table for a slot past the last one; a
    // negative slot would still fall outside it.
    engine::Prefab bike = bikePrefab(fmt::format("remoteBike{}", slot), kSlotPaints[slot % kLinkSlots]);
    // The bike's own build function is copied into the new one, because the assignment replaces
    // it. It has to run first: the lines after it look up components it creates, with no null
    // checks.
    bike.build = [build = bike.build](engine::SceneObject& root) {
        build(root);
        root.getComponent<BikeControl>()->controlMode = ControlMode::touch;
        root.getComponent<engine::Rigidbody>()->setKinematic(true);  // moved along the relayed line
        // Its wheels never touch the road: the rider rides in the fixed pose of a remote rider.
        root.getComponentInChildren<BikeAnimation>(true)->client_bool = true;
        root.addComponent<BikeInfo>();
        auto& follow = root.addComponent<UdpReceiveTransform>();
        follow.main_body = root.find("MainBody");
        follow.lean_pivot = {0, -0.85f, 0};  // the tyres on the road, 0.85 m below the bike's origin
        root.addComponent<BikeControlForMultiPlayer>();
    };
    return bike;
}

NetworkHandler& setUpLink(engine::Engine& engine, const GameScene& game) {
    engine::SceneObject& object = engine.scene().create("NetWorkHandler");
    auto& host = object.addComponent<NetworkHandler>();
    auto& receiver = object.addComponent<UdpReceiver>();
    auto& sender = object.addComponent<UdpSender>();
    // All three sit on the same object, so these plain pointers last as long as the object keeps
    // its components.
    host.receiver_ = &receiver;
    host.sender_ = &sender;
    receiver.handler_ = &host;
    sender.handler_ = &host;
    const engine::Config& config = engine.config();
    host.AppName = config.getString("link.handshake");
    host.listenPort = config.getInt("link.port", host.listenPort);
    // Falls back to the listening port just read, so the order of these two lines matters: with
    // link.port at 5000 and no link.appPort, both ports are 5000.
    host.peerPort = config.getInt("link.appPort", host.listenPort);
    host.meraCode = game.rig;
    auto& record = object.addComponent<LinkRaceRecord>();
    record.host = &host;
    record.resultPanel = game.screens.mpGoObj;
    record.resultText = game.screens.posInfoGO;

    // One prefab per slot, made once. Each track's entry below is a copy of the list, but the
    // shared pointers in it lead to the same prefabs.
    auto templates = std::make_shared<MultiObjects>();
    for (int slot = 0; slot < kLinkSlots; ++slot)
        templates->Object_.push_back(std::make_shared<const engine::Prefab>(remoteRiderPrefab(slot)));
    for (std::size_t map = 0; map < game.bikes.size(); ++map) {
        engine::SceneObject* bike = game.bikes[map];
        const engine::SceneObject* start = game.world.tracks[map].playerStart;
        // A track that was left out still adds an entry to each list, a null bike and empty spawn
        // places, so that the index stays the track's number.
        host.Control_objs.emplace_back(bike);
        host.map_spawns.push_back(start ? slotSpawns(*start) : SpawnPoints{});
        host.rider_templates.push_back(*templates);
        // Added switched off, as the same bike also rides races without a link.
        if (bike) bike->addComponent<UdpSenderTransform>().setEnabled(false);
    }
    // Starts the handler on the first track's places; if that track was left out, both lists are
    // empty.
    if (!host.map_spawns.empty()) {
        host.player_positions = host.map_spawns[0].positions;
        host.player_rotations = host.map_spawns[0].rotations;
    }
    return host;
}

}  // namespace rovanta

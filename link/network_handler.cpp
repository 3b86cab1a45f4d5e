/*
 * Runs the game's side of the link to the controller app, with one peer at a time, whose address
 * is in client_ip while connected_ is set. messageHandler has each datagram sorted by
 * link::dispatch and carries out the rule; a rider packet goes to the remote rider with that
 * identity, who is created when none is found. The order of messages matters: a position message
 * sets the slot in momo, and a later game start uses it to place and activate the local bike. A
 * reset, a disconnect message or PressDisconnect ends the link and removes the remote riders.
 */
#include "link/network_handler.h"

#include "bike/bike_control.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/store/store.h"
#include "game/omni.h"
#include "game/stored_keys.h"
#include "link/link_protocol.h"
#include "link/udp_receive_transform.h"
#include "link/udp_sender.h"
#include "link/udp_sender_transform.h"
#include "race/bike_info.h"

namespace rovanta {

using engine::ObjectRef;

namespace {

// Gives null for an index outside the list. Slots and maps arrive in messages, so callers test the
// pointer instead of the range.
template <typename T>
const T* at(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

std::string playerLabel(int slot) { return "Player " + std::to_string(slot + 1); }

}  // namespace

// A network passed in wins over the platform's own. With neither the result is null, which the
// caller has to check.
engine::DatagramNetwork* linkNetwork(engine::Engine& engine, engine::DatagramNetwork* given) {
    if (given) return given;
    auto* platform = engine.system<engine::Platform>();
    return platform ? &platform->datagrams() : nullptr;
}

void NetworkHandler::describe(engine::Handlers<NetworkHandler>& h) {
    h.on(msg::kuttaKam, &NetworkHandler::kuttaKam)
        .on(msg::PressDisconnect, &NetworkHandler::PressDisconnect)
        .on(msg::ddiiss, &NetworkHandler::ddiiss)
        .on(msg::phoneShake, &NetworkHandler::phoneShake);
}

void NetworkHandler::onCreate() {
    if (instance && instance != this) {
        // A second handler removes its own object and leaves the first registered; the test in
        // onDestroy then keeps it from clearing the first one's pointer.
        object().destroy();
        return;
    }
    instance = this;
}

void NetworkHandler::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Covers destruction without an earlier onDestroy, so instance is not left pointing at a handler
// that is gone.
NetworkHandler::~NetworkHandler() { onDestroy(); }

void NetworkHandler::onQuit() {
    if (!connected_) return;
    // Sent first, because send() uses client_ip, which is overwritten below.
    send(link::kDisconnect);
    connected_ = false;
    client_ip = "null";
}

void NetworkHandler::send(std::string_view text) {
    if (sender_) sender_->SendNetworkMessage(text, client_ip);
}

UdpSenderTransform* NetworkHandler::positionSender() const {
    auto* bike = Control_obj.get();
    return bike ? bike->getComponent<UdpSenderTransform>() : nullptr;
}

// --- dispatch ---------------------------------------------------------------------------------

void NetworkHandler::messageHandler(std::span<const std::uint8_t> msg_bytes, std::string_view ip_) {
    const link::Dispatch d = link::dispatch(msg_bytes, connected_, ip_ == client_ip, AppName);
    // The connection has to be made before the rule is carried out, since the handshake text goes
    // on through the rules like any other message.
    if (d.handshake) connectClient(ip_);
    switch (d.rule) {
        case link::Rule::position:
            SetPlayerPosition(d.text);
            break;
        case link::Rule::gameStart:
            // A refused message must not activate the bike left from an earlier game start.
            if (SetGameValues(d.text)) ActivatePlayer();
            break;
        case link::Rule::gameReset:
            startBroadCast();
            // Unlike a disconnect, a game reset also switches the position sender off.
            if (auto* sender = positionSender()) sender->setEnabled(false);
            break;
        case link::Rule::setPlayerName:
            SetPlayerName(d.text);
            break;
        case link::Rule::mpGameOver:
            mpGOver(d.text);
            break;
        case link::Rule::disconnect:
            startBroadCast();
            break;
        case link::Rule::riderPacket:
            engine::log("{}", d.rider.identity);
            SendInfoToRelativePlayer(d.rider.payload, d.rider.identity);
            break;
        case link::Rule::connect:
        case link::Rule::shake:
        case link::Rule::dropped:
        case link::Rule::ignored:
            break;
    }
}

void NetworkHandler::connectClient(std::string_view ip_) {
    // Has to be set before the acknowledgement, which send() addresses to it. The address is
    // copied because the argument is only a view.
    client_ip = std::string(ip_);
    engine::log("{}", client_ip);
    send(link::kAcknowledge);
    connected_ = true;
}

void NetworkHandler::SetPlayerPosition(std::string_view msg) {
    engine::log("{}", msg);
    momo = link::GetNumInString(msg);
    engine::log("{}", momo);
}

void NetworkHandler::takeMapSpawns(int map) {
    // An unknown map keeps the spawn points taken before.
    if (const SpawnPoints* s = at(map_spawns, map)) {
        player_positions = s->positions;
        player_rotations = s->rotations;
    }
}

// The bike also starts its race from there: enabling it puts it back on its start pose.
void NetworkHandler::placeAtSlot(engine::SceneObject& rider) {
    const engine::Vector3* position = at(player_positions, momo);
    const engine::Vector3* rotation = at(player_rotations, momo);
    // Both lists must have the slot; otherwise the bike stays where it is and its sender keeps its
    // old number.
    if (!position || !rotation) return;
    rider.setPositionAndRotation(*position, engine::Quaternion::euler(*rotation));
    if (auto* bike = rider.getComponent<BikeControl>()) {
        bike->asliPos = *position;
        bike->asliRot = *rotation;
    }
    if (auto* sender = rider.getComponent<UdpSenderTransform>()) {
        // SetPlayerName later compares this number with the slot in a message to tell the local
        // rider from the remote ones.
        sender->player_number = momo;
        sender->SetPlayerName(playerLabel(momo));
    }
}

bool NetworkHandler::SetGameValues(std::string_view msg) {
    const auto start = link::parseGameStart(msg);
    // Checked before anything is changed, so a refused message leaves the current game values as
    // they were.
    if (!start || !at(Control_objs, start->map)) return false;
    engine::log("{} {} {}", start->multi ? 1 : 0, start->map, start->bike);
    multi_bool = start->multi;
    map_num = start->map;
    Control_obj = *at(Control_objs, map_num);
    omni::mBool = multi_bool;
    // Looked up only now, as positionSender() searches the bike in Control_obj, which was just
    // replaced.
    auto* sender = positionSender();
    if (multi_bool) {
        if (auto* store = engine().system<engine::Store>()) keys::write(*store, keys::trackk, map_num);
        if (sender) sender->setEnabled(true);
        if (auto* setUp = meraCode.get()) setUp->send(msg::fullMultiplayer);
    } else {
        if (sender) sender->setEnabled(false);
        if (auto* setUp = meraCode.get()) setUp->send(msg::mmUIon);
    }
    // The spawn points come first because placeAtSlot reads them. Both steps must precede
    // ActivatePlayer, since enabling the bike puts it on the start pose set here.
    takeMapSpawns(map_num);
    if (auto* bike = Control_obj.get()) placeAtSlot(*bike);
    bike_num = start->bike;
    return true;
}

void NetworkHandler::ActivatePlayer() {
    if (!multi_bool) return;
    if (auto* bike = Control_obj.get()) {
        bike->setActive(true);
        bike->send(msg::kapreBadl, momo);
    }
}

void NetworkHandler::SetPlayerName(std::string_view msg) {
    const auto named = link::parsePlayerName(msg);
    auto* bike = Control_obj.get();
    if (!named || !bike) return;
    engine::log("{}: {}", msg, named->slot);
    auto* sender = bike->getComponent<UdpSenderTransform>();
    if (sender && sender->player_number == named->slot) {
        if (auto* info = bike->getComponent<BikeInfo>()) info->SetPlayerName(named->name);
        return;
    }
    if (!players_list) return;
    for (const ObjectRef& ref : *players_list) {
        auto* rider = ref.get();
        auto* follow = rider ? rider->getComponent<UdpReceiveTransform>() : nullptr;
        if (follow && follow->player_number == named->slot) {
            if (auto* info = rider->getComponent<BikeInfo>()) info->SetPlayerName(named->name);
            return;
        }
    }
}

void NetworkHandler::mpGOver(std::string_view msg) {
    engine::log("{}", msg);
    const int place = link::GetNumInString(msg);
    engine::log("{}", place);
    if (auto* bike = Control_obj.get()) bike->send(msg::mpGameOver, static_cast<float>(place));
}

// Makes the handler ready for a new handshake: with connected_ off, dispatch drops everything but
// the app's name. Nothing is sent to the peer, unlike in PressDisconnect.
void NetworkHandler::startBroadCast() {
    if (auto* setUp = meraCode.get()) setUp->send(msg::disableAi);
    connected_ = false;
    client_ip = "null";
    if (auto* sender = positionSender()) sender->ConnectionReset();
    if (players_list) RemoveAllObjects();
}

// --- remote riders ----------------------------------------------------------------------------

void NetworkHandler::SendInfoToRelativePlayer(std::span<const std::uint8_t> msg_bytes, std::string_view ip_) {
    if (players_list) {
        for (const ObjectRef& ref : *players_list) {
            auto* rider = ref.get();
            auto* follow = rider ? rider->getComponent<UdpReceiveTransform>() : nullptr;
            if (follow && follow->player_id == ip_) {
                follow->SendDataStream(msg_bytes);
                return;
            }
        }
    }
    CreateNewPlayer(ip_, msg_bytes);
}

void NetworkHandler::CreateNewPlayer(std::string_view ip_, std::span<const std::uint8_t> msg_bytes) {
    // "Player_1" gives slot 1, which picks both the template and the spawn point. An identity
    // without a digit, such as "Player_?", gives slot 0.
    const int slot = link::GetNumInString(ip_);
    const MultiObjects* templates = at(rider_templates, map_num);
    const auto* prefab = templates ? at(templates->Object_, slot) : nullptr;
    const engine::Vector3* spawn = at(player_positions, slot);
    // Without a template or a spawn point for the slot nothing is created, and the rider's next
    // packet tries again.
    if (!prefab || !*prefab || !spawn) return;
    if (!players_list) players_list.emplace();
    // Facing the way the slot's rider starts, as the other phone's rider does.
    const engine::Vector3* heading = at(player_rotations, slot);
    const engine::Quaternion facing = heading ? engine::Quaternion::euler(*heading) : engine::Quaternion::identity();
    engine::SceneObject& rider = engine::instantiate(scene(), **prefab, *spawn, facing);
    if (auto* follow = rider.getComponent<UdpReceiveTransform>()) {
        // Later packets find this rider by its identity; without it each would create another one.
        follow->player_id = std::string(ip_);
        follow->SetPlayerId(slot);
        follow->SendDataStream(msg_bytes);
    }
    players_list->push_back(&rider);
}

void NetworkHandler::RemoveAllObjects() {
    if (players_list) {
        for (const ObjectRef& ref : *players_list) {
            if (auto* rider = ref.get()) rider->destroy();
        }
    }
    players_list.reset();
}

// --- UI actions --------------------------------------------------------------------------------

void NetworkHandler::kuttaKam(int ind) {
    const ObjectRef* bike = at(Control_objs, ind);
    // An index without a bike changes nothing and sends nothing.
    if (!bike) return;
    Control_obj = *bike;
    if (auto* sender = positionSender()) sender->setEnabled(multi_bool);
    takeMapSpawns(ind);
    if (auto* o = Control_obj.get()) placeAtSlot(*o);
    send(link::kAiGameStart);
}

void NetworkHandler::PressDisconnect() {
    // As in onQuit, the word goes out while client_ip still holds the peer's address.
    send(link::kDisconnect);
    connected_ = false;
    client_ip = "null";
    RemoveAllObjects();
}

void NetworkHandler::ddiiss() { send(link::kGameOver); }

void NetworkHandler::phoneShake() {
    engine::log("Shake");
    if (auto* platform = engine().system<engine::Platform>()) platform->vibrator().vibrate();
}

}  // namespace rovanta

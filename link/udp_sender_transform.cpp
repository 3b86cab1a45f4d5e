/*
 * Each frame first makes sure of the host and its connection, then counts down to the next
 * distance check and sends the position if the bike has moved enough. SendBytes opens, uses and
 * closes a socket for each packet. The other closing paths cover a socket still held at a
 * disconnect, a reset or quit.
 */
#include "link/udp_sender_transform.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/datagram_socket.h"
#include "engine/ui/ui_text.h"
#include "link/link_protocol.h"
#include "link/network_handler.h"

namespace rovanta {

namespace {
constexpr float kMinMove = 0.5f;  // units from the last point sent
}  // namespace

UdpSenderTransform::UdpSenderTransform() = default;
UdpSenderTransform::~UdpSenderTransform() = default;

void UdpSenderTransform::SetPlayerName(std::string_view new_name) {
    if (name_text) name_text->text = std::string(new_name);
}

void UdpSenderTransform::ConnectionReset() {
    if (u_connection) u_connection->close();
    u_connection.reset();
    engine::log("connection reset");
    // Switches off the whole object, not just this component.
    object().setActive(false);
}

void UdpSenderTransform::onFrame() {
    if (!network_) {
        // Looked up again each frame until the host is found; nothing is sent before that.
        auto* host = scene().find("NetWorkHandler");
        network_ = host ? host->getComponent<NetworkHandler>() : nullptr;
        return;
    }
    if (!network_->connected_) {
        if (u_connection) u_connection->close();
        u_connection.reset();
        return;
    }
    if (delay_ > 0) {
        delay_ -= engine().time().deltaTime;
        return;
    }
    delay_ = 1 / frames_;
    const engine::Vector3 here = object().position();
    if (engine::distance(pre_, here) > kMinMove) {
        // Changes only on a send, so slow movement adds up: two moves of 0.3 in one direction send
        // at 0.6.
        pre_ = here;
        SendBytes(0, 0, 0);
    }
}

// The angles are ignored; the packet carries the position read at the time of the call.
void UdpSenderTransform::SendBytes(float, float, float) {
    if (!network_) return;
    if (!u_connection) {
        auto* net = linkNetwork(engine(), network);
        if (!net) return;
        u_connection = net->openSocket();
        if (!u_connection->bind(0)) return;
    }
    const auto packet = link::positionPacket(object().position());
    u_connection->send(network_->client_ip, network_->appPort(), packet);
    u_connection->close();
    u_connection.reset();
}

void UdpSenderTransform::onQuit() {
    if (u_connection) u_connection->close();
    u_connection.reset();
}

}  // namespace rovanta

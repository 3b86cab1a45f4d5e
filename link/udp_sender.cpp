/*
 * Sends one text from a socket opened and closed within the call; sending marks the call as
 * running and sent keeps its result.
 */
#include "link/udp_sender.h"

#include "engine/core/log.h"
#include "engine/platform/datagram_socket.h"
#include "link/link_protocol.h"
#include "link/network_handler.h"

namespace rovanta {

void UdpSender::SendNetworkMessage(std::string_view msg, std::string_view ipclient_) {
    if (sending || !handler_) return;
    sending = true;
    engine::log("sending..");
    sent = false;
    if (auto* net = linkNetwork(engine(), network)) {
        std::unique_ptr<engine::DatagramSocket> socket = net->openSocket();
        // A failed bind skips the send and leaves sent false; port 0 lets the system choose.
        sent = socket->bind(0) && socket->send(ipclient_, handler_->appPort(), link::encodeAscii(msg));
        socket->close();
    }
    sending = false;
    engine::log("done.");
}

}  // namespace rovanta

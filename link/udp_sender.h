// The text sender: one ASCII datagram at a time to the controller app, each from a socket of
// its own (a fresh local port), at the controller app's port.
//
// The system's send never waits, so a message is on its way and done within the call: the
// in-flight marker only guards against a send started from inside another. A refused send (no
// route, an address that is "null" or empty) ends the same way, so that it cannot hold the
// sender and the next "Acknowledge" still goes out.
#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace engine {
class DatagramNetwork;
}

namespace rovanta {

class NetworkHandler;

class UdpSender : public engine::Behaviour<UdpSender> {
public:
    static void describe(engine::Handlers<UdpSender>&) {}

    // --- scene values ----------------------------------------------------------------------
    NetworkHandler* handler_ = nullptr;          // for the port
    engine::DatagramNetwork* network = nullptr;  // the platform's when not set

    // --- state -------------------------------------------------------------------------------
    bool sending = false;  // the in-flight marker
    bool sent = false;     // the last send went out

    // Dropped while another message is being sent.
    void SendNetworkMessage(std::string_view msg, std::string_view ipclient_);
};

}  // namespace rovanta

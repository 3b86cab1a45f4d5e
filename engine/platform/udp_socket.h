// Datagram sockets over the system's UDP (POSIX sockets).
#pragma once

#include "engine/platform/datagram_socket.h"

namespace engine {

class UdpNetwork : public DatagramNetwork {
public:
    std::unique_ptr<DatagramSocket> openSocket() override;
};

}  // namespace engine

// Datagrams over IPv4 on the local network: one socket bound to a port on every local
// address, receiving on a background thread (or polled with no wait) and sending to an
// address and port.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Datagram {
    std::string address;  // the sender's IPv4 address, dotted decimal
    std::uint16_t port = 0;
    std::vector<std::uint8_t> bytes;
};

// receive() may run on one background thread while the main thread sends. bind() and close()
// must not overlap a receive: stop the receiving thread first (a receive returns within its
// timeout).
class DatagramSocket {
public:
    virtual ~DatagramSocket() = default;
    // Binds to `port` (0: one the system picks) on the any-address, with broadcasts allowed.
    // False when the port is taken or the socket could not be made.
    virtual bool bind(std::uint16_t port) = 0;
    // The bound port, 0 when not bound.
    virtual std::uint16_t localPort() const = 0;
    // The next datagram, waiting up to `timeoutSeconds` (0: no wait); none on timeout, when
    // not bound, or on an error.
    virtual std::optional<Datagram> receive(double timeoutSeconds) = 0;
    // Sends without waiting. False when not bound, the address is not a dotted-decimal IPv4
    // address ("null", ""), or the system refused.
    virtual bool send(std::string_view address, std::uint16_t port, std::span<const std::uint8_t> bytes) = 0;
    virtual void close() = 0;
};

// True for dotted-decimal IPv4 text ("192.168.1.20", "255.255.255.255"): four numbers of 0 to
// 255 without leading zeros.
bool isIpv4Address(std::string_view text);

class DatagramNetwork {
public:
    virtual ~DatagramNetwork() = default;
    // A new socket, not bound yet.
    virtual std::unique_ptr<DatagramSocket> openSocket() = 0;
};

}  // namespace engine

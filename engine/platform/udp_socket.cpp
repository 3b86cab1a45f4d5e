/*
 * Exchanges IPv4 UDP datagrams through one system socket. bind() has to succeed first: before it,
 * and after close(), receive() returns nothing and send() returns false. receive() waits in poll
 * for up to its timeout, then copies one datagram out of a reused buffer, while send() does not
 * wait.
 */
#include "engine/platform/udp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// The largest payload a UDP datagram over IPv4 can carry.
constexpr std::size_t kMaxPayload = 65507;

class UdpSocket : public DatagramSocket {
public:
    ~UdpSocket() override { close(); }

    bool bind(std::uint16_t port) override {
        // A second bind() replaces the first socket instead of leaking its descriptor.
        close();
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return false;
        const int on = 1;
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_addr.s_addr = htonl(INADDR_ANY);
        any.sin_port = htons(port);
        socklen_t length = sizeof any;
        // With port 0 the system picks a free port; getsockname writes it back into any, so
        // localPort() reports the real one.
        if (::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 ||
            ::bind(fd_, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&any), &length) != 0) {
            close();
            return false;
        }
        port_ = ntohs(any.sin_port);
        return true;
    }

    std::uint16_t localPort() const override { return port_; }

    std::optional<Datagram> receive(double timeoutSeconds) override {
        if (fd_ < 0) return std::nullopt;
        pollfd p{fd_, POLLIN, 0};
        // Rounded up, so 0.0004 s waits 1 ms instead of becoming a poll that returns at once. The
        // clamp turns negative timeouts into 0 and keeps the result within an int.
        const double ms = std::ceil(std::clamp(timeoutSeconds, 0.0, 3600.0) * 1000);
        if (::poll(&p, 1, static_cast<int>(ms)) <= 0) return std::nullopt;
        sockaddr_in from{};
        socklen_t length = sizeof from;
        buffer_.resize(kMaxPayload);
        // poll can report a datagram that the kernel then drops, for instance on a bad checksum;
        // MSG_DONTWAIT keeps the read from blocking past the timeout.
        const ssize_t n =
            ::recvfrom(fd_, buffer_.data(), buffer_.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0 || from.sin_family != AF_INET) return std::nullopt;
        std::array<char, INET_ADDRSTRLEN> text{};
        ::inet_ntop(AF_INET, &from.sin_addr, text.data(), text.size());
        return Datagram{text.data(), ntohs(from.sin_port), {buffer_.begin(), buffer_.begin() + n}};
    }

    bool send(std::string_view address, std::uint16_t port, std::span<const std::uint8_t> bytes) override {
        if (fd_ < 0 || !isIpv4Address(address)) return false;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        // inet_pton needs a terminated string, which a string_view does not promise.
        if (::inet_pton(AF_INET, std::string(address).c_str(), &to.sin_addr) != 1) return false;
        const ssize_t n = ::sendto(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                                   reinterpret_cast<const sockaddr*>(&to), sizeof to);
        return n == static_cast<ssize_t>(bytes.size());
    }

    void close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        port_ = 0;
    }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::vector<std::uint8_t> buffer_;  // the receiving thread's
};

}  // namespace

std::unique_ptr<DatagramSocket> UdpNetwork::openSocket() { return std::make_unique<UdpSocket>(); }

}  // namespace engine

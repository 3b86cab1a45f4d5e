// Datagrams for tests, inside the process: the network records every bind and send, and the
// test delivers datagrams to a bound port from any thread, where a receive (on the game's
// receiving thread, say) picks them up.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "engine/platform/datagram_socket.h"

namespace engine {

// Keeps one inbox per bound port, all behind a single lock that the network shares with its
// sockets. A socket's bind() makes the inbox, deliver() fills it and wakes the waiting receivers,
// receive() takes from its front, and close() drops it with whatever is still queued. Nothing
// loops back: a sent datagram goes only into the record, so a test that wants an answer must
// deliver it itself.
class FakeDatagramNetwork : public DatagramNetwork {
public:
    struct Sent {
        std::uint16_t from = 0;  // the sending socket's port
        std::string address;
        std::uint16_t port = 0;
        std::vector<std::uint8_t> bytes;
    };

    std::unique_ptr<DatagramSocket> openSocket() override { return std::make_unique<Socket>(*this); }

    // Queues `d` for the socket bound to `port`; false when none is.
    bool deliver(std::uint16_t port, Datagram d) {
        std::lock_guard<std::mutex> hold(lock_);
        auto it = inboxes_.find(port);
        if (it == inboxes_.end()) return false;
        it->second.push_back(std::move(d));
        // Sockets on different ports wait on this one condition; waking just one could wake the
        // wrong socket and leave the right one asleep.
        arrived_.notify_all();
        return true;
    }
    std::vector<Sent> sent() const {
        std::lock_guard<std::mutex> hold(lock_);
        return sent_;
    }
    // Only the ports bound at this moment, in ascending order.
    std::vector<std::uint16_t> boundPorts() const {
        std::lock_guard<std::mutex> hold(lock_);
        std::vector<std::uint16_t> ports;
        for (const auto& [port, inbox] : inboxes_) ports.push_back(port);
        return ports;
    }

private:
    // Sockets must go before their network.
    class Socket : public DatagramSocket {
    public:
        explicit Socket(FakeDatagramNetwork& n) : net_(n) {}
        ~Socket() override { close(); }
        bool bind(std::uint16_t port) override {
            // Must come before the lock below, since close() takes the same non-recursive mutex.
            // It also means a failed bind leaves the socket unbound.
            close();
            std::lock_guard<std::mutex> hold(net_.lock_);
            if (port == 0) port = net_.nextFreePort();
            // emplace adds nothing when the port already has an inbox, so the first owner keeps
            // its queue.
            if (!net_.inboxes_.emplace(port, std::deque<Datagram>{}).second) return false;
            port_ = port;
            return true;
        }
        std::uint16_t localPort() const override { return port_; }
        std::optional<Datagram> receive(double timeoutSeconds) override {
            std::unique_lock<std::mutex> hold(net_.lock_);
            // Also true for an unbound socket, which then returns at once instead of sitting out
            // the timeout.
            auto waiting = [&] {
                auto it = net_.inboxes_.find(port_);
                return port_ == 0 || it == net_.inboxes_.end() || !it->second.empty();
            };
            net_.arrived_.wait_for(hold, std::chrono::duration<double>(std::max(0.0, timeoutSeconds)), waiting);
            // Looked up afresh, because the wait releases the lock and the inboxes may have
            // changed meanwhile.
            auto it = net_.inboxes_.find(port_);
            if (port_ == 0 || it == net_.inboxes_.end() || it->second.empty()) return std::nullopt;
            Datagram d = std::move(it->second.front());
            it->second.pop_front();
            return d;
        }
        bool send(std::string_view address, std::uint16_t port, std::span<const std::uint8_t> bytes) override {
            std::lock_guard<std::mutex> hold(net_.lock_);
            if (port_ == 0 || !isIpv4Address(address)) return false;
            net_.sent_.push_back({port_, std::string(address), port, {bytes.begin(), bytes.end()}});
            return true;
        }
        void close() override {
            if (port_ == 0) return;
            std::lock_guard<std::mutex> hold(net_.lock_);
            net_.inboxes_.erase(port_);
            port_ = 0;
        }

    private:
        FakeDatagramNetwork& net_;
        std::uint16_t port_ = 0;
    };

    // Call with the lock held. Ports a test bound itself are skipped: with 50000 and 50001 taken,
    // the first call gives 50002.
    std::uint16_t nextFreePort() {
        while (inboxes_.count(nextPort_)) ++nextPort_;
        return nextPort_++;
    }

    mutable std::mutex lock_;
    std::condition_variable arrived_;
    std::map<std::uint16_t, std::deque<Datagram>> inboxes_;  // by bound port
    std::vector<Sent> sent_;
    std::uint16_t nextPort_ = 50000;
};

}  // namespace engine

// The link's receiver: a socket bound to the any-address at the host's listenPort, a
// background thread that appends every datagram to a locked queue, and the hand-over of the
// oldest queued datagram to the host, one per physics step.
//
// The queue holds at most kQueueCapacity datagrams: past that, datagrams are dropped and
// counted, and the count goes to the log at most once a second of the wall clock (a headless
// game's clocks may run hundreds of seconds in one), so that anyone on the network can fill the
// queue but neither the game's memory nor its log. The thread is the only one that touches the
// socket after it is bound; it stops when the receiver goes (destroyed, or on quit).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/hand_off_queue.h"
#include "engine/platform/datagram_socket.h"

namespace rovanta {

class NetworkHandler;

class UdpReceiver : public engine::Behaviour<UdpReceiver> {
public:
    // The system's steady clock, seconds.
    static double wallSeconds();

    static constexpr std::size_t kQueueCapacity = 4096;

    static void describe(engine::Handlers<UdpReceiver>&) {}

    // --- scene values ----------------------------------------------------------------------
    NetworkHandler* handler_ = nullptr;
    engine::DatagramNetwork* network = nullptr;       // the platform's when not set
    std::function<double()> wallClock = wallSeconds;  // seconds, for the drop line

    // --- state -------------------------------------------------------------------------------
    engine::HandOffQueue<engine::Datagram> pQueue{kQueueCapacity};

    ~UdpReceiver() override;

    bool listening() const { return listener_.joinable(); }
    std::uint16_t boundPort() const { return port_; }

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onDestroy() override;
    void onQuit() override;

private:
    void listen();
    void stop();

    std::unique_ptr<engine::DatagramSocket> socket_;
    std::thread listener_;
    std::atomic<bool> stopping_{false};
    std::uint16_t port_ = 0;
    std::uint64_t droppedLogged_ = 0;
    double nextDropLog_ = 0;  // wall clock
};

}  // namespace rovanta

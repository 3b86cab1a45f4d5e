#include "link/udp_receiver.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "link/network_handler.h"

namespace rovanta {

namespace {
// How long a receive waits before the thread looks whether it should stop.
constexpr double kReceiveWait = 0.1;
}  // namespace

UdpReceiver::~UdpReceiver() { stop(); }

void UdpReceiver::onStart() {
    // A second host's receiver (its object about to go) must not take the port.
    if (!handler_ || handler_ != NetworkHandler::instance) return;
    auto* net = linkNetwork(engine(), network);
    if (!net) return;
    socket_ = net->openSocket();
    if (handler_->listenPort < 0 || handler_->listenPort > 65535 ||
        !socket_->bind(static_cast<std::uint16_t>(handler_->listenPort))) {
        engine::log("link: cannot listen on port {}", handler_->listenPort);
        socket_.reset();
        return;
    }
    port_ = socket_->localPort();
    listener_ = std::thread([this] { listen(); });
}

// The receive thread: nothing here touches game state.
void UdpReceiver::listen() {
    while (!stopping_.load()) {
        if (auto d = socket_->receive(kReceiveWait)) pQueue.push(std::move(*d));
    }
}

void UdpReceiver::onPhysicsStep() {
    if (!handler_) return;
    if (auto d = pQueue.pop()) handler_->messageHandler(d->bytes, d->address);
}

double UdpReceiver::wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void UdpReceiver::onFrame() {
    const double now = wallClock();
    if (now < nextDropLog_) return;
    const std::uint64_t dropped = pQueue.dropped();
    if (dropped == droppedLogged_) return;
    engine::log("link: {} datagrams dropped, the queue was full", dropped - droppedLogged_);
    droppedLogged_ = dropped;
    nextDropLog_ = now + 1;
}

void UdpReceiver::stop() {
    stopping_ = true;
    if (listener_.joinable()) listener_.join();
    if (socket_) socket_->close();
    socket_.reset();
    port_ = 0;
}

void UdpReceiver::onDestroy() { stop(); }
void UdpReceiver::onQuit() { stop(); }

}  // namespace rovanta

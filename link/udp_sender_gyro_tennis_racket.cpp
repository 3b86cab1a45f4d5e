/*
 * Broadcasts the object's local angles from the physics step and the reset character from the
 * frame handler, both through one shared socket. The physics step opens that socket, so neither
 * kind of packet goes out before it has run. Angles pass through Combine_2, which makes one number
 * of them, and sendPacket drops whatever arrives without a socket or a host.
 */
#include "link/udp_sender_gyro_tennis_racket.h"

#include <span>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/datagram_socket.h"
#include "link/link_protocol.h"
#include "link/network_handler.h"

namespace rovanta {

namespace {
constexpr std::string_view kBroadcast = "255.255.255.255";
constexpr float kMinTurn = 2;        // degrees, as a distance between angle triples
constexpr float kResetThrottle = 1;  // seconds of resets in a row before the pause
constexpr float kResetPause = 3;
}  // namespace

UdpSenderGyroTennisRacket::UdpSenderGyroTennisRacket() = default;
UdpSenderGyroTennisRacket::~UdpSenderGyroTennisRacket() = default;

float UdpSenderGyroTennisRacket::Combine_2(engine::Vector3 v) {
    const link::AngleTerms t = link::angleTerms(v.x, v.y, v.z);
    const float code = static_cast<float>(t.code());
    engine::log("{}:{}:{}", t.x, t.y, code);
    return code;
}

void UdpSenderGyroTennisRacket::sendPacket(const std::uint8_t* bytes, std::size_t size) {
    if (!u_connection || !network_) return;
    u_connection->send(kBroadcast, static_cast<std::uint16_t>(network_->listenPort), std::span(bytes, size));
}

void UdpSenderGyroTennisRacket::SendBytes(float angle_x, float angle_y, float angle_z) {
    const auto packet = link::orientationPacket(Combine_2({angle_x, angle_y, angle_z}));
    sendPacket(packet.data(), packet.size());
    engine::log("compressed{}", packet.size());
}

void UdpSenderGyroTennisRacket::SendChar(char16_t cahr_) {
    const auto packet = link::charPacket(cahr_);
    sendPacket(packet.data(), packet.size());
    engine::log("Char{}", packet.size());
}

void UdpSenderGyroTennisRacket::onPhysicsStep() {
    if (!u_connection) {
        if (auto* net = linkNetwork(engine(), network)) {
            u_connection = net->openSocket();
            // A socket that cannot bind is dropped, so the next step tries again with a new one.
            if (!u_connection->bind(0)) u_connection.reset();
        }
        return;
    }
    if (delay_ > 0) {
        // The overshoot is not carried over, so the real rate can be lower than frames_: at 20 a
        // second and a 0.02 s step, 0.05 runs to 0.03, 0.01, -0.01, and the check comes on the
        // fourth step, every 0.08 s.
        delay_ -= engine().time().fixedDeltaTime;
        return;
    }
    delay_ = 1 / frames_;
    const engine::Vector3 angles = object().localEulerAngles();
    // Measured from the last angles sent, so slow turns add up: two turns of 1.5 degrees about one
    // axis send at 3.
    if (engine::distance(pre_, angles) > kMinTurn) {
        pre_ = angles;
        SendBytes(angles.x, angles.y, angles.z);
    }
}

void UdpSenderGyroTennisRacket::onFrame() {
    auto* input = engine().system<engine::Input>();
    const float dt = engine().time().deltaTime;
    if (input && input->actionDown("racketReset")) {
        // Past the throttle, each further request puts the timer back to 3, so resets resume only
        // after about 2 seconds without one, when it has fallen below 1.
        if (reset_timer < kResetThrottle) {
            if (u_connection) SendChar(u'R');
            reset_timer += dt;
        } else {
            reset_timer = kResetPause;
        }
    } else if (reset_timer > 0) {
        reset_timer -= dt;
    }
}

void UdpSenderGyroTennisRacket::onQuit() {
    if (u_connection) u_connection->close();
    u_connection.reset();
}

}  // namespace rovanta

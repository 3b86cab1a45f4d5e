// Broadcasts its object's orientation to every controller on the network: one 4-byte angle
// code to 255.255.255.255 at the host's listenPort, at most frames_ times a second and only
// after the angles changed by more than 2 degrees; and the 2-byte reset packet "R" when the
// player asks for it (the input action "racketReset": the engine's pointer has no secondary
// button). The socket is opened on the first physics step and kept until quit.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class DatagramNetwork;
class DatagramSocket;
}  // namespace engine

namespace rovanta {

class NetworkHandler;

class UdpSenderGyroTennisRacket : public engine::Behaviour<UdpSenderGyroTennisRacket> {
public:
    static void describe(engine::Handlers<UdpSenderGyroTennisRacket>&) {}

    // --- scene values ----------------------------------------------------------------------
    float frames_ = 20;                          // orientation packets per second at most; above 0
    NetworkHandler* network_ = nullptr;          // only its listenPort is read
    engine::DatagramNetwork* network = nullptr;  // the platform's when not set

    // --- state -------------------------------------------------------------------------------
    float delay_ = 0;
    std::unique_ptr<engine::DatagramSocket> u_connection;
    engine::Vector3 pre_;   // the last angles sent, degrees
    float reset_timer = 0;  // seconds

    UdpSenderGyroTennisRacket();
    ~UdpSenderGyroTennisRacket() override;

    void SendBytes(float angle_x, float angle_y, float angle_z);
    void SendChar(char16_t cahr_);
    float Combine_2(engine::Vector3 v);

    void onPhysicsStep() override;
    void onFrame() override;
    void onQuit() override;

private:
    void sendPacket(const std::uint8_t* bytes, std::size_t size);
};

}  // namespace rovanta

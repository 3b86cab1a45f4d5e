// On the local rider's bike: sends the bike's world position to the controller app as position
// packets during a link race, at most frames_ times a second and only once the bike has moved
// more than 0.5 units from the last point sent. The link host enables it for a link race and
// disables it for any other.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class DatagramNetwork;
class DatagramSocket;
class UiText;
}  // namespace engine

namespace rovanta {

class NetworkHandler;

class UdpSenderTransform : public engine::Behaviour<UdpSenderTransform> {
public:
    static void describe(engine::Handlers<UdpSenderTransform>&) {}

    // --- scene values ----------------------------------------------------------------------
    engine::UiText* name_text = nullptr;         // the rider's label
    float frames_ = 10;                          // sends per second at most; above 0
    engine::DatagramNetwork* network = nullptr;  // the platform's when not set

    // --- state -------------------------------------------------------------------------------
    int player_number = 0;
    float delay_ = 0;                                      // seconds to the next check
    NetworkHandler* network_ = nullptr;                    // found by name, "NetWorkHandler"
    std::unique_ptr<engine::DatagramSocket> u_connection;  // only while a packet is sent
    engine::Vector3 pre_;                                  // the last position sent

    UdpSenderTransform();
    ~UdpSenderTransform() override;

    void SetPlayerName(std::string_view new_name);
    void ConnectionReset();
    void SendBytes(float angle_x, float angle_y, float angle_z);

    void onFrame() override;
    void onQuit() override;
};

}  // namespace rovanta

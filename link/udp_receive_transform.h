// On each remote rider: pulls the rider toward the position the controller app relayed last,
// turns it toward where it goes, and derives a steering value (-1 left .. +1 right) that leans
// the visible body and steers the bike (BikeControlForMultiPlayer).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {
class UiText;
}

namespace rovanta {

class UdpReceiveTransform : public engine::Behaviour<UdpReceiveTransform> {
public:
    static void describe(engine::Handlers<UdpReceiveTransform>&) {}

    // --- scene values ----------------------------------------------------------------------
    engine::ObjectRef main_body;  // leans with the steering
    engine::UiText* show_player_id = nullptr;
    float speed_position = 3;    // radians per second (direction) and per second (position)
    float speed_rotation = 180;  // degrees per second
    float steer_speed = 4;       // per second

    // --- state -------------------------------------------------------------------------------
    std::string player_id;  // "Player_" and the id character
    int player_number = 0;
    engine::ObjectRef rotation_obj;  // the aim object, "<rider>temp"
    engine::Vector3 position_;
    float dirNum = 0;
    float steer_angle = 0;

    // The 12 bytes of a position packet.
    void SendDataStream(std::span<const std::uint8_t> msg_bytes);
    void SetPlayerId(int player_id_temp);

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;
};

}  // namespace rovanta

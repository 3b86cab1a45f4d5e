// On each remote rider: rides the line of the positions the controller app relays.
//
// The positions come at the other phone's sending rate (ten a second by default), not every
// physics step. When one comes, the rider sets off from where it is towards it, timed to take a
// little longer than the packets take to come (kSlack), so it is always on its way along the
// relayed line: it never stands still between two packets and never runs past the newest
// position, and a rider that stops stops there. It lags about one packet behind the other
// phone's rider; going further, guessing the line ahead, would overshoot every stop and bend.
// A position farther than kJump from the last is a jump (a respawn, a reset): the rider is put
// there at once.
//
// The rider faces where it goes, and its steering value (-1 left .. +1 right) is the lean the
// turn between the last two relayed legs asks for; it leans the visible body and turns the
// handlebar (BikeControlForMultiPlayer). The rider's body is kinematic: it is moved, not pushed,
// so neither the bike's own drive nor a contact carries it off the line, and it meets the
// player's bike at the speed it really rides.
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

    // Time the rider takes to the newest position, in packet intervals: above 1, so that a
    // packet a physics step late finds it still on its way.
    static constexpr float kSlack = 1.2f;
    // Farther than this from the last position is a jump, metres: more than two packets apart
    // at the top speed of 70 m/s and ten packets a second.
    static constexpr float kJump = 20;

    // --- scene values ----------------------------------------------------------------------
    engine::ObjectRef main_body;  // leans with the steering
    engine::Vector3 lean_pivot;   // where the tyres meet the road, in the rider's frame
    engine::UiText* show_player_id = nullptr;
    float speed_rotation = 180;  // degrees per second
    float steer_speed = 4;       // per second

    // --- state -------------------------------------------------------------------------------
    std::string player_id;  // "Player_" and the id character
    int player_number = 0;
    engine::Vector3 position_;  // the newest relayed position
    float dirNum = 0;           // the turn's share of a full lean: -1 (left) .. +1 (right)
    float steer_angle = 0;      // dirNum smoothed

    // The 12 bytes of a position packet.
    void SendDataStream(std::span<const std::uint8_t> msg_bytes);
    void SetPlayerId(int player_id_temp);

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

private:
    void take(engine::Vector3 relayed);
    void putAt(engine::Vector3 place);
    engine::Vector3 wayAt(double time) const;

    engine::Vector3 from_;  // where the rider was when position_ came
    double since_ = 0;      // game time position_ came
    float span_ = 0.1f;     // seconds between packets, smoothed
    engine::Vector3 leg_;   // the last relayed leg, position_ minus the one before
    float legSeconds_ = 0;  // the time between the two
    bool riding_ = false;   // past its first frame
};

}  // namespace rovanta

#include "link/udp_receive_transform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_text.h"
#include "link/link_protocol.h"

namespace rovanta {

using engine::Vector3;

namespace {
// Beyond this distance the rider turns toward the target; within it, it keeps its heading.
constexpr float kTurnDistance = 0.5f;
// The band around straight ahead in which the rider does not steer.
constexpr float kSteerBand = 0.05f;
constexpr float kMaxLean = 30;  // degrees
}  // namespace

void UdpReceiveTransform::SendDataStream(std::span<const std::uint8_t> msg_bytes) {
    if (auto p = link::readPositionPacket(msg_bytes)) position_ = *p;
}

void UdpReceiveTransform::SetPlayerId(int player_id_temp) {
    player_number = player_id_temp;
    if (show_player_id) show_player_id->text = "Player " + std::to_string(player_id_temp + 1);
}

void UdpReceiveTransform::onStart() {
    rotation_obj = &scene().create(object().name() + "temp");
    position_ = object().position();
}

void UdpReceiveTransform::onDestroy() {
    if (auto* aim = rotation_obj.get()) aim->destroy();
}

void UdpReceiveTransform::onFrame() {
    auto* aim = rotation_obj.get();
    if (!aim) return;
    const float dt = engine().time().deltaTime;
    engine::SceneObject& rider = object();
    const Vector3 here = rider.position();
    const Vector3 d = position_ - here;
    const Vector3 dir = engine::rotateTowards(rider.forward(), d, speed_position * dt, 0);
    if (engine::distance(here, position_) > kTurnDistance) {
        aim->setRotation(engine::Quaternion::lookRotation(dir, Vector3::up()));
        rider.setRotation(engine::rotateTowards(rider.rotation(), aim->rotation(), dt * speed_rotation));
    }
    const float side = engine::dot(d, engine::cross(rider.up(), rider.forward()));
    dirNum = side > kSteerBand ? 1.0f : side < -kSteerBand ? -1.0f : 0.0f;
    rider.setPosition(here + (position_ - here) * std::clamp(dt * speed_position, 0.0f, 1.0f));
    steer_angle += (dirNum - steer_angle) * std::clamp(dt * steer_speed, 0.0f, 1.0f);
    if (auto* body = main_body.get()) body->setLocalEulerAngles({0, 0, steer_angle * -kMaxLean});
}

}  // namespace rovanta

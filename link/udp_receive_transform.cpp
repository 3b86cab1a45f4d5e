#include "link/udp_receive_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_text.h"
#include "link/link_protocol.h"

namespace rovanta {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Nearer than this to the newest position (across the road), the rider keeps its heading.
constexpr float kTurnDistance = 0.5f;
// A relayed leg shorter than this is a rider standing, which does not lean.
constexpr float kStandingLeg = 0.25f;
// The share of a full lean below which the rider rides upright.
constexpr float kSteerBand = 0.05f;
constexpr float kMaxLean = 30;  // degrees
constexpr float kGravity = 9.81f;
// The packet interval as the rider counts it: at least a physics step, at most half a second.
constexpr float kMinSpan = 0.02f, kMaxSpan = 0.5f;

Vector3 flat(Vector3 v) { return {v.x, 0, v.z}; }

// The lean that the turn from one relayed leg to the next asks for, as a share of a full lean
// (+ to the right): the angle whose tangent is the sideways acceleration over gravity, that is
// speed squared times the curvature of the two legs, both taken over the two legs together
// (one alone would swing with the packets' timing).
float leanShare(Vector3 before, float beforeSeconds, Vector3 leg, float seconds) {
    const Vector3 a = flat(before), b = flat(leg);
    const float along = a.length() + b.length();
    if (a.length() < kStandingLeg || b.length() < kStandingLeg || !(beforeSeconds + seconds > 0)) return 0;
    const float turn = std::atan2(engine::cross(a, b).y, engine::dot(a, b));  // radians
    const float speed = along / (beforeSeconds + seconds);
    const float sideways = speed * speed * 2 * turn / along;
    const float share = std::atan(sideways / kGravity) * engine::kRad2Deg / kMaxLean;
    return std::abs(share) < kSteerBand ? 0.0f : std::clamp(share, -1.0f, 1.0f);
}

}  // namespace

void UdpReceiveTransform::SendDataStream(std::span<const std::uint8_t> msg_bytes) {
    if (auto p = link::readPositionPacket(msg_bytes)) take(*p);
}

void UdpReceiveTransform::SetPlayerId(int player_id_temp) {
    player_number = player_id_temp;
    if (show_player_id) show_player_id->text = "Player " + std::to_string(player_id_temp + 1);
}

// The first position, relayed with the rider's creation, gives way to the spawn point here.
void UdpReceiveTransform::onStart() {
    position_ = from_ = object().position();
    since_ = engine().time().time;
    riding_ = true;
}

void UdpReceiveTransform::take(Vector3 relayed) {
    if (!riding_) {
        position_ = relayed;
        return;
    }
    const double now = engine().time().time;
    if (engine::distance(relayed, position_) > kJump) {
        position_ = from_ = relayed;
        since_ = now;
        leg_ = {};
        dirNum = 0;
        putAt(relayed);
        return;
    }
    const auto interval = static_cast<float>(now - since_);
    const Vector3 leg = relayed - position_;
    dirNum = leanShare(leg_, legSeconds_, leg, interval);
    leg_ = leg;
    legSeconds_ = interval;
    // A longer wait is a rider that stood still, which says nothing of the packets' rate.
    if (interval <= kMaxSpan) span_ += (std::max(interval, kMinSpan) - span_) * 0.5f;
    from_ = wayAt(now);
    position_ = relayed;
    since_ = now;
}

Vector3 UdpReceiveTransform::wayAt(double time) const {
    const auto share = static_cast<float>((time - since_) / (span_ * kSlack));
    return engine::lerp(from_, position_, share);
}

// Put there, not moved: taken out of the physics world and back, the body gets no speed from
// the jump (a move the bike asked for since the last step would give it one) and pushes
// nothing on the way.
void UdpReceiveTransform::putAt(Vector3 place) {
    auto* body = object().getComponent<engine::Rigidbody>();
    if (body) body->setEnabled(false);
    object().setPosition(place);
    if (body) body->setEnabled(true);
}

void UdpReceiveTransform::onPhysicsStep() {
    const engine::Time& time = engine().time();
    engine::SceneObject& rider = object();
    const Vector3 ahead = position_ - rider.position();
    Quaternion rotation = rider.rotation();
    if (flat(ahead).length() > kTurnDistance) {
        rotation = engine::rotateTowards(rotation, Quaternion::lookRotation(ahead, Vector3::up()),
                                         time.deltaTime * speed_rotation);
    }
    const Vector3 next = wayAt(time.time);
    auto* body = rider.getComponent<engine::Rigidbody>();
    if (body && body->isKinematic()) {
        body->movePosition(next);
        body->moveRotation(rotation);
    } else {
        rider.setPositionAndRotation(next, rotation);
    }
}

void UdpReceiveTransform::onFrame() {
    const float dt = engine().time().deltaTime;
    steer_angle += (dirNum - steer_angle) * std::clamp(dt * steer_speed, 0.0f, 1.0f);
    if (auto* body = main_body.get()) {
        // About the tyres' line on the road, so that they stay on it as the bike leans.
        const Quaternion lean = Quaternion::euler(0, 0, steer_angle * -kMaxLean);
        body->setLocalRotation(lean);
        body->setLocalPosition(lean_pivot - lean * lean_pivot);
    }
}

}  // namespace rovanta

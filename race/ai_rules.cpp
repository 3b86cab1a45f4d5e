#include "race/ai_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rovanta {

using engine::Vector3;

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

float desiredSpeed(BrakeCondition condition, const CautionTuning& t, float maxSpeed, float cornerDegrees,
                   float targetDistance, float spin) {
    const float spinDegrees = spin * t.cautiousAngularVelocityFactor;
    float caution = 0;
    switch (condition) {
        case BrakeCondition::NeverBrake: return maxSpeed;
        case BrakeCondition::TargetDirectionDifference:
            caution = engine::inverseLerp(0, t.cautiousMaxAngle, std::max(spinDegrees, cornerDegrees));
            break;
        case BrakeCondition::TargetDistance: {
            const float near = engine::inverseLerp(t.cautiousMaxDistance, 0, targetDistance);
            caution = std::max(engine::inverseLerp(0, t.cautiousMaxAngle, spinDegrees), near);
            break;
        }
    }
    return engine::lerp(maxSpeed, maxSpeed * t.cautiousSpeedFactor, caution);
}

float aiThrottle(float desired, float current, float accelSensitivity, float brakeSensitivity, float noise,
                 float wanderAmount) {
    const float sensitivity = desired < current ? brakeSensitivity : accelSensitivity;
    return engine::clamp((desired - current) * sensitivity, -1.0f, 1.0f) * ((1 - wanderAmount) + noise * wanderAmount);
}

float aiSteer(Vector3 localAim, float steerSensitivity, float currentSpeed) {
    const float angle = std::atan2(localAim.x, localAim.z) * kDegrees;
    return engine::clamp(angle * steerSensitivity, -1.0f, 1.0f) * engine::sign(currentSpeed);
}

Avoidance avoidOther(Vector3 otherLocal, float lateralWanderDistance) {
    Avoidance a;
    // In front when the direction to it lies less than 90 degrees off the heading.
    a.slowdown = otherLocal.z > 0 ? 0.5f : 1.0f;
    a.pathOffset = -lateralWanderDistance * engine::sign(std::atan2(otherLocal.x, otherLocal.z));
    return a;
}

}  // namespace rovanta

namespace rovanta {

namespace {

// Metres along the lap from `from` to `to`, the short way round.
float lapGap(float from, float to, float lapLength) {
    float g = std::fmod(to - from, lapLength);
    if (g > lapLength / 2) g -= lapLength;
    if (g < -lapLength / 2) g += lapLength;
    return g;
}

// A stretch across the strip that a vehicle holds, and in how many seconds the rider is level
// with its tail.
struct Block {
    float lo = 0, hi = 0;
    float reach = 0;  // s
    float gap = 0;    // m from the bike's nose to the vehicle's tail
    float speed = 0;
    bool oncoming = false;
};

constexpr float kNose = 1.0f;      // m from the bike's centre to its front tyre
constexpr float kEdgeRoom = 2.0f;  // m kept from the asphalt's edge, and more when fast:
constexpr float kEdgeRoomPerSpeed = 0.02f;  // m per m/s (a fast bike swings wide)
constexpr float kFollowGap = 5.0f;   // m kept behind a vehicle it follows
constexpr float kRiderBraking = 5.0f;  // m/s² a rider is sure to slow by
constexpr float kCreep = 3.0f;       // m/s past a standing vehicle
constexpr float kOncomingBerth = 1.0f;  // m more beside oncoming traffic
constexpr float kWrongSideOfOncoming = 4.0f;  // m of detour worth keeping to the right of it

std::vector<Block> blocksAhead(const std::vector<TrafficBlip>& traffic, const RiderOnStrip& rider) {
    std::vector<Block> blocks;
    for (const TrafficBlip& b : traffic) {
        const float gap = lapGap(rider.along, b.along, rider.lapLength);
        if (gap + b.halfLength + kNose < 0) continue;  // behind the bike
        const float front = gap - b.halfLength - kNose;
        const float closing = rider.speed - b.speed;
        float reach = 0;
        if (front > 0) {
            if (closing <= 0.1f) continue;  // not catching it
            reach = front / closing;
        }
        if (reach > kTrafficHorizon) continue;
        // Oncoming traffic is given a wider berth: meeting it is the worst of crashes.
        const float half = b.halfWidth + kTrafficClearance + (b.oncoming ? kOncomingBerth : 0);
        const float then = b.across + b.drift * reach;
        blocks.push_back({std::min(b.across, then) - half, std::max(b.across, then) + half, reach, front, b.speed, b.oncoming});
    }
    return blocks;
}

// The open stretches of [-edge, edge] between the blocks.
std::vector<std::pair<float, float>> openStretches(std::vector<Block> blocks, float edge) {
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.lo < b.lo; });
    std::vector<std::pair<float, float>> open;
    float from = -edge;
    for (const Block& b : blocks) {
        if (std::min(b.lo, edge) > from) open.emplace_back(from, std::min(b.lo, edge));
        from = std::max(from, b.hi);
    }
    if (from < edge) open.emplace_back(from, edge);
    return open;
}

// Whether the rider gets from `from` across to `to` before it reaches any block in between (or
// out of the one it is in).
bool reachable(const std::vector<Block>& blocks, float from, float to) {
    const float lo = std::min(from, to), hi = std::max(from, to);
    for (const Block& b : blocks) {
        if (b.hi <= lo || b.lo >= hi) continue;  // not in between
        const float clear = to > from ? b.hi - from : from - b.lo;
        if (clear / kSidewaysSpeed >= b.reach) return false;
    }
    return true;
}

}  // namespace

TrafficPass passTraffic(const std::vector<TrafficBlip>& traffic, const RiderOnStrip& rider) {
    TrafficPass pass;
    const std::vector<Block> blocks = blocksAhead(traffic, rider);
    if (blocks.empty()) return pass;
    pass.active = true;
    const float edge = std::max(0.0f, rider.halfRoad - kEdgeRoom - kEdgeRoomPerSpeed * std::max(0.0f, rider.speed));
    const float wanted = rider.holding ? rider.holdAcross : rider.lineAcross;

    float best = 1e9f;
    for (const auto& [a, b] : openStretches(blocks, edge)) {
        const float u = engine::clamp(wanted, a, b);
        float cost = std::fabs(u - wanted);
        // Oncoming traffic is met on its own left, the rider's right, as the road is kept.
        for (const Block& k : blocks) {
            if (k.oncoming && u < 0.5f * (k.lo + k.hi)) cost += kWrongSideOfOncoming;
        }
        if (cost < best && reachable(blocks, rider.across, u)) {
            best = cost;
            pass.across = u;
        }
    }
    if (best < 1e9f) return pass;

    // No way past in time: come up behind the nearest vehicle in its way, edging out of its
    // path by the nearer side.
    pass.across = engine::clamp(rider.across, -edge, edge);
    const Block* ahead = nullptr;
    for (const Block& b : blocks) {
        if (b.lo < rider.across && rider.across < b.hi && (!ahead || b.gap < ahead->gap)) ahead = &b;
    }
    if (ahead) {
        // A side past the road's edge is no way out.
        const bool right = ahead->hi <= edge && (ahead->lo < -edge || ahead->hi - rider.across < rider.across - ahead->lo);
        pass.across = engine::clamp(right ? ahead->hi : ahead->lo, -edge, edge);
        // The speed from which it still slows to the vehicle's by the following gap.
        const float v = std::max(0.0f, ahead->speed);
        pass.speedCap = std::sqrt(v * v + 2 * kRiderBraking * std::max(0.0f, ahead->gap - kFollowGap));
        // Right behind one that stands (stopped by what is ahead of it, or frozen by a touch
        // until the touch ends): creep out past it rather than wait for it for ever.
        if (ahead->gap < kFollowGap && std::fabs(ahead->speed) < 1) pass.speedCap = std::max(pass.speedCap, kCreep);
    }
    return pass;
}

}  // namespace rovanta

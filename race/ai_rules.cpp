#include "race/ai_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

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
        case BrakeCondition::NeverBrake:
            return maxSpeed;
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

float lapGap(float from, float to, float lapLength) {
    float g = std::fmod(to - from, lapLength);
    if (g > lapLength / 2) g -= lapLength;
    if (g < -lapLength / 2) g += lapLength;
    return g;
}

namespace {

// A stretch across the strip that a vehicle holds, and in how many seconds the rider is level
// with its tail.
struct Block {
    float lo = 0, hi = 0;
    float reach = 0;  // s
    float gap = 0;    // m from the bike's nose to the vehicle's tail
    float speed = 0;
    bool oncoming = false;  // of the oncoming traffic: its zone is never to be touched
    bool meeting = false;   // ... and coming at the rider (a standing one is an obstacle)
    bool beside = false;    // a standing one, its berth down to a tight one: out of it at once
};

constexpr float kNose = 1.0f;                 // m from the bike's centre to its front tyre
constexpr float kEdgeRoom = 2.0f;             // m kept from the asphalt's edge, and more when fast:
constexpr float kEdgeRoomPerSpeed = 0.02f;    // m per m/s (a fast bike swings wide)
constexpr float kFollowGap = 5.0f;            // m kept behind a vehicle it follows
constexpr float kRiderBraking = 5.0f;         // m/s² a rider is sure to slow by
constexpr float kCreep = 3.0f;                // m/s past a standing vehicle
constexpr float kOncomingBerth = 1.0f;        // m more beside oncoming traffic
constexpr float kOncomingHorizon = 5.0f;      // s: oncoming traffic is watched for longer
constexpr float kStanding = 1.0f;             // m/s below which a vehicle stands
constexpr float kWrongSideOfOncoming = 4.0f;  // m of detour worth keeping to the right of it
constexpr float kStandingMargin = 2.0f;       // times the sideways time kept in front of a standing one
constexpr float kDropBack = 5.0f;             // m/s below a vehicle's speed to fall back behind it
constexpr float kTightBerth = 0.8f;           // m beside a standing one, once waited for long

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
        if (reach > (b.oncoming ? kOncomingHorizon : kTrafficHorizon)) continue;
        // Oncoming traffic is given a wider berth: meeting it is the worst of crashes. Keeping
        // right and waiting nose to nose with one that stands, the bike squeezes by it at last.
        const bool tight = rider.keepRight && rider.standing > kNoseToNosePatience && std::fabs(b.speed) < kStanding;
        const float half = b.halfWidth + (tight ? kTightBerth : kTrafficClearance + (b.oncoming ? kOncomingBerth : 0));
        const float then = b.across + b.drift * reach;
        const bool meeting = b.oncoming && b.speed < -kStanding;
        blocks.push_back({std::min(b.across, then) - half, std::max(b.across, then) + half, reach, front, b.speed,
                          b.oncoming, meeting, tight});
    }
    return blocks;
}

// The speed from which a rider still slows to the vehicle's by the following gap.
float followingSpeed(const Block& b) {
    const float v = std::max(0.0f, b.speed);
    return std::sqrt(v * v + 2 * kRiderBraking * std::max(0.0f, b.gap - kFollowGap));
}

// The open stretches of [left, edge] between the blocks.
std::vector<std::pair<float, float>> openStretches(std::vector<Block> blocks, float left, float edge) {
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.lo < b.lo; });
    std::vector<std::pair<float, float>> open;
    float from = left;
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
        if (b.hi <= lo || b.lo >= hi) continue;                // not in between
        if (b.beside && b.lo < from && from < b.hi) continue;  // out of its tight berth at once
        // Across the front of one that stands (a bike halted on the road) only with time to
        // spare; out of its way, as soon as it may.
        const float clear = to > from ? b.hi - from : from - b.lo;
        const bool across = from <= b.lo || from >= b.hi;
        const float margin = across && std::fabs(b.speed) < kStanding ? kStandingMargin : 1;
        if (clear / kSidewaysSpeed * margin >= b.reach) return false;
    }
    return true;
}

}  // namespace

TrafficPass passTraffic(const std::vector<TrafficBlip>& traffic, const RiderOnStrip& rider) {
    TrafficPass pass;
    const std::vector<Block> blocks = blocksAhead(traffic, rider);
    if (blocks.empty()) return pass;
    const float edge = std::max(0.0f, rider.halfRoad - kEdgeRoom - kEdgeRoomPerSpeed * std::max(0.0f, rider.speed));
    pass.active = true;
    const bool meetingInView = std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.meeting; });

    // The open place nearest the wanted one that it reaches in time, on [left, edge].
    // With `rightOfOncoming`, only places on the rider's right of every oncoming vehicle.
    const auto openPlace = [&](float left, bool rightOfOncoming) -> std::optional<float> {
        const float wanted = engine::clamp(rider.holding ? rider.holdAcross : rider.lineAcross, left, edge);
        std::optional<float> best;
        float bestCost = 0;
        for (const auto& [a, b] : openStretches(blocks, left, edge)) {
            const float u = engine::clamp(wanted, a, b);
            float cost = std::fabs(u - wanted);
            bool wrongSide = false;
            // Oncoming traffic is met on its own left, the rider's right, as the road is kept.
            for (const Block& k : blocks) {
                if (k.meeting && u < 0.5f * (k.lo + k.hi)) {
                    cost += kWrongSideOfOncoming;
                    wrongSide = true;
                }
            }
            if (wrongSide && rightOfOncoming) continue;
            if ((!best || cost < bestCost) && reachable(blocks, rider.across, u)) {
                best = u;
                bestCost = cost;
            }
        }
        return best;
    };
    // Keeping right, its own half first while any oncoming vehicle is in view (one that stands
    // in a queue sets off again); where that is shut, the whole road, but on the wrong side of
    // no oncoming vehicle (passing one there is how a head-on crash begins), unless a vehicle
    // stands across its half.
    const bool oncomingInView = std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.oncoming; });
    float left = rider.keepRight && oncomingInView ? std::min(kOwnHalf, edge) : -edge;
    const bool standingAcross = std::any_of(blocks.begin(), blocks.end(), [&](const Block& b) {
        return std::fabs(b.speed) < kStanding && b.hi > left && b.lo < edge;
    });
    std::optional<float> place = openPlace(left, false);
    if (!place && left > -edge) {
        place = openPlace(-edge, !standingAcross);
        if (place) left = -edge;
    }
    if (place) {
        pass.across = *place;
        return pass;
    }

    // No way past in time: come up behind the nearest vehicle in its way there, edging out of
    // its path by the nearer side.
    pass.across = engine::clamp(rider.across, left, edge);
    const Block* ahead = nullptr;
    for (const Block& b : blocks) {
        if (b.lo < pass.across && pass.across < b.hi && (!ahead || b.gap < ahead->gap)) ahead = &b;
    }
    if (rider.keepRight && meetingInView && ahead && ahead->gap < 0 && ahead->speed >= kStanding && !ahead->oncoming) {
        // Keeping right, alongside one that drives, with no way past and oncoming traffic
        // coming: drop back behind it on the side it rides, rather than ride beside it at its
        // speed (where the oncoming traffic finds it); never out towards the oncoming traffic,
        // where one alongside on its right (a rider cutting in) would push it.
        const float side = rider.across < 0.5f * (ahead->lo + ahead->hi) ? ahead->lo : ahead->hi;
        pass.across = engine::clamp(side, std::min(rider.across, left), edge);
        pass.speedCap = std::max(0.0f, ahead->speed - kDropBack);
    } else if (ahead) {
        // A side past the road's edge is no way out; oncoming traffic is always left by the
        // rider's own side of the road where there is room.
        const bool nearer = ahead->meeting || ahead->hi - rider.across < rider.across - ahead->lo;
        const bool right = ahead->hi <= edge && (ahead->lo < left || nearer);
        pass.across = engine::clamp(right ? ahead->hi : ahead->lo, left, edge);
        // Keeping right, not across the path of another vehicle: it keeps where it is, behind
        // the one ahead.
        std::vector<Block> others;
        for (const Block& b : blocks) {
            if (&b != ahead) others.push_back(b);
        }
        if (rider.keepRight && rider.across >= left && !reachable(others, rider.across, pass.across))
            pass.across = engine::clamp(rider.across, left, edge);
        pass.speedCap = followingSpeed(*ahead);
        // Right behind one that stands (stopped by what is ahead of it, or frozen by a touch
        // until the touch ends): creep out past it rather than wait for it for ever.
        // (A rider keeping right never creeps into oncoming traffic: for it, touching that is
        // the worst of crashes.)
        if (ahead->gap < kFollowGap && std::fabs(ahead->speed) < kStanding && !(ahead->oncoming && rider.keepRight))
            pass.speedCap = std::max(pass.speedCap, kCreep);
    }
    // Keeping right, it never rides into any vehicle lying where it rides, not only the nearest.
    if (rider.keepRight) {
        for (const Block& b : blocks) {
            if (b.gap >= 0 && b.lo < pass.across && pass.across < b.hi)
                pass.speedCap = std::min(pass.speedCap, followingSpeed(b));
        }
    }
    return pass;
}

}  // namespace rovanta

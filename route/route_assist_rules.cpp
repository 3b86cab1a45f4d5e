/*
 * Finds where a point lies beside a closed lane and picks the point ahead to steer for. laneSpot
 * gives the closest segment around a known one and the signed sideways offset; laneAim walks on
 * along the lane from that spot and shifts the result sideways. Nothing is kept between calls, so
 * the caller hands the last index back as the next `from`.
 */
#include "route/route_assist_rules.h"

#include <cmath>

namespace rovanta {

using engine::Vector3;

std::optional<AssistTuning> assistTuning(int track) {
    switch (track) {
        case 0:
        case 2:
            return AssistTuning{20, 30, 40};
        case 1:
            return AssistTuning{10, 10, 15};
        default:
            return std::nullopt;
    }
}

namespace {

Vector3 level(Vector3 v) { return {v.x, 0, v.z}; }
// The % operator keeps the dividend's sign, so adding n lifts a negative: i = -1, n = 5 gives -1,
// then 4.
int wrap(int i, int n) { return ((i % n) + n) % n; }

// Right of a level direction in this left-handed, Y-up frame.
Vector3 rightOf(Vector3 dir) { return {dir.z, 0, -dir.x}; }

constexpr int kSearch = 6;  // segments either way

}  // namespace

LaneSpot laneSpot(const std::vector<Vector3>& lane, int from, Vector3 p) {
    const int n = static_cast<int>(lane.size());
    LaneSpot best;
    if (n < 2) return best;
    float bestDistance = 1e30f;
    for (int k = -kSearch; k <= kSearch; ++k) {
        const int i = wrap(from + k, n);
        const Vector3 a = level(lane[static_cast<std::size_t>(i)]),
                      b = level(lane[static_cast<std::size_t>(wrap(i + 1, n))]);
        const Vector3 ab = b - a, q = level(p);
        const float len2 = engine::dot(ab, ab);
        // A segment of no length counts as its start point, which avoids dividing by zero.
        const float t = len2 > 1e-6f ? engine::clamp(engine::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const Vector3 on = a + ab * t;
        const float d = (q - on).length();
        if (d < bestDistance) {
            bestDistance = d;
            const Vector3 dir = len2 > 1e-6f ? ab * (1 / std::sqrt(len2)) : Vector3{0, 0, 1};
            best = {i, t, engine::dot(q - on, rightOf(dir))};
        }
    }
    return best;
}

Vector3 laneAim(const std::vector<Vector3>& lane, const LaneSpot& spot, float lookAhead, const LaneKeeping& keep) {
    const int n = static_cast<int>(lane.size());
    if (n < 2) return {};
    // Walk lookAhead metres on from the spot.
    int i = spot.index;
    Vector3 a = lane[static_cast<std::size_t>(i)], b = lane[static_cast<std::size_t>(wrap(i + 1, n))];
    Vector3 at = a + (b - a) * spot.along;
    float left = lookAhead;
    // At most one lap, so the walk ends even if all the points coincide.
    for (int guard = 0; guard < n; ++guard) {
        const float rest = level(b - at).length();
        if (rest >= left) break;
        left -= rest;
        i = wrap(i + 1, n);
        at = b;
        a = b;
        b = lane[static_cast<std::size_t>(wrap(i + 1, n))];
    }
    const Vector3 ab = level(b - a);
    const Vector3 dir = ab.length() > 1e-6f ? ab.normalized() : Vector3{0, 0, 1};
    at = at + dir * left;
    const float beyond = spot.across - engine::clamp(spot.across, -keep.slackLeft, keep.slackRight);
    // With 3 m of slack on the right, 2 m across aims at 1 m, 4 m at 1.5 - 1 = 0.5 m, and 5 m at
    // 1.5 - 2 = -0.5 m, left of the lane.
    const float across = engine::clamp((spot.across - beyond) * 0.5f - beyond, -keep.slackLeft, keep.slackRight);
    return at + rightOf(dir) * across;
}

}  // namespace rovanta

/*
 * Arithmetic on waypoint indices, positions and boxes that keeps no state. The two placement
 * functions return an index together with the counter the caller must store for its next call,
 * which is how successive vehicles are staggered.
 */
#include "traffic/traffic_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rovanta {

float planarDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

int nearestWaypoint(const std::vector<engine::Vector3>& waypoints, engine::Vector3 from) {
    int point = 0;
    // Ties keep the earlier waypoint; an empty list gives 0.
    float faasla = 99999;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const float d = planarDistance(waypoints[i], from);
        if (d < faasla) {
            faasla = d;
            point = static_cast<int>(i);
        }
    }
    return point;
}

bool turnsWheelsAboutX(std::string_view name) {
    // Matching is case-sensitive, so "van" does not cover "newsVan".
    for (std::string_view kind : {"lolvo", "passied", "doserTruck", "cementTruck", "newsVan", "van"}) {
        if (name.find(kind) != std::string_view::npos) return true;
    }
    return false;
}

int zangAhead(int point, int count) {
    const int ahead = point + kZangAhead;
    return ahead > count - 1 ? ahead - count : ahead;
}

Placement sameWayPlacement(int zang, int conter2, int count) {
    // The old counter places this vehicle; the reset affects only the next. With zang 10, conter2
    // 0 and count 1200, -20 wraps to 1180.
    int index = zang + conter2 - 30;
    if (index < 0) index += count;
    if (conter2 > 25) conter2 = 0;
    return {index, conter2 + 3};
}

Placement otherPlacement(int zang, int conter, int count) {
    // Grown without end the offset would go round the lap and put vehicles onto the player.
    if (conter > kOtherSpread) conter = 0;
    int index = zang + conter;
    // On a route of 1200, 1195 + 10 wraps to 5 and the returned counter restarts at 5.
    if (index > count - 1) {
        index -= count;
        conter = 0;
    }
    return {index, conter + 5};
}

float ownSideOffset(float offset, float laneAcross, float halfRoad, float halfWidth) {
    const float nearest = kCentreClearance + halfWidth, farthest = halfRoad - halfWidth;
    if (farthest < nearest) return halfRoad * 0.5f - laneAcross;  // a road too narrow: the middle of its half
    // Clamped as a distance from the centre line, then made relative to the lane again: lane 6,
    // offset 9 and a farthest of 7 give 1.
    return engine::clamp(laneAcross + offset, nearest, farthest) - laneAcross;
}

float rayMeets(engine::Vector3 from, engine::Vector3 dir, float reach, const Box& box) {
    const engine::Quaternion back = box.turn.inverse();
    const engine::Vector3 p = back * (from - box.middle), d = back * dir;
    float enter = -1e9f, leave = 1e9f;
    // Narrows the ray to the stretch between each pair of faces, in the box's own frame. A ray
    // parallel to a pair cannot be divided by and misses if it runs outside them.
    for (auto [pa, da, ha] : {std::array{p.x, d.x, box.half.x}, {p.y, d.y, box.half.y}, {p.z, d.z, box.half.z}}) {
        if (std::abs(da) < 1e-7f) {
            if (std::abs(pa) > ha) return -1;
            continue;
        }
        const float t0 = (-ha - pa) / da, t1 = (ha - pa) / da;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
    }
    // Entering at 4 and leaving at 6 gives 4; a start inside gives 0, a box wholly behind -1.
    return leave >= 0 && enter <= leave && enter <= reach ? std::max(enter, 0.0f) : -1;
}

}  // namespace rovanta

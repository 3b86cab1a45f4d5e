/*
 * Measures a closed loop of waypoints once, then answers position queries from that cache.
 * cacheRoute stores the running distances; routePosition wraps the asked distance, finds the
 * segment holding it and blends along it, straight or through catmullRom.
 */
#include "race/route_rules.h"

#include <algorithm>

namespace rovanta {

using engine::Vector3;

RouteCache cacheRoute(const std::vector<std::optional<Vector3>>& waypoints) {
    RouteCache r;
    const std::size_t n = waypoints.size();
    if (n < 2) return r;
    r.points.assign(n + 1, Vector3::zero());
    r.distances.assign(n + 1, 0.0f);
    float total = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        const auto& a = waypoints[i % n];
        const auto& b = waypoints[(i + 1) % n];
        // An entry needs both ends of its segment: with waypoint 2 missing, entries 1 and 2 both
        // stay zero.
        if (!a || !b) continue;
        r.points[i] = *a;
        r.distances[i] = total;
        total += engine::distance(*a, *b);
    }
    // The closing entry is left out because routePosition searches only the first n.
    r.rising = std::is_sorted(r.distances.begin(), r.distances.end() - 1);
    return r;
}

Vector3 catmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * (t * t) +
                   (-1 * p0 + 3 * p1 - 3 * p2 + p3) * (t * t * t));
}

Vector3 routePosition(const RouteCache& route, float length, float d, bool smooth) {
    const int n = route.count();
    if (n < 2) return Vector3::zero();
    d = engine::repeat(d, length);

    // The first point not short of d (n past them all): halved towards where the distances rise,
    // looked for along them where a missing waypoint's zero breaks the rise.
    const auto first = route.distances.begin(), last = first + n;
    const auto found = route.rising ? std::lower_bound(first, last, d)
                                    : std::find_if(first, last, [d](float at) { return !(at < d); });
    // With distances 0, 10, 20, 30 and a closing 40, d = 25 gives point 3 and i = 0.5, halfway
    // from waypoint 2 to 3; d = 35 gives point 4, the closing entry. d = 0 gives point 0 with
    // waypoint 3 before it, and i = 1 lands on waypoint 0.
    const int point = static_cast<int>(found - first);

    const int p1n = (point - 1 + n) % n;
    const auto at = [&](int k) { return route.points[static_cast<std::size_t>(k)]; };
    const float i = engine::inverseLerp(route.distances[static_cast<std::size_t>(p1n)],
                                        route.distances[static_cast<std::size_t>(point)], d);
    if (smooth) {
        const int p0n = (point - 2 + n) % n;
        const int p2n = point % n;
        const int p3n = (point + 1) % n;
        return catmullRom(at(p0n), at(p1n), at(p2n), at(p3n), i);
    }
    return engine::lerp(at(p1n), at(point), i);
}

}  // namespace rovanta

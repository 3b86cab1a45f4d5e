#include "content/track_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace rovanta {

using engine::Quaternion;
using engine::Vector3;

namespace {

Pose poseAt(const CentrelinePoint& p, float across, bool reversed = false) {
    Pose out;
    out.position = p.position + p.right * across;
    out.rotation = Quaternion::lookRotation(reversed ? -p.forward : p.forward, p.up);
    return out;
}

// Box filter on a closed sequence.
std::vector<float> smoothClosed(const std::vector<float>& v, int half) {
    const int n = static_cast<int>(v.size());
    std::vector<float> out(v.size(), 0);
    for (int i = 0; i < n; ++i) {
        float sum = 0;
        for (int k = -half; k <= half; ++k) sum += v[static_cast<std::size_t>(((i + k) % n + n) % n)];
        out[static_cast<std::size_t>(i)] = sum / static_cast<float>(2 * half + 1);
    }
    return out;
}

float sampleClosed(const std::vector<float>& v, float spacing, float s) {
    const float n = static_cast<float>(v.size());
    float fi = s / spacing;
    fi -= std::floor(fi / n) * n;
    const std::size_t i = static_cast<std::size_t>(fi) % v.size();
    const float u = fi - std::floor(fi);
    return v[i] + (v[(i + 1) % v.size()] - v[i]) * u;
}

struct Corner {
    float entry = 0, apex = 0, exit = 0;  // distances along the lap
    float radius = 0;                     // m at the apex
    int side = 1;                         // +1 turns right
};

// Stretches where the road bends tighter than `maxRadius`, from the smoothed curvature.
std::vector<Corner> findCorners(const Centreline& c, const std::vector<float>& k, float maxRadius) {
    std::vector<Corner> out;
    const std::size_t n = k.size();
    const float limit = 1 / maxRadius;
    // Start the scan on a straight part so no corner is split at the wrap.
    std::size_t start = 0;
    while (start < n && std::fabs(k[start]) > limit) ++start;
    if (start == n) return out;
    for (std::size_t step = 0; step < n;) {
        const std::size_t i = (start + step) % n;
        if (std::fabs(k[i]) <= limit) {
            ++step;
            continue;
        }
        const int side = k[i] > 0 ? 1 : -1;
        Corner corner;
        corner.side = side;
        corner.entry = c.points[i].distance;
        float peak = 0;
        std::size_t j = step;
        while (j < n && std::fabs(k[(start + j) % n]) > limit && (k[(start + j) % n] > 0 ? 1 : -1) == side) {
            const std::size_t q = (start + j) % n;
            if (std::fabs(k[q]) > peak) {
                peak = std::fabs(k[q]);
                corner.apex = c.points[q].distance;
            }
            ++j;
        }
        corner.exit = c.points[(start + j - 1) % n].distance;
        corner.radius = 1 / peak;
        out.push_back(corner);
        step = j;
    }
    return out;
}

// Planar distance from p to the nearest centreline point.
float clearance(const Centreline& c, Vector3 p) {
    const Vector3 q = c.points[c.nearest(p)].position;
    return std::hypot(p.x - q.x, p.z - q.z);
}

void placeScenery(TrackLayout& t, const std::vector<Corner>& corners) {
    const Centreline& c = t.centreline;
    const TrackSettings& s = t.settings;
    const float B = s.halfWidth();
    const float L = c.length;
    std::mt19937 rng(s.seed * 7919u + 17u);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };

    static const engine::Color kWalls[] = {engine::Color::hex(0xd9cbb0), engine::Color::hex(0xc7735a),
                                           engine::Color::hex(0xe8e2d4), engine::Color::hex(0x8fa3b8),
                                           engine::Color::hex(0xb99a6b), engine::Color::hex(0x9c5b4a),
                                           engine::Color::hex(0xd6b25e), engine::Color::hex(0x7d8c7a)};
    // Footprints already taken, as circles, so props never stand inside one another.
    std::vector<std::pair<Vector3, float>> taken;
    // `verge` is the room kept beyond the barrier line (the barrier itself is 0.5 m thick).
    auto fits = [&](Vector3 p, float radius, float verge = 2) {
        if (clearance(c, p) <= B + verge + radius) return false;
        for (auto& [q, r] : taken) {
            if (std::hypot(p.x - q.x, p.z - q.z) < r + radius) return false;
        }
        taken.push_back({p, radius});
        return true;
    };

    // Start gantry over the lap line and a grandstand beside the grid.
    {
        Prop g;
        g.kind = PropKind::gantry;
        g.pose = poseAt(c.at(0), 0);
        g.size = {2 * B + 2, 7.5f, 1.2f};
        g.colour = engine::Color::hex(0x2b2f3a);
        t.scenery.push_back(g);
        Prop stand;
        stand.kind = PropKind::grandstand;
        stand.size = {60, 9, 14};
        const CentrelinePoint at = c.at(L - 30);
        stand.pose.position = at.position + at.right * -(B + 3 + stand.size.z * 0.5f);
        stand.pose.rotation = Quaternion::lookRotation(at.right, Vector3::up());
        stand.colour = engine::Color::hex(0x4a6fa5);
        if (clearance(c, stand.pose.position) > B + 2 + stand.size.z * 0.5f) {
            t.scenery.push_back(stand);
            for (float u = -0.5f; u <= 0.5f; u += 0.125f)
                taken.push_back({stand.pose.position + at.forward * (u * stand.size.x), stand.size.z * 0.6f});
        }
    }

    // Lamps on the right, one every 50 m, just behind the barrier, facing the road.
    for (float d = 10; d < L - 10; d += 50) {
        const CentrelinePoint at = c.at(d);
        Prop lamp;
        lamp.kind = PropKind::lamp;
        lamp.pose.position = at.position + at.right * (B + 1.2f);
        lamp.pose.rotation = Quaternion::lookRotation(-at.right, Vector3::up());
        lamp.size = {0.3f, 8, 2.5f};
        lamp.colour = engine::Color::hex(0x9aa0a6);
        if (fits(lamp.pose.position, 0.2f, 0.8f)) t.scenery.push_back(lamp);
    }

    // Buildings in rows behind a verge, trees in clumps where buildings do not fit; fewer
    // buildings on the outside of corners so the view into a bend stays open.
    for (float d = 0; d < L; d += 28) {
        const CentrelinePoint at = c.at(d);
        for (int side : {-1, 1}) {
            bool outsideOfBend = false;
            for (const Corner& k : corners) {
                if (d >= k.entry - 30 && d <= k.exit && k.side == -side) outsideOfBend = true;
            }
            if (!outsideOfBend && uni(0, 1) < 0.55f) {
                Prop b;
                b.kind = PropKind::building;
                b.size = {uni(14, 24), uni(8, 34), uni(12, 20)};
                const float across = B + 12 + b.size.z * 0.5f + uni(0, 10);
                b.pose.position = at.position + at.right * (across * static_cast<float>(side));
                b.pose.position.y = at.position.y - 0.3f;
                b.pose.rotation = Quaternion::lookRotation(at.right * static_cast<float>(-side), Vector3::up());
                b.colour = kWalls[rng() % std::size(kWalls)];
                if (fits(b.pose.position, 0.75f * std::max(b.size.x, b.size.z))) {
                    t.scenery.push_back(b);
                    continue;
                }
            }
            const int clump = 1 + static_cast<int>(rng() % 3);
            for (int k = 0; k < clump; ++k) {
                Prop tree;
                tree.kind = PropKind::tree;
                const float h = uni(5, 11);
                tree.size = {h * 0.45f, h, h * 0.45f};
                const float across = B + uni(5, 30);
                tree.pose.position =
                    at.position + at.right * (across * static_cast<float>(side)) + at.forward * uni(-10, 10);
                tree.pose.position.y = at.position.y - 0.2f;
                tree.pose.rotation = Quaternion::euler(0, uni(0, 360), 0);
                tree.colour = engine::lerp(engine::Color::hex(0x2f6b2a), engine::Color::hex(0x5d8f2f), uni(0, 1));
                if (fits(tree.pose.position, tree.size.x * 0.5f)) t.scenery.push_back(tree);
            }
        }
    }

    // Blade obstacles on the dividing line, spread over the lap away from the start.
    for (int k = 0; k < s.blades; ++k) {
        const float d = L * (static_cast<float>(k) + 0.5f) / static_cast<float>(s.blades);
        Prop blade;
        blade.kind = PropKind::blade;
        blade.pose = poseAt(c.at(d), 0);
        blade.size = {0.5f, 1.6f, 3.0f};
        blade.colour = engine::Color::hex(0xc8ccd0);
        t.scenery.push_back(blade);
    }
}

}  // namespace

LaneLines laneLines(const TrackSettings& s) {
    LaneLines out{0, s.halfRoad() - s.laneWidth * 0.5f, -s.laneWidth * 0.5f};
    // The player rides the half the oncoming traffic leaves free.
    out.player = out.oncoming < 0 ? s.laneWidth : -s.laneWidth;
    return out;
}

int ridersRouteCount(float lapLength) { return std::max(16, static_cast<int>(std::lround(lapLength / kRouteSpacing))); }
int trafficWaypointCount(float lapLength) {
    return std::max(kMinTrafficWaypoints, static_cast<int>(std::lround(lapLength / 2)));
}

TrackLayout buildTrackLayout(int index, const TrackSettings& settings) {
    TrackLayout t;
    t.index = index;
    t.settings = settings;
    std::vector<Vector3> world;
    for (Vector3 p : settings.points) world.push_back(p + settings.origin);
    t.centreline = buildCentreline(world, 2.0f);
    const Centreline& c = t.centreline;
    if (c.points.empty()) return t;
    const float L = c.length, H = settings.halfRoad(), B = settings.halfWidth();

    // Racing line: towards the inside of each bend by up to 2 m short of the asphalt edge, eased
    // in and out over the approach so the line stays smooth.
    {
        const std::vector<float> k = smoothedCurvature(c, 30);
        const float reach = std::max(0.0f, H - 2);
        std::vector<float> off(k.size());
        for (std::size_t i = 0; i < k.size(); ++i) off[i] = engine::clamp(k[i] * reach * 60, -reach, reach);
        off = smoothClosed(smoothClosed(off, static_cast<int>(20 / c.spacing)), static_cast<int>(20 / c.spacing));
        const int n = ridersRouteCount(L);
        std::vector<Vector3> pts;
        for (int i = 0; i < n; ++i) {
            const float d = L * static_cast<float>(i) / static_cast<float>(n);
            const CentrelinePoint at = c.at(d);
            pts.push_back(at.position + at.right * sampleClosed(off, c.spacing, d));
        }
        for (int i = 0; i < n; ++i) {
            const Vector3 fwd =
                pts[static_cast<std::size_t>((i + 1) % n)] - pts[static_cast<std::size_t>((i + n - 1) % n)];
            t.ridersRoute.push_back({pts[static_cast<std::size_t>(i)], Quaternion::lookRotation(fwd.normalized())});
        }
    }

    // Checkpoints from just after the lap line to just before the grid, so the grid sits between
    // the last checkpoint and the line.
    const Vector3 gateSize{2 * B + 2, 8, 2};
    int number = 0;
    for (float d = 20; d <= L - 60; d += kCheckpointSpacing) {
        TriggerBox box{fmt::format("{:04d}", number++), poseAt(c.at(d), 0), gateSize};
        box.pose.position.y += 3.5f;
        t.checkpoints.push_back(box);
    }
    t.lapLine = {"lapLine", poseAt(c.at(0), 0), gateSize};
    t.lapLine.pose.position.y += 3.5f;

    // Grid behind the line: two staggered columns in the middle of each half of the road.
    for (int k = 0; k < kGridPlaces; ++k) {
        const float across = (k % 2 == 0 ? -0.5f : 0.5f) * H;
        t.grid.push_back(poseAt(c.at(L - 12 - 6 * static_cast<float>(k)), across));
    }
    // A race starts the player at the back of the grid; a level, alone, at its front, on his own
    // half of the road (the front place itself is on the other half).
    const LaneLines lines = laneLines(settings);
    t.playerStart = t.grid.back();
    if (index == 2) {
        for (int k = 0; k < kGridPlaces; ++k) {
            const float across = (k % 2 == 0 ? -0.5f : 0.5f) * H;
            if (across * lines.player > 0) {
                t.playerStart = t.grid[static_cast<std::size_t>(k)];
                break;
            }
        }
    }

    // The recycler shifts vehicles sideways from their lanes, bounded to their own half.
    {
        const int n = trafficWaypointCount(L);
        for (int i = 0; i < n; ++i) {
            const float d = L * static_cast<float>(i) / static_cast<float>(n);
            t.sameWayLane.push_back(poseAt(c.at(d), lines.sameWay));
            t.oncomingLane.push_back(poseAt(c.at(L - d), lines.oncoming, true));
        }
    }
    {
        const int n = ridersRouteCount(L);
        for (int i = 0; i < n; ++i)
            t.playerLane.push_back(poseAt(c.at(L * static_cast<float>(i) / static_cast<float>(n)), lines.player));
    }

    // Corners, brake zones before the slow ones, kerbs and bump spots on them.
    const std::vector<float> k15 = smoothedCurvature(c, 15);
    const std::vector<Corner> corners = findCorners(c, k15, 150);
    {
        std::vector<Corner> slow;
        for (const Corner& corner : corners) {
            if (corner.radius < 70) slow.push_back(corner);
        }
        std::sort(slow.begin(), slow.end(), [](const Corner& a, const Corner& b) { return a.radius < b.radius; });
        if (slow.size() > 6) slow.resize(6);
        std::sort(slow.begin(), slow.end(), [](const Corner& a, const Corner& b) { return a.entry < b.entry; });
        int z = 0;
        for (const Corner& corner : slow) {
            const float len = 30;
            TriggerBox box{
                fmt::format("brakee{:02d}", z++), poseAt(c.at(corner.entry - 5 - len * 0.5f), 0), {2 * B, 6, len}};
            box.pose.position.y += 2.5f;
            t.brakeZones.push_back(box);
        }
    }
    int bumpNo = 0;
    for (const Corner& corner : corners) {
        float to = corner.exit < corner.entry ? corner.exit + L : corner.exit;
        t.kerbs.push_back({corner.entry, to, corner.side});
        const float mid = corner.apex < corner.entry ? corner.apex + L : corner.apex;
        const float outerFrom = std::max(corner.entry, mid - 25), outerTo = std::min(to, mid + 25);
        if (outerTo > outerFrom) t.kerbs.push_back({outerFrom, outerTo, -corner.side});
        TriggerBox bump{fmt::format("phudduKhaata{:02d}", bumpNo++),
                        poseAt(c.at(corner.apex), static_cast<float>(corner.side) * (H + 0.6f)),
                        {1.4f, 1.0f, 8}};
        bump.pose.position.y += 0.4f;
        t.bumps.push_back(bump);
    }

    // Barriers: straight pieces of about 6 m along both sides.
    const std::size_t stride = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(6 / c.spacing)));
    const std::size_t n = c.points.size();
    for (int side : {-1, 1}) {
        for (std::size_t i = 0; i < n; i += stride) {
            const std::size_t j = std::min(i + stride, n) % n;
            const CentrelinePoint &p = c.points[i], &q = c.points[j];
            t.barriers.push_back({p.position + p.right * (B * static_cast<float>(side)),
                                  q.position + q.right * (B * static_cast<float>(side)), side});
        }
    }

    placeScenery(t, corners);
    return t;
}

}  // namespace rovanta

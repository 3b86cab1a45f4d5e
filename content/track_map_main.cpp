// Writes track<N>.png (a top-down map: road, kerbs, barriers, routes, triggers, scenery) and
// prints each track's figures, so whoever edits data/tracks can see the result.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/track_layout.h"

using namespace rovanta;
using engine::Vector3;

namespace {

// An RGB picture, three bytes a pixel with the top row first, on which world points are drawn from
// above. minX and minZ are the world position of the bottom-left corner and scale is pixels per
// metre; height plays no part in where a point lands.
struct Canvas {
    int w, h;
    float minX, minZ, scale;
    std::vector<unsigned char> px;
    Canvas(int width, int height, float mx, float mz, float s)
        : w(width), h(height), minX(mx), minZ(mz), scale(s), px(static_cast<std::size_t>(width * height * 3), 0) {}
    // Paints a square of 2r + 1 pixels a side, so r = 0 is a single pixel. Rows count down while z
    // counts up, hence the flip: with h = 100, minZ = -50 and scale 1, z = -50 lands on row 99 and
    // z = 49 on row 0.
    void dot(Vector3 p, int r, unsigned rgb) {
        const int cx = static_cast<int>((p.x - minX) * scale), cy = h - 1 - static_cast<int>((p.z - minZ) * scale);
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx - r; x <= cx + r; ++x) {
                // Clipped pixel by pixel, so a shape may hang over the edge without writing
                // outside px.
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                auto* q = &px[static_cast<std::size_t>((y * w + x) * 3)];
                q[0] = static_cast<unsigned char>(rgb >> 16);
                q[1] = static_cast<unsigned char>(rgb >> 8);
                q[2] = static_cast<unsigned char>(rgb);
            }
        }
    }
    void line(Vector3 a, Vector3 b, int r, unsigned rgb) {
        // Two steps per pixel of length keep neighbouring dots close enough to leave no gaps: 10 m
        // at scale 1 takes 20 steps. At least one step avoids dividing by zero when a and b
        // coincide.
        const int steps = std::max(1, static_cast<int>(engine::distance(a, b) * scale * 2));
        for (int i = 0; i <= steps; ++i)
            dot(engine::lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)), r, rgb);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : ".";
    for (int index = 0; index < 3; ++index) {
        const TrackLayout t = buildTrackLayout(index, loadTrack(index));
        const Centreline& c = t.centreline;
        // Must come before the bounds below, which would keep their 1e9 starting values without
        // points and give the canvas a meaningless size.
        if (c.points.empty()) {
            std::printf("track %d: no points\n", index);
            continue;
        }
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (auto& p : c.points) {
            minX = std::min(minX, p.position.x);
            maxX = std::max(maxX, p.position.x);
            minZ = std::min(minZ, p.position.z);
            maxZ = std::max(maxZ, p.position.z);
            minY = std::min(minY, p.position.y);
            maxY = std::max(maxY, p.position.y);
        }
        std::printf(
            "track %d '%s': lap %.0f m, box %.0f x %.0f m, height %.1f..%.1f, tightest r %.0f m, "
            "clearance %.1f m, route %zu, checkpoints %zu, traffic %zu/%zu, brake zones %zu, bumps %zu, "
            "barriers %zu, props %zu\n",
            index, t.settings.name.c_str(), c.length, maxX - minX, maxZ - minZ, minY, maxY, tightestRadius(c, 20),
            selfClearance(c, 60), t.ridersRoute.size(), t.checkpoints.size(), t.sameWayLane.size(),
            t.oncomingLane.size(), t.brakeZones.size(), t.bumps.size(), t.barriers.size(), t.scenery.size());
        // The box covers the centreline only; the margin makes room for road edges and scenery
        // beyond it. At one pixel per metre a 400 x 300 m box gives a 560 x 460 picture.
        const float margin = 80, scale = 1.0f;
        Canvas cv(static_cast<int>((maxX - minX + 2 * margin) * scale),
                  static_cast<int>((maxZ - minZ + 2 * margin) * scale), minX - margin, minZ - margin, scale);
        std::fill(cv.px.begin(), cv.px.end(), 0);
        for (std::size_t i = 0; i < cv.px.size(); i += 3) {
            cv.px[i] = 70;
            cv.px[i + 1] = 120;
            cv.px[i + 2] = 55;
        }
        // Later layers overwrite earlier ones, so scenery goes first and the road and its markings
        // stay visible on top.
        for (auto& p : t.scenery) {
            const unsigned col = p.kind == PropKind::building ? 0xc8b89a
                                 : p.kind == PropKind::tree   ? 0x1f4a1a
                                 : p.kind == PropKind::blade  ? 0xff00ff
                                                              : 0xdddddd;
            // The square's side follows the prop's width and ignores its rotation and depth. A 20
            // m building gets r = 10; a 0.3 m lamp would round to 0, so it is raised to 1.
            cv.dot(p.pose.position, std::max(1, static_cast<int>(p.size.x * 0.5f * scale)), col);
        }
        const float H = t.settings.halfRoad();
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            auto& p = c.points[i];
            cv.line(p.position - p.right * H, p.position + p.right * H, 0, 0x505055);
        }
        for (auto& k : t.kerbs) {
            // A kerb across the lap line has an end beyond the lap length: on a 1000 m lap, 980 to
            // 20 is stored as 980 to 1020, so c.at is asked for distances past the lap.
            for (float d = k.from; d <= k.to; d += 1) {
                auto p = c.at(d);
                cv.dot(p.position + p.right * (static_cast<float>(k.side) * (H + 0.5f)), 1,
                       static_cast<int>(d / 3) % 2 ? 0xd02020 : 0xffffff);
            }
        }
        for (auto& b : t.barriers) cv.line(b.a, b.b, 0, 0xe0e0e0);
        // The modulo joins the last waypoint to the first, closing the loop.
        for (std::size_t i = 0; i < t.ridersRoute.size(); ++i)
            cv.line(t.ridersRoute[i].position, t.ridersRoute[(i + 1) % t.ridersRoute.size()].position, 0, 0x40a0ff);
        for (auto& w : t.sameWayLane) cv.dot(w.position, 0, 0xffd000);
        for (auto& w : t.oncomingLane) cv.dot(w.position, 0, 0xff7000);
        for (auto& z : t.brakeZones) cv.dot(z.pose.position, 4, 0xff0000);
        for (auto& z : t.bumps) cv.dot(z.pose.position, 2, 0xff80ff);
        for (auto& g : t.checkpoints) {
            // The gate's own right axis gives its direction across the road; half of size.x each
            // way draws its full width.
            const Vector3 r = g.pose.rotation * Vector3::right();
            cv.line(g.pose.position - r * (g.size.x * 0.5f), g.pose.position + r * (g.size.x * 0.5f), 0, 0x00ffff);
        }
        {
            const Vector3 r = t.lapLine.pose.rotation * Vector3::right();
            cv.line(t.lapLine.pose.position - r * (t.lapLine.size.x * 0.5f),
                    t.lapLine.pose.position + r * (t.lapLine.size.x * 0.5f), 1, 0xffffff);
        }
        for (auto& g : t.grid) cv.dot(g.position, 1, 0x000000);
        // Drawn after the grid because the start shares one of its places; the larger red square
        // covers that black one.
        cv.dot(t.playerStart.position, 2, 0xff0000);
        const std::string file = out + "/track" + std::to_string(index) + ".png";
        // Rows are packed without padding, so the stride is exactly w * 3 bytes. The output folder
        // must already exist.
        stbi_write_png(file.c_str(), cv.w, cv.h, 3, cv.px.data(), cv.w * 3);
    }
    return 0;
}

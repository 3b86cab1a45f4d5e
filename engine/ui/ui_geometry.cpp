/*
 * Builds the outline of a UI image, cuts it down to its filled part and splits convex shapes into
 * triangles. Every cut goes through clipHalfPlane, which keeps a convex polygon convex, so the
 * pieces from fillPieces can go on to convexTriangles by their point count alone.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Polygon roundedRect(const Rect& r, float radius, int segments) {
    // A 100 by 40 rectangle with radius 30 gets 20, so opposite corners never overlap.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (radius <= 0 || segments <= 0) {
        return {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
    }
    Polygon p;
    p.reserve(static_cast<std::size_t>(segments + 1) * 4);
    // Corner centres clockwise from the top-left; each arc sweeps 90 degrees clockwise on screen.
    const Vector2 centres[4] = {{r.x + radius, r.y + radius},
                                {r.right() - radius, r.y + radius},
                                {r.right() - radius, r.bottom() - radius},
                                {r.x + radius, r.bottom() - radius}};
    for (int c = 0; c < 4; ++c) {
        float start = 180.0f + 90.0f * c;  // screen angle, y down: 180 = left, 270 = up
        // Both ends of the arc are included, giving segments + 1 points a corner: 4 segments make
        // 20 points in all.
        for (int i = 0; i <= segments; ++i) {
            float a = (start + 90.0f * i / segments) * kDeg2Rad;
            p.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
        }
    }
    return p;
}

// Walks the edges once, keeping the corners on the inner side and adding a point wherever an edge
// crosses the line. The turning order is preserved.
Polygon clipHalfPlane(const Polygon& poly, Vector2 point, Vector2 normal) {
    Polygon out;
    if (poly.empty()) return out;
    auto side = [&](Vector2 p) { return (p.x - point.x) * normal.x + (p.y - point.y) * normal.y; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i];
        Vector2 b = poly[(i + 1) % poly.size()];
        float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        if ((sa >= 0) != (sb >= 0)) {
            // Distances 3 and -1 put the crossing at t = 0.75. The signs differ here, so the
            // divisor cannot be zero.
            float t = sa / (sa - sb);
            out.push_back(a + (b - a) * t);
        }
    }
    // Fewer than three points enclose no area; the result is then empty.
    if (out.size() < 3) out.clear();
    return out;
}

namespace {
// Direction of a screen angle measured clockwise from twelve o'clock (y down).
Vector2 clockDir(float degrees) {
    // With y down, 0 degrees gives (0, -1) and 90 gives (1, 0).
    float a = degrees * kDeg2Rad;
    return {std::sin(a), -std::cos(a)};
}
}  // namespace

std::vector<Polygon> fillPieces(const Polygon& shape, const Rect& r, const UiImage& image) {
    float amount = clamp01(image.fillAmount);
    if (image.fillMethod == FillMethod::none || amount >= 1) return {shape};
    if (amount <= 0) return {};
    switch (image.fillMethod) {
        case FillMethod::horizontal:
            if (image.fillFromEnd) return {clipHalfPlane(shape, {r.right() - r.width * amount, 0}, {1, 0})};
            return {clipHalfPlane(shape, {r.x + r.width * amount, 0}, {-1, 0})};
        case FillMethod::vertical:
            if (image.fillFromEnd) return {clipHalfPlane(shape, {0, r.y + r.height * amount}, {0, -1})};
            // At height 200 and amount 0.25 this keeps the lowest 50 units.
            return {clipHalfPlane(shape, {0, r.bottom() - r.height * amount}, {0, 1})};
        case FillMethod::radial: {
            // Wedges of at most 90 degrees are convex: each is the shape cut by the two lines
            // through the centre that bound it.
            std::vector<Polygon> pieces;
            Vector2 c = r.center();
            float sweep = 360.0f * amount;
            float dir = image.fillClockwise ? 1.0f : -1.0f;
            // An amount of 0.6 sweeps 216 degrees as wedges of 90, 90 and 36. The small margin
            // stops rounding from adding a sliver at the end.
            for (float done = 0; done < sweep - 1e-4f; done += 90.0f) {
                float a = image.fillStartAngle + dir * done;
                float b = image.fillStartAngle + dir * std::min(sweep, done + 90.0f);
                float lo = std::min(a, b), hi = std::max(a, b);
                // The two normals point into the wedge: for 0 to 90 degrees they are right and up,
                // which leaves the top right quarter. Sorting into lo and hi makes the same cuts
                // work for both directions.
                Polygon p = clipHalfPlane(shape, c, clockDir(lo + 90.0f));
                p = clipHalfPlane(p, c, clockDir(hi - 90.0f));
                if (!p.empty()) pieces.push_back(std::move(p));
            }
            return pieces;
        }
        case FillMethod::none:
            break;
    }
    return {shape};
}

std::vector<std::array<std::size_t, 3>> convexTriangles(std::size_t points) {
    std::vector<std::array<std::size_t, 3>> out;
    if (points < 3) return out;
    out.reserve(points - 2);
    // Fills the arc from point i to point j (j == points is point 0 again).
    auto arc = [&](auto& self, std::size_t i, std::size_t j) -> void {
        if (j - i < 2) return;
        const std::size_t m = (i + j) / 2;
        out.push_back({i, m, j % points});
        self(self, i, m);
        self(self, m, j);
    };
    // With 8 points the middle triangle is 0, 2, 5 and the three arcs add 1, 2 and 2 more, the
    // points - 2 that were reserved.
    const std::size_t b = points / 3, c = points * 2 / 3;
    out.push_back({0, b, c});
    arc(arc, 0, b);
    arc(arc, b, c);
    arc(arc, c, points);
    return out;
}

int cornerSegments(float radiusPixels) {
    // A radius of 12 pixels gives 6 segments, and from 30 pixels on it stays at 12. Zero makes
    // roundedRect return plain corners.
    return radiusPixels <= 0.5f ? 0 : std::clamp(static_cast<int>(radiusPixels / 3) + 2, 2, 12);
}

}  // namespace engine

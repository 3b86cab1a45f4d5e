// Shapes of UI images as convex polygons in canvas units (y down): rounded rectangles, cut by
// a fill amount into the pieces that are drawn, and the triangles a convex piece is drawn with.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace engine {

using Polygon = std::vector<Vector2>;

// Clockwise on screen; `segments` points per rounded corner (the radius is clamped to half the
// shorter side; 0 gives the plain four corners).
Polygon roundedRect(const Rect& r, float radius, int segments);
// The part of a convex polygon where dot(p - point, normal) >= 0.
Polygon clipHalfPlane(const Polygon& poly, Vector2 point, Vector2 normal);
// The convex pieces of `shape` (an image's outline over rectangle r) that its fill shows.
std::vector<Polygon> fillPieces(const Polygon& shape, const Rect& r, const UiImage& image);
// Corner points for a radius of this many pixels on screen: smooth but cheap.
int cornerSegments(float radiusPixels);
// The triangles of a convex polygon of `points` points, as indices in the polygon's own turning
// order: one large triangle across the middle, then each arc left over halved in turn. Most of
// the area lies in a few large triangles and the thin ones stay along the rim; a fan from one
// corner would make every triangle a sliver across the shape, and a software rasterizer pays
// for every screen block each triangle touches.
std::vector<std::array<std::size_t, 3>> convexTriangles(std::size_t points);

}  // namespace engine

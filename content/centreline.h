// The smooth closed centreline of a track: a centripetal Catmull-Rom curve through the control
// points, resampled at an even spacing, with level (banking-free) road frames.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace rovanta {

struct CentrelinePoint {
    engine::Vector3 position;  // world
    engine::Vector3 forward;   // unit tangent in driving order, follows the slope
    engine::Vector3 right;     // unit, level
    engine::Vector3 up;        // unit, normal of the road surface
    float distance = 0;        // m from the start along the curve
    float curvature = 0;       // 1/m in the ground plane, positive while turning right
};

struct Centreline {
    std::vector<CentrelinePoint> points;  // closed: the last joins the first
    float length = 0;                     // m
    float spacing = 0;                    // m between points

    // Interpolated point at any distance (wrapped into one lap).
    CentrelinePoint at(float distance) const;
    // Index of the nearest point in the ground plane.
    std::size_t nearest(engine::Vector3 p) const;
    // Signed level offset of p from the centreline (right positive) and its distance along it.
    void project(engine::Vector3 p, float& along, float& across) const;

    // The points bucketed in square cells of the ground plane, so that nearest() looks at the
    // cells around p instead of every point (building a track asks it for every patch of land).
    // buildCentreline fills it; without it nearest() tries every point.
    struct Cells {
        float size = 0;
        float x0 = 0, z0 = 0;  // corner of cell (0, 0)
        int nx = 0, nz = 0;
        std::vector<std::vector<std::size_t>> points;  // by z * nx + x
    } cells;
    void indexPoints(float cellSize = 50);
};

// Closed curve through `controls` (world positions), sampled every `spacing` metres (the
// spacing is adjusted so that the lap divides evenly). Needs at least 4 control points.
Centreline buildCentreline(const std::vector<engine::Vector3>& controls, float spacing);

// Lowest planar distance between two parts of the curve that are more than `arcGap` metres
// apart along it; a lap whose clearance is below the road width overlaps itself.
float selfClearance(const Centreline& line, float arcGap);
// Radius (m) of the tightest corner, from curvature averaged over `window` metres.
float tightestRadius(const Centreline& line, float window);

// Curvature averaged over +-halfWindow metres (a box filter on the closed curve).
std::vector<float> smoothedCurvature(const Centreline& line, float halfWindow);

}  // namespace rovanta

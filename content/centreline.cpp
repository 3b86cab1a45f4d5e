/*
 * Turns a closed loop of control points into evenly spaced samples and answers questions about
 * places along it. buildCentreline lays a dense curve through the controls, resamples it by arc
 * length, then derives each sample's axes, distance and curvature, and last sorts the samples into
 * a grid of cells in the x-z plane. Lookups by distance interpolate between samples, while project
 * starts from the grid's nearest sample and refines on the segments beside it. The measures at the
 * end read the finished samples. Indices wrap round the loop, so the last sample is followed by
 * the first.
 */
#include "content/centreline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rovanta {

using engine::Vector3;

namespace {

// Brings i into the range 0 to n for negative values too: -3 with n 10 gives 7. A tiny negative i
// can round to n itself, so a caller that uses the result as an index must still take it modulo
// the count.
float wrapIndex(float i, float n) { return i - std::floor(i / n) * n; }

// One centripetal (alpha 0.5) Catmull-Rom segment between p1 and p2 (Barry-Goldman form).
Vector3 catmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    // The square root of the chord gives the centripetal knot spacing. The floor of 1e-3 keeps the
    // knots apart when two controls coincide, as mix divides by their difference.
    auto knot = [](Vector3 a, Vector3 b) { return std::max(std::sqrt((b - a).length()), 1e-3f); };
    const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    // u from 0 to 1 covers only the span from p1 to p2; at u = 0 the blends collapse to p1, so
    // neighbouring segments join without a gap.
    const float t = t1 + (t2 - t1) * u;
    auto mix = [](Vector3 a, Vector3 b, float ta, float tb, float tt) {
        return a * ((tb - tt) / (tb - ta)) + b * ((tt - ta) / (tb - ta));
    };
    Vector3 a1 = mix(p0, p1, t0, t1, t), a2 = mix(p1, p2, t1, t2, t), a3 = mix(p2, p3, t2, t3, t);
    Vector3 b1 = mix(a1, a2, t0, t2, t), b2 = mix(a2, a3, t1, t3, t);
    return mix(b1, b2, t1, t2, t);
}

float heading(Vector3 f) { return std::atan2(f.x, f.z); }

// Needs the positions and c.spacing to be set already. Each direction is the chord between the two
// neighbours, so it is centred on its sample, and right comes out level because it is
// perpendicular to world up.
void fillFrames(Centreline& c) {
    const std::size_t n = c.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto& p = c.points[i];
        Vector3 next = c.points[(i + 1) % n].position, prev = c.points[(i + n - 1) % n].position;
        p.forward = (next - prev).normalized();
        p.right = engine::cross(Vector3::up(), p.forward).normalized();
        p.up = engine::cross(p.forward, p.right).normalized();
        p.distance = c.spacing * static_cast<float>(i);
    }
    // A second pass, since curvature reads the forward of the next sample, which the first pass
    // has not yet filled in.
    for (std::size_t i = 0; i < n; ++i) {
        float a = heading(c.points[(i + n - 1) % n].forward), b = heading(c.points[(i + 1) % n].forward);
        float d = b - a;
        while (d > engine::kPi) d -= 2 * engine::kPi;
        while (d < -engine::kPi) d += 2 * engine::kPi;
        // Heading change over two steps, in radians per metre; positive bends towards +x when
        // facing +z. On a 50 m radius with 2 m spacing the heading turns 0.08 over 4 m, giving
        // 0.02, or 1/50.
        c.points[i].curvature = d / (2 * c.spacing);
    }
}

}  // namespace

// With fewer than four controls or a spacing that isn't positive, the result has no points. The
// spacing asked for is only a target: c.spacing holds the one used.
Centreline buildCentreline(const std::vector<Vector3>& controls, float spacing) {
    Centreline c;
    const std::size_t m = controls.size();
    if (m < 4 || spacing <= 0) return c;

    // Dense polyline first, then even resampling by arc length.
    constexpr int kSub = 64;
    std::vector<Vector3> dense;
    dense.reserve(m * kSub + 1);
    for (std::size_t i = 0; i < m; ++i) {
        Vector3 p0 = controls[(i + m - 1) % m], p1 = controls[i], p2 = controls[(i + 1) % m],
                p3 = controls[(i + 2) % m];
        for (int k = 0; k < kSub; ++k) dense.push_back(catmullRom(p0, p1, p2, p3, static_cast<float>(k) / kSub));
    }
    // Repeating the first point closes the loop, so acc.back() includes the stretch back to the
    // start.
    dense.push_back(dense.front());
    std::vector<float> acc(dense.size(), 0);
    for (std::size_t i = 1; i < dense.size(); ++i) acc[i] = acc[i - 1] + engine::distance(dense[i], dense[i - 1]);
    const float total = acc.back();
    // A whole number of steps must fit the loop, or the closing step would differ from the rest. A
    // 1003 m loop at 2 m gives 502 samples about 1.998 m apart.
    const std::size_t n = std::max<std::size_t>(8, static_cast<std::size_t>(std::lround(total / spacing)));
    c.spacing = total / static_cast<float>(n);
    c.length = total;
    c.points.resize(n);
    // j carries over between samples because s only grows, so the dense line is walked once.
    std::size_t j = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float s = c.spacing * static_cast<float>(i);
        while (j + 2 < acc.size() && acc[j + 1] < s) ++j;
        const float seg = acc[j + 1] - acc[j];
        const float u = seg > 0 ? (s - acc[j]) / seg : 0;
        c.points[i].position = dense[j] + (dense[j + 1] - dense[j]) * u;
    }
    fillFrames(c);
    c.indexPoints();
    return c;
}

CentrelinePoint Centreline::at(float d) const {
    if (points.empty()) return {};
    const float n = static_cast<float>(points.size());
    // Any d is accepted, negative or several laps long. This relies on length being spacing times
    // the number of points.
    const float fi = wrapIndex(d / spacing, n);
    const std::size_t i = static_cast<std::size_t>(fi) % points.size();
    const std::size_t k = (i + 1) % points.size();
    const float u = fi - std::floor(fi);
    CentrelinePoint p = points[i];
    const CentrelinePoint& q = points[k];
    p.position = p.position + (q.position - p.position) * u;
    // A blend of two unit vectors is shorter than one, hence the normalising.
    p.forward = (p.forward + (q.forward - p.forward) * u).normalized();
    p.right = (p.right + (q.right - p.right) * u).normalized();
    p.up = (p.up + (q.up - p.up) * u).normalized();
    p.curvature = p.curvature + (q.curvature - p.curvature) * u;
    p.distance = wrapIndex(d, length);
    return p;
}

// The cells store indices into points, so this must run again whenever points are moved, added or
// removed. A cellSize of zero or less leaves the grid empty, and nearest then scans the whole
// list.
void Centreline::indexPoints(float cellSize) {
    cells = {};
    if (points.empty() || cellSize <= 0) return;
    float x1 = points.front().position.x, z1 = points.front().position.z;
    cells.x0 = x1;
    cells.z0 = z1;
    for (const auto& q : points) {
        cells.x0 = std::min(cells.x0, q.position.x);
        cells.z0 = std::min(cells.z0, q.position.z);
        x1 = std::max(x1, q.position.x);
        z1 = std::max(z1, q.position.z);
    }
    cells.size = cellSize;
    // The extra cell holds the points on the far edge: a 95 m extent with 20 m cells gives 4 + 1 =
    // 5 columns.
    cells.nx = static_cast<int>((x1 - cells.x0) / cellSize) + 1;
    cells.nz = static_cast<int>((z1 - cells.z0) / cellSize) + 1;
    cells.points.assign(static_cast<std::size_t>(cells.nx) * static_cast<std::size_t>(cells.nz), {});
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int x = std::min(cells.nx - 1, static_cast<int>((points[i].position.x - cells.x0) / cellSize));
        const int z = std::min(cells.nz - 1, static_cast<int>((points[i].position.z - cells.z0) / cellSize));
        cells.points[static_cast<std::size_t>(z * cells.nx + x)].push_back(i);
    }
}

namespace {

std::size_t nearestOfAll(const std::vector<CentrelinePoint>& points, Vector3 p) {
    std::size_t best = 0;
    float bestD = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float dx = points[i].position.x - p.x, dz = points[i].position.z - p.z;
        const float d = dx * dx + dz * dz;
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

// Compares in x and z only, ignoring height. With no points it still returns 0, so callers must
// check for that before indexing.
std::size_t Centreline::nearest(Vector3 p) const {
    if (cells.points.empty()) return nearestOfAll(points, p);
    // Rings of cells around p's cell, outwards; a point beyond ring r lies outside the square of
    // cells seen so far, so the search ends once the best so far is nearer than that square's
    // nearest edge (p on the road mostly finds its point in its own cell).
    const int cx = static_cast<int>(std::floor((p.x - cells.x0) / cells.size));
    const int cz = static_cast<int>(std::floor((p.z - cells.z0) / cells.size));
    // Enough rings to cover the whole grid even when p lies outside it: with cx = -3 and nx = 5
    // this is at least 9, and column 4 is reached at ring 7.
    const int last = std::max({std::abs(cx), std::abs(cz), std::abs(cells.nx - cx), std::abs(cells.nz - cz)}) + 1;
    std::size_t best = 0;
    float bestD = std::numeric_limits<float>::max();
    auto visit = [&](int x, int z) {
        if (x < 0 || z < 0 || x >= cells.nx || z >= cells.nz) return;
        for (std::size_t i : cells.points[static_cast<std::size_t>(z * cells.nx + x)]) {
            const float dx = points[i].position.x - p.x, dz = points[i].position.z - p.z;
            const float d = dx * dx + dz * dz;
            // Cells are not visited in index order, so equal distances are settled towards the
            // lower index, as nearestOfAll does.
            if (d < bestD || (d == bestD && i < best)) {
                bestD = d;
                best = i;
            }
        }
    };
    for (int r = 0; r <= last; ++r) {
        for (int x = cx - r; x <= cx + r; ++x) {
            visit(x, cz - r);
            if (r > 0) visit(x, cz + r);
        }
        // The rows above took the corners, so the sides leave them out; at r = 0 this loop doesn't
        // run.
        for (int z = cz - r + 1; z <= cz + r - 1; ++z) {
            visit(cx - r, z);
            visit(cx + r, z);
        }
        const float px = p.x - cells.x0, pz = p.z - cells.z0, size = cells.size;
        // Distance from p to the closest side of the square searched so far. With 20 m cells and p
        // 5 m from its cell's nearest side, ring 0 vouches for 5 m and ring 1 for 25 m.
        const float edge =
            std::min({px - static_cast<float>(cx - r) * size, static_cast<float>(cx + r + 1) * size - px,
                      pz - static_cast<float>(cz - r) * size, static_cast<float>(cz + r + 1) * size - pz});
        const float reach = std::max(static_cast<float>(r) * size, edge);
        if (bestD <= reach * reach) break;
    }
    return best;
}

// along falls between 0 and the loop's length; across is signed, positive on the side right points
// to. Both are 0 when there are no points.
void Centreline::project(Vector3 p, float& along, float& across) const {
    along = across = 0;
    if (points.empty()) return;
    // Refine on the two segments beside the nearest point.
    const std::size_t n = points.size(), i = nearest(p);
    float bestD = std::numeric_limits<float>::max();
    for (std::size_t a : {(i + n - 1) % n, i}) {
        const Vector3 s0 = points[a].position, s1 = points[(a + 1) % n].position;
        const float ex = s1.x - s0.x, ez = s1.z - s0.z, len2 = ex * ex + ez * ez;
        float u = len2 > 0 ? ((p.x - s0.x) * ex + (p.z - s0.z) * ez) / len2 : 0;
        // Clamping keeps the foot point on the segment, so the two candidates are compared by
        // their true distance.
        u = engine::clamp01(u);
        const float cx = s0.x + ex * u, cz = s0.z + ez * u;
        const float d = (p.x - cx) * (p.x - cx) + (p.z - cz) * (p.z - cz);
        if (d < bestD) {
            bestD = d;
            // The wrap matters on the closing segment, whose end lies at the full length and so
            // becomes 0.
            along = wrapIndex(points[a].distance + spacing * u, length);
            const Vector3 r = points[a].right;
            across = (p.x - cx) * r.x + (p.z - cz) * r.z;
        }
    }
}

// Smallest horizontal gap between two samples more than arcGap apart along the loop; the largest
// float if no pair qualifies. It tests each pair, so the cost grows with the square of the sample
// count.
float selfClearance(const Centreline& c, float arcGap) {
    const std::size_t n = c.points.size();
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // The shorter way round counts: on a 1000 m loop, samples 990 m apart are really 10 m
            // apart across the start.
            const float arc =
                std::min(c.spacing * static_cast<float>(j - i), c.length - c.spacing * static_cast<float>(j - i));
            if (arc <= arcGap) continue;
            const Vector3 a = c.points[i].position, b = c.points[j].position;
            best = std::min(best, std::hypot(a.x - b.x, a.z - b.z));
        }
    }
    return best;
}

// Averages signed curvature over 2h + 1 samples, so opposite bends within one window cancel out. A
// halfWindow of 10 m at 2 m spacing gives h = 5 and 11 samples.
std::vector<float> smoothedCurvature(const Centreline& c, float halfWindow) {
    const std::size_t n = c.points.size();
    const int h = std::max(0, static_cast<int>(std::lround(halfWindow / c.spacing)));
    std::vector<float> out(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        float sum = 0;
        for (int k = -h; k <= h; ++k)
            sum += c.points[(i + n + static_cast<std::size_t>(k + static_cast<int>(n))) % n].curvature;
        out[i] = sum / static_cast<float>(2 * h + 1);
    }
    return out;
}

// window is the full width, halved for smoothedCurvature. The sharpest bend either way sets the
// radius, 0.02 giving 50 m, and a loop with no curvature returns the largest float.
float tightestRadius(const Centreline& c, float window) {
    float k = 0;
    for (float v : smoothedCurvature(c, window * 0.5f)) k = std::max(k, std::fabs(v));
    return k > 0 ? 1 / k : std::numeric_limits<float>::max();
}

}  // namespace rovanta

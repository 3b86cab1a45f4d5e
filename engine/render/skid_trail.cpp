/*
 * Builds a ribbon of skid marks as a queue of points, oldest first, in which each point says
 * whether a segment links it to the one before. Laying a point trims the queue from the front, as
 * expiry by age does, and opacity is worked out on request from a point's age.
 */
#include "engine/render/skid_trail.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

void SkidTrail::addPoint(Vector3 position, Vector3 normal, float width, float intensity) {
    if (!enabled()) return;
    double now = engine().time().time;
    Vector3 n = normal.normalized();
    if (n.sqrLength() == 0) n = Vector3::up();
    Point p{position, n, Vector3::right(), width, clamp01(intensity), now, false};
    if (!broken_ && !points_.empty()) {
        Point& last = points_.back();
        Vector3 along = position - last.position;
        // A point dropped here leaves the last one in place, so slow movement adds up until it
        // spans minSpacing.
        if (along.length() < minSpacing) return;
        Vector3 side = cross(n, along).normalized();
        if (side.sqrLength() == 0) side = last.side;
        p.side = side;
        p.joined = true;
        // The first point of a ribbon learns its direction from the second.
        if (!last.joined) last.side = side;
    }
    points_.push_back(p);
    broken_ = false;
    while (static_cast<int>(points_.size()) > std::max(2, maxPoints)) points_.pop_front();
    if (!points_.empty()) points_.front().joined = false;
}

float SkidTrail::alphaAt(const Point& p, double now) const {
    float age = static_cast<float>(now - p.time);
    // With fadeTime 30, a mark aged 15 gives 15 / 10, clamped to 1; aged 25 it gives 5 / 10, half
    // its darkness.
    float fade = fadeTime > 0 ? clamp01((fadeTime - age) / (fadeTime / 3)) : 1;
    return p.intensity * fade * color.a;
}

void SkidTrail::expire(double now) {
    while (!points_.empty() && now - points_.front().time >= fadeTime) points_.pop_front();
    // The new front has lost its predecessor, so it must not claim a segment back to it.
    if (!points_.empty()) points_.front().joined = false;
}

void SkidTrail::onCreate() {
    if (auto* r = engine().system<Renderer>()) r->registry().add(this);
}

void SkidTrail::onDisable() { breakTrail(); }

void SkidTrail::onDestroy() {
    if (auto* r = engine().system<Renderer>()) r->registry().remove(this);
}

}  // namespace engine

// Skid marks: a dark ribbon laid on the ground point by point, each segment fading out after a
// while. Switching the component off breaks the ribbon and ignores new points; the marks
// already laid stay visible while the object is active.
#pragma once

#include <deque>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class SkidTrail : public Component {
public:
    struct Point {
        Vector3 position;
        Vector3 normal;
        Vector3 side;         // across the ribbon, unit
        float width = 0.2f;   // metres
        float intensity = 1;  // 0..1, the mark's darkness
        double time = 0;      // game seconds when laid
        bool joined = false;  // joined to the point before it
    };

    Color color{0.06f, 0.06f, 0.06f, 0.6f};
    float fadeTime = 30;       // seconds a mark stays; the last third fades out
    float minSpacing = 0.15f;  // metres between points; closer points are dropped
    int maxPoints = 2000;      // oldest points go first

    void addPoint(Vector3 position, Vector3 normal, float width, float intensity);
    // The next point starts a new ribbon.
    void breakTrail() { broken_ = true; }
    void clear() {
        points_.clear();
        broken_ = true;
    }
    const std::deque<Point>& points() const { return points_; }
    // Opacity of a point at game time `now`, 0..1 (intensity and fading).
    float alphaAt(const Point& p, double now) const;
    // Drops points older than fadeTime.
    void expire(double now);

    void onCreate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::deque<Point> points_;
    bool broken_ = true;
};

}  // namespace engine

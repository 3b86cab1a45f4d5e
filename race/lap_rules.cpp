#include "race/lap_rules.h"

#include <algorithm>
#include <cmath>

namespace rovanta {

using engine::Vector3;

LineCrossing lineCrossing(Vector3 from, Vector3 to, Vector3 halfSize) {
    const Vector3 step = to - from;
    const bool forwards = from.z < 0 && to.z >= 0;
    const bool backwards = from.z >= 0 && to.z < 0;
    if (!forwards && !backwards) return LineCrossing::none;
    // Where the step meets the plane, however far it jumped past it: a fast bike that steps
    // over the line between two physics steps crosses it all the same.
    const float t = -from.z / step.z;
    const Vector3 at = from + step * t;
    if (std::fabs(at.x) > halfSize.x || std::fabs(at.y) > halfSize.y) return LineCrossing::none;
    return forwards ? LineCrossing::forwards : LineCrossing::backwards;
}

int checkpointsInOrder(int reached, int checkpoint) {
    return checkpoint > reached && checkpoint <= reached + 2 ? checkpoint : reached;
}

bool countsLap(int laps, int reached, int checkpointCount) {
    if (laps == 0 || checkpointCount == 0) return true;
    return reached >= std::max(checkpointCount - 2, 0);
}

WrongWay wrongWayStep(WrongWay w, float offRoute, float dt) {
    w.against = offRoute > kAgainstAngle ? w.against + dt : 0;
    if (w.against >= kWrongWayAfter) w.shown = true;
    if (offRoute < 90) w.shown = false;
    return w;
}

}  // namespace rovanta

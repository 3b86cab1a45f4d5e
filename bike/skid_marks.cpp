/*
 * Turns tyre slip into points of a skid trail, one per physics step while the wheel slides on the
 * ground. Losing contact, gripping again or being disabled breaks the trail, so separate slides
 * are not joined by a ribbon.
 */
#include "bike/skid_marks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/skid_trail.h"

namespace rovanta {

void SkidMarks::onPhysicsStep() {
    auto* trail = object().getComponent<engine::SkidTrail>();
    auto* wheel = object().getComponent<engine::WheelCollider>();
    if (!trail || !wheel) return;
    engine::WheelHit hit;
    if (!wheel->getGroundHit(hit)) {
        trail->breakTrail();
        return;
    }
    // The larger of the two slips decides, so a locked wheel and a sideways drift both mark.
    float slide = std::max(std::abs(hit.forwardSlip), std::abs(hit.sidewaysSlip));
    // With the default limits a slide of 0.675 gives 0.325 / 0.65 = 0.5.
    float intensity = (slide - minSlip) / (fullSlip - minSlip);
    if (intensity <= 0) {
        trail->breakTrail();
        return;
    }
    // Lifted a little so the ribbon does not fight the road surface.
    trail->addPoint(hit.point + hit.normal * 0.02f, hit.normal, width, std::min(intensity, 1.0f));
}

void SkidMarks::onDisable() {
    if (auto* trail = object().getComponent<engine::SkidTrail>()) trail->breakTrail();
}

}  // namespace rovanta

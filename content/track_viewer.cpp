/*
 * Moves its object smoothly round a closed loop of waypoints. onStart has cache turn the route's
 * children into points and running distances, once, so waypoints moved later are not followed;
 * onFrame then advances travelled_ and asks pointAt for the spot and the view target. With fewer
 * than two waypoints the object stays where it is.
 */
#include "content/track_viewer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace rovanta {

using engine::Vector3;

void TrackViewer::cache() {
    points_.clear();
    distances_.assign(1, 0);
    length_ = 0;
    engine::SceneObject* r = route.get();
    if (!r) return;
    for (auto* c : r->children()) points_.push_back(c->position());
    if (points_.size() < 2) {
        points_.clear();
        return;
    }
    // The last pass joins the final point back to the first, hence one more distance than points.
    for (std::size_t i = 0; i < points_.size(); ++i) {
        length_ += engine::distance(points_[i], points_[(i + 1) % points_.size()]);
        distances_.push_back(length_);
    }
}

Vector3 TrackViewer::pointAt(float d) const {
    if (points_.empty() || length_ <= 0) return object().position();
    // floor wraps negative distances too: on a 100 m lap, -6 becomes 94.
    d -= std::floor(d / length_) * length_;
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    // The clamp keeps i + 1 inside distances_ when rounding leaves d equal to length_.
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(it - distances_.begin()), points_.size()) - 1;
    const float seg = distances_[i + 1] - distances_[i];
    const float u = seg > 0 ? (d - distances_[i]) / seg : 0;
    return engine::lerp(points_[i], points_[(i + 1) % points_.size()], u);
}

void TrackViewer::onStart() {
    cache();
    travelled_ = 0;
    onFrame();
}

void TrackViewer::onFrame() {
    if (points_.empty()) return;
    travelled_ += speed * engine().time().realDeltaTime;
    // Average a few points around the spot so the camera does not twitch at each waypoint.
    Vector3 here, ahead;
    for (int k = -2; k <= 2; ++k) {
        here += pointAt(travelled_ + static_cast<float>(k) * 3);
        ahead += pointAt(travelled_ + lookAhead + static_cast<float>(k) * 3);
    }
    here = here / 5;
    ahead = ahead / 5;
    object().setPosition(here + Vector3{0, height, 0});
    object().lookAt(ahead + Vector3{0, 1, 0});
}

}  // namespace rovanta

/*
 * Drops numbered waypoints behind a moving rider and writes them out as text. layRoute sets up the
 * dropper and its parent object, whose children laidRouteText later reads in order.
 */
#include "route/place_way_points.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace rovanta {

void PlaceWayPoints::onFrame() {
    const engine::Vector3 here = object().position();
    // The last drop starts at the origin, so the first waypoint waits until the rider is more than
    // the spacing away from there.
    if (engine::distance(here, pre_pos) <= distance_ || !wp_) return;
    engine::SceneObject& drop = engine::instantiate(scene(), obj_, here, object().rotation(), wp_.get());
    drop.setName(fmt::format("{:04d}", number_));
    ++number_;
    pre_pos = here;
}

PlaceWayPoints& layRoute(engine::SceneObject& rider) {
    auto& layer = rider.addComponent<PlaceWayPoints>();
    layer.wp_ = &rider.scene().create("laidRoute");
    // The builder adds nothing: a waypoint is just a named, placed object.
    layer.obj_ = {"waypoint", [](engine::SceneObject&) {}};
    layer.distance_ = 8;
    return layer;
}

std::string laidRouteText(const engine::SceneObject& route) {
    std::string out;
    for (const engine::SceneObject* w : route.children()) {
        const engine::Vector3 p = w->position();
        out += fmt::format("{} {:.2f} {:.2f} {:.2f}\n", w->name(), p.x, p.y, p.z);
    }
    return out;
}

}  // namespace rovanta

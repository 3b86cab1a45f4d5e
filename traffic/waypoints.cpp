/*
 * Reads a route's child objects into checked references, hands them back as positions or by index,
 * and spins a vehicle's wheels where something draws them. A waypoint that is gone keeps its slot,
 * so one index means the same waypoint in the references, in the positions and in waypointAt.
 */
#include "traffic/waypoints.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"

namespace rovanta {

Waypoints cacheWaypoints(const engine::SceneObject* route) {
    Waypoints out;
    if (!route) return out;
    out.reserve(route->childCount());
    for (const engine::SceneObject* w : route->children()) out.push_back(w->ref());
    return out;
}

std::vector<engine::Vector3> waypointPositions(const Waypoints& waypoints) {
    std::vector<engine::Vector3> out;
    out.reserve(waypoints.size());
    for (const engine::ObjectRef& w : waypoints) out.push_back(w ? w->position() : engine::Vector3{});
    return out;
}

engine::SceneObject* waypointAt(const Waypoints& waypoints, int index) {
    if (index < 0 || index >= static_cast<int>(waypoints.size())) return nullptr;
    return waypoints[static_cast<std::size_t>(index)].get();
}

void spinWheels(const std::vector<engine::ObjectRef>& wheels, bool aboutX, float degrees) {
    // The first wheel also leads to the scene and the engine below, so when that one is gone the
    // others stay still too.
    if (wheels.empty() || !wheels.front()) return;
    // The wheels are only drawn: where nothing is drawn they are left as they stand.
    const auto* renderer = wheels.front()->scene().engine().system<engine::Renderer>();
    if (!renderer || !renderer->drawsPixels()) return;
    const engine::Vector3 turn = aboutX ? engine::Vector3{-degrees, 0, 0} : engine::Vector3{0, 0, -degrees};
    for (const engine::ObjectRef& w : wheels) {
        if (auto* wheel = w.get()) wheel->rotate(turn);
    }
}

}  // namespace rovanta

// Traffic vehicles as prefabs. Each clone is laid out the way the traffic components and the
// player's contact rules expect:
//
//   <name>            Rigidbody (kinematic), BoxCollider trigger tagged "janta" (the zone)
//     body            tagged "traffic", solid BoxCollider, the painted mesh
//       wheel0..N     wheel objects to spin (cars about their local z, the others about x)
//
// The root's parent is the traffic group ("janayWaliTraffic", "aanayWaliTraffic"). The names
// say the kind: "car...", "van...", "lolvo..." (bus), "cementTruck...", "doserTruck...".
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace rovanta {

enum class TrafficKind { car, van, lolvo, cementTruck, doserTruck };

// The vehicle's outer size (width, height, length) in metres.
engine::Vector3 trafficSize(TrafficKind kind);
engine::Prefab trafficPrefab(TrafficKind kind, std::string name, engine::Color paint);

}  // namespace rovanta

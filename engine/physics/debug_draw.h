// What the physics world can draw for debugging (the renderer supplies the lines).
#pragma once

#include "engine/core/math.h"

namespace engine {

class PhysicsDebugDraw {
public:
    virtual ~PhysicsDebugDraw() = default;
    virtual void line(Vector3 from, Vector3 to, Color color) = 0;
};

namespace debugdraw {
constexpr unsigned colliders = 1u << 0;  // wireframe outlines (meshes included: slow)
constexpr unsigned wheels = 1u << 1;     // suspension rays and ground contacts
constexpr unsigned contacts = 1u << 2;   // contact points with their normals
constexpr unsigned all = colliders | wheels | contacts;
}  // namespace debugdraw

}  // namespace engine

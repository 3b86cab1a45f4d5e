// Prefabs: a template is a builder that makes a fresh hierarchy with its scene values. Cloning
// a template builds a new hierarchy; it never copies live state.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Scene;
class SceneObject;

struct Prefab {
    std::string name;
    // Fills in the root (already named, inactive while building): children, components, values.
    std::function<void(SceneObject& root)> build;
    bool active = true;  // whether the clone starts active
};

// Builds a clone under parent (nullptr = scene root) at the pose the builder gave it.
SceneObject& instantiate(Scene& scene, const Prefab& prefab, SceneObject* parent = nullptr);
// Builds a clone at a world position and rotation.
SceneObject& instantiate(Scene& scene, const Prefab& prefab, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);

}  // namespace engine

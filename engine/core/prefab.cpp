#include "engine/core/prefab.h"

#include "engine/core/scene.h"

namespace engine {

SceneObject& instantiate(Scene& scene, const Prefab& prefab, SceneObject* parent) {
    SceneObject& root = scene.create(prefab.name, parent);
    // Built while inactive, so every component is created only once the whole hierarchy and
    // its scene values are in place.
    root.setActive(false);
    if (prefab.build) prefab.build(root);
    root.setActive(prefab.active);
    return root;
}

SceneObject& instantiate(Scene& scene, const Prefab& prefab, Vector3 position, Quaternion rotation,
                         SceneObject* parent) {
    SceneObject& root = scene.create(prefab.name, parent);
    root.setActive(false);
    if (prefab.build) prefab.build(root);
    root.setPositionAndRotation(position, rotation);
    root.setActive(prefab.active);
    return root;
}

}  // namespace engine

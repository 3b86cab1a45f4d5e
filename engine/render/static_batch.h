// Static batching: the MeshRenderers below a root (a track, a town) that share a material are
// merged into one mesh each, so the whole lot costs one draw call per material.
#pragma once

namespace engine {

class SceneObject;

struct StaticBatch {
    // Merges every enabled MeshRenderer under root (root included) by material and shadow
    // setting into new children of root named "StaticBatch", and switches the originals off and
    // lets go of their meshes (their objects stay, with their colliders); a renderer whose mesh a
    // drawing backend has already taken (and freed the CPU copy of) stays as it is. cellSize > 0 also splits the merged
    // meshes into square cells of that many metres on the ground, so that distant parts are culled. A renderer's far
    // mesh (level of detail) goes into the far mesh of its batch, which the others of that batch join as they are.
    // Returns the number of batches made.
    static int combine(SceneObject& root, float cellSize = 0);
};

}  // namespace engine

#include "engine/render/static_batch.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/scene.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

int StaticBatch::combine(SceneObject& root, float cellSize) {
    using Key = std::tuple<Material*, bool, long, long>;
    std::map<Key, std::pair<std::shared_ptr<Material>, MeshData>> merged;
    Matrix4 toRoot = root.worldToLocal();
    auto renderers = root.getComponentsInChildren<MeshRenderer>();
    for (MeshRenderer* r : renderers) {
        if (!r->enabled() || !r->mesh || !r->material) continue;
        MeshData part = r->mesh->data();
        completeMesh(part);
        Matrix4 m = toRoot * r->object().localToWorld();
        // Normals go through the inverse transpose so that squashed boxes stay lit right.
        Matrix4 inv = m.inverse();
        for (auto& p : part.positions) p = m.transformPoint(p);
        for (auto& n : part.normals) {
            n = Vector3{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                        inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                        inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z}
                    .normalized();
        }
        // A mirroring transform turns the triangles inside out; turn them back.
        Vector3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)}, c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
        if (dot(cross(c0, c1), c2) < 0) {
            for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) std::swap(part.indices[t + 1], part.indices[t + 2]);
        }
        long cx = 0, cz = 0;
        if (cellSize > 0) {
            Vector3 centre = root.transformPoint(m.transformPoint(r->mesh->bounds().center()));
            cx = static_cast<long>(std::floor(centre.x / cellSize));
            cz = static_cast<long>(std::floor(centre.z / cellSize));
        }
        auto& slot = merged[Key{r->material.get(), r->castShadow, cx, cz}];
        slot.first = r->material;
        appendMesh(slot.second, part);
        r->setEnabled(false);
    }
    int made = 0;
    for (auto& [key, entry] : merged) {
        SceneObject& o = root.scene().create("StaticBatch", &root);
        o.setLocalPosition(Vector3::zero());
        o.setLocalRotation(Quaternion::identity());
        o.setLocalScale(Vector3::one());
        o.addComponent<MeshRenderer>(Mesh::make(std::move(entry.second), "StaticBatch " + entry.first->name), entry.first,
                                     std::get<1>(key));
        ++made;
    }
    return made;
}

}  // namespace engine

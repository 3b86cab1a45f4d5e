#include "engine/render/static_batch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

using Cell = std::pair<long, long>;

Cell cellOf(Vector3 world, float cellSize) {
    return {static_cast<long>(std::floor(world.x / cellSize)), static_cast<long>(std::floor(world.z / cellSize))};
}

bool shownBelow(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* at = &o; at && at != &root; at = at->parent()) {
        if (!at->activeSelf()) return false;
    }
    return true;
}

// Whether the part (in root space; rootToWorld places it) is wider than a cell on the ground.
// Smaller parts stay whole in the cell of their centre, even where they straddle a border.
bool spansCells(const MeshData& part, const Matrix4& rootToWorld, float cellSize) {
    if (part.positions.empty()) return false;
    Vector3 lo = rootToWorld.transformPoint(part.positions.front()), hi = lo;
    for (const Vector3& p : part.positions) {
        const Vector3 w = rootToWorld.transformPoint(p);
        lo = {std::min(lo.x, w.x), 0, std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), 0, std::max(hi.z, w.z)};
    }
    return hi.x - lo.x > cellSize || hi.z - lo.z > cellSize;
}

// The triangles of a part by the cell their centre falls in, each piece with only the vertices
// it uses.
std::map<Cell, MeshData> splitIntoCells(const MeshData& part, const Matrix4& rootToWorld, float cellSize) {
    std::map<Cell, std::vector<std::size_t>> triangles;
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        const Vector3 centre = (part.positions[part.indices[t]] + part.positions[part.indices[t + 1]] +
                                part.positions[part.indices[t + 2]]) /
                               3;
        triangles[cellOf(rootToWorld.transformPoint(centre), cellSize)].push_back(t);
    }
    constexpr std::uint32_t kUnused = ~std::uint32_t{0};
    std::vector<std::uint32_t> remap(part.positions.size(), kUnused);
    std::map<Cell, MeshData> pieces;
    for (auto& [cell, list] : triangles) {
        MeshData& piece = pieces[cell];
        std::vector<std::uint32_t> used;
        for (std::size_t t : list) {
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint32_t v = part.indices[t + k];
                if (remap[v] == kUnused) {
                    remap[v] = static_cast<std::uint32_t>(piece.positions.size());
                    used.push_back(v);
                    piece.positions.push_back(part.positions[v]);
                    if (!part.normals.empty()) piece.normals.push_back(part.normals[v]);
                    if (!part.uvs.empty()) piece.uvs.push_back(part.uvs[v]);
                    if (!part.colors.empty()) piece.colors.push_back(part.colors[v]);
                }
                piece.indices.push_back(remap[v]);
            }
        }
        for (std::uint32_t v : used) remap[v] = kUnused;
    }
    return pieces;
}

// A renderer's mesh in root space, ready to merge.
MeshData inRootSpace(const Mesh& mesh, const Matrix4& m) {
    MeshData part = mesh.data();
    completeMesh(part);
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
    Vector3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
        c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    if (dot(cross(c0, c1), c2) < 0) {
        for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3)
            std::swap(part.indices[t + 1], part.indices[t + 2]);
    }
    return part;
}

// What goes into one batch: the near geometry of the renderers that have a far version and of
// those that have none, and the far versions.
struct Slot {
    std::shared_ptr<Material> material;
    MeshData nearWithFar, nearOnly, far;
    float farDistance = 0;
    bool hasFar = false;
};

std::shared_ptr<Mesh> drawnMesh(MeshData data, const Material& material) {
    if (!material.texture) data.uvs.clear();  // nothing reads them
    data.positions.shrink_to_fit();
    data.normals.shrink_to_fit();
    data.uvs.shrink_to_fit();
    data.colors.shrink_to_fit();
    data.indices.shrink_to_fit();
    return Mesh::make(std::move(data), "StaticBatch " + material.name);
}

}  // namespace

int StaticBatch::combine(SceneObject& root, float cellSize) {
    using Key = std::tuple<Material*, bool, long, long>;
    std::map<Key, Slot> merged;
    Matrix4 toRoot = root.worldToLocal();
    const Matrix4 rootToWorld = root.localToWorld();  // once: the scene's own walks up the parents each time
    // A root built hidden (a track before it is shown) is batched all the same: its batches
    // stay hidden with it. What is switched off below the root stays out.
    auto renderers = root.getComponentsInChildren<MeshRenderer>(true);
    for (MeshRenderer* r : renderers) {
        if (!r->enabled() || !r->mesh || !r->material || !shownBelow(r->object(), root)) continue;
        // Already drawn, its geometry is only on the GPU: it stays as it is.
        if (r->mesh->released() || (r->farMesh && r->farMesh->released())) continue;
        const Matrix4 m = toRoot * r->object().localToWorld();
        const bool withFar = r->farMesh != nullptr;
        auto slotAt = [&](Cell cell) -> Slot& {
            Slot& slot = merged[Key{r->material.get(), r->castShadow, cell.first, cell.second}];
            slot.material = r->material;
            if (withFar) {
                slot.hasFar = true;
                slot.farDistance = std::max(slot.farDistance, r->farDistance);
            }
            return slot;
        };
        // A mesh bigger than a cell (a whole road, the land) is cut up triangle by triangle, or
        // the cells would only sort whole meshes and nothing of it would ever be culled.
        auto add = [&](const Mesh& mesh, MeshData Slot::*into) {
            MeshData part = inRootSpace(mesh, m);
            if (cellSize > 0 && spansCells(part, rootToWorld, cellSize)) {
                for (auto& [cell, piece] : splitIntoCells(part, rootToWorld, cellSize))
                    appendMesh(slotAt(cell).*into, piece);
            } else {
                Cell cell{0, 0};
                if (cellSize > 0)
                    cell = cellOf(rootToWorld.transformPoint(m.transformPoint(r->mesh->bounds().center())), cellSize);
                appendMesh(slotAt(cell).*into, part);
            }
        };
        add(*r->mesh, withFar ? &Slot::nearWithFar : &Slot::nearOnly);
        if (withFar) add(*r->farMesh, &Slot::far);
        r->setEnabled(false);
        r->mesh.reset();  // what is drawn is the batch now
        r->farMesh.reset();
    }
    int made = 0;
    for (auto& [key, slot] : merged) {
        SceneObject& o = root.scene().create("StaticBatch", &root);
        o.setLocalPosition(Vector3::zero());
        o.setLocalRotation(Quaternion::identity());
        o.setLocalScale(Vector3::one());
        MeshData near = std::move(slot.nearWithFar);
        appendMesh(near, slot.nearOnly);
        auto& batch =
            o.addComponent<MeshRenderer>(drawnMesh(std::move(near), *slot.material), slot.material, std::get<1>(key));
        if (slot.hasFar) {
            appendMesh(slot.far, slot.nearOnly);
            batch.farMesh = drawnMesh(std::move(slot.far), *slot.material);
            batch.farDistance = slot.farDistance;
        }
        ++made;
    }
    return made;
}

}  // namespace engine

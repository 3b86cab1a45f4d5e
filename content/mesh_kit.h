// Small vertex-coloured shapes added into engine::MeshData: what the tracks' scenery, the bikes
// and the traffic are made of. Every shape gets flat normals; triangles wind counter-clockwise
// seen from outside (the engine's rule), whatever order a caller lists the corners in.
#pragma once

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace rovanta::mesh {

// Quad a-b-c-d (a loop around its edge) facing `normal`.
void addQuad(engine::MeshData& m, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
             engine::Vector3 normal, engine::Color colour);
void addTriangle(engine::MeshData& m, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 normal,
                 engine::Color colour);
// Box of `size` centred on the origin of `at`.
void addBox(engine::MeshData& m, const engine::Matrix4& at, engine::Vector3 size, engine::Color colour);
// Cylinder along local y, centred on the origin of `at`.
void addCylinder(engine::MeshData& m, const engine::Matrix4& at, float radius, float height, int sides,
                 engine::Color colour);
// Cylinder along local x (a wheel or an axle), centred on the origin of `at`.
void addWheel(engine::MeshData& m, const engine::Matrix4& at, float radius, float width, int sides,
              engine::Color tyre, engine::Color hub);
// Cone (pyramid of `sides`) with its base on the origin of `at`, apex up local y.
void addCone(engine::MeshData& m, const engine::Matrix4& at, float radius, float height, int sides,
             engine::Color colour);
// Appends `part` transformed by `at`.
void append(engine::MeshData& m, const engine::MeshData& part, const engine::Matrix4& at);

// Bounding box of all positions (min, max); zero for an empty mesh.
void bounds(const engine::MeshData& m, engine::Vector3& min, engine::Vector3& max);

}  // namespace rovanta::mesh

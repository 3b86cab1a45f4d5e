// Small vertex-coloured shapes added into engine::MeshData: what the tracks' scenery, the bikes
// and the traffic are made of. Every shape gets flat normals; triangles wind counter-clockwise
// seen from outside (the engine's rule), whatever order a caller lists the corners in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"
#include "engine/render/mesh.h"

namespace rovanta::mesh {

// Quad a-b-c-d (a loop around its edge) facing `normal`.
void addQuad(engine::MeshData& m, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
             engine::Vector3 normal, engine::Color colour);
void addTriangle(engine::MeshData& m, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 normal,
                 engine::Color colour);
// Box of `size` centred on the origin of `at`; without its bottom face for what stands on the
// ground, where that face is never seen.
void addBox(engine::MeshData& m, const engine::Matrix4& at, engine::Vector3 size, engine::Color colour,
            bool withBottom = true);
// Cylinder along local y, centred on the origin of `at`.
void addCylinder(engine::MeshData& m, const engine::Matrix4& at, float radius, float height, int sides,
                 engine::Color colour);
// Cylinder along local x (a wheel or an axle), centred on the origin of `at`.
void addWheel(engine::MeshData& m, const engine::Matrix4& at, float radius, float width, int sides, engine::Color tyre,
              engine::Color hub);
// Cone (pyramid of `sides`) with its base on the origin of `at`, apex up local y.
void addCone(engine::MeshData& m, const engine::Matrix4& at, float radius, float height, int sides,
             engine::Color colour);
// Six-sided hull from its corners: bottom face b0..b3 and top face t0..t3, each a loop in the
// same order, t[i] above b[i]. Faces may be tapered or skewed (tanks, seats, fairings).
void addHull(engine::MeshData& m, const engine::Vector3 (&bottom)[4], const engine::Vector3 (&top)[4],
             engine::Color colour);
// Box-like bar from a to b, `sizeA` (width, height) across at a and `sizeB` at b; `up` picks
// which way the height runs (it is made square to the bar).
void addBar(engine::MeshData& m, engine::Vector3 a, engine::Vector3 b, engine::Vector2 sizeA, engine::Vector2 sizeB,
            engine::Color colour, engine::Vector3 up = engine::Vector3::up());
// Round tube from a to b with radius ra at a and rb at b, closed at both ends.
void addTube(engine::MeshData& m, engine::Vector3 a, engine::Vector3 b, float ra, float rb, int sides,
             engine::Color colour);
// Surface of revolution about local x of `at`: each profile point is (x, radius); consecutive
// points make one band of quads, facing away from the axis (a flat band: away from x = 0).
// Used for tyres, rims and discs.
void addLathe(engine::MeshData& m, const engine::Matrix4& at, const std::vector<engine::Vector2>& profile, int sides,
              engine::Color colour);
// Appends `part` transformed by `at`.
void append(engine::MeshData& m, const engine::MeshData& part, const engine::Matrix4& at);

// Bounding box of all positions (min, max); zero for an empty mesh.
void bounds(const engine::MeshData& m, engine::Vector3& min, engine::Vector3& max);

// The one mesh of this geometry and these colours: while anything still holds a mesh made here
// of the same data, that mesh is given back (the pieces every bike or vehicle of a look has in
// common are sent to the GPU once), else a new one of `data`. Meshes are told apart by a
// 128-bit hash of their arrays, since a drawn mesh no longer holds its data to compare. As any
// mesh, one drawing backend takes it: two engines drawing at once would want their own.
std::shared_ptr<engine::Mesh> shared(engine::MeshData data, std::string name);

}  // namespace rovanta::mesh

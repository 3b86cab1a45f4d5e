// Procedural meshes. All are centred on the origin unless said otherwise, with outward normals,
// uvs and counter-clockwise triangles seen from outside.
#pragma once

#include <vector>

#include "engine/core/mesh_data.h"

namespace engine {

// A box of the given full size.
MeshData buildBox(Vector3 size);
// A flat rectangle in the XZ plane facing up; uv runs 0..uvRepeat across it.
MeshData buildPlane(float width, float depth, Vector2 uvRepeat = {1, 1});
// Axis Y, closed with flat caps.
MeshData buildCylinder(float radius, float height, int segments = 16);
// Axis X (a wheel rolling along Z): a tyre with rounded shoulders and a lighter hub, coloured
// per vertex (tyre near black, hub metal grey).
MeshData buildWheel(float radius, float width, int segments = 20);
MeshData buildSphere(float radius, int slices = 16, int stacks = 10);
// Axis Y; height is the full height including both rounded ends.
MeshData buildCapsule(float radius, float height, int slices = 16, int capStacks = 4);

// A strip extruded along a curve. `crossSection` holds (sideways, up) offsets from the curve,
// ordered from the left edge to the right edge with its top facing up; consecutive equal points
// make a hard edge. u runs 0..1 across the section by length, v is the distance along the curve
// divided by uvLength. `closed` joins the last curve point back to the first.
MeshData buildRoadStrip(const std::vector<Vector3>& curve, const std::vector<Vector2>& crossSection,
                        float uvLength = 10, bool closed = false, Vector3 up = Vector3::up());

// A lighter version of a mesh for drawing from afar: the vertices in one cube of a grid of
// `cell` metres that face much the same way (the same main axis of their normals) merge into
// one at their mean, and the triangles that fold flat or turn over go. Parts thinner than a
// cell may vanish: choose the cell about a pixel wide where the version is drawn.
MeshData simplifiedMesh(const MeshData& m, float cell);

// Appends b to a (indices shifted); missing attribute arrays are filled with defaults.
void appendMesh(MeshData& a, const MeshData& b);
// Fills missing normals (flat per triangle, averaged), uvs (zero) and colours (white).
void completeMesh(MeshData& m);

}  // namespace engine

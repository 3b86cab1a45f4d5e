// The meshes of a track, built from its layout: road (asphalt, lane markings, kerbs), the road's
// collision surface, barriers, the ground around the road and the batched roadside scenery.
#pragma once

#include <cstddef>

#include "content/track_layout.h"
#include "engine/core/mesh_data.h"

namespace rovanta {

// How much of a mesh: all of it, or what still shows from a few hundred metres (drawn there in
// its place).
enum class Detail { full, far };

// Asphalt with edge lines, dashed lane lines, a double centre line and red-white kerbs; vertex
// coloured, one draw. From far: asphalt, shoulders and kerbs (the markings are under a pixel).
// Where the road runs straight, a piece of it spans several of the centreline's: from far within
// 10 cm, near within 1 cm (the lines, and the asphalt where its grain stays the same).
engine::MeshData roadMesh(const TrackLayout& t, Detail detail = Detail::full);
// The same over the centreline pieces [first, last) (piece i runs from point i to the next):
// pieces of one range drawn far meet those of the next drawn whole at the same edge.
engine::MeshData roadMesh(const TrackLayout& t, std::size_t first, std::size_t last, Detail detail = Detail::full);
// The drivable surface from barrier to barrier, without markings (few triangles for physics).
engine::MeshData roadColliderMesh(const TrackLayout& t);
// Barrier pieces [first, last) of t.barriers as solid blocks, as they are drawn. From far:
// the blocks without their stripes, those that go on in a straight line merged into one.
engine::MeshData barrierMesh(const TrackLayout& t, std::size_t first, std::size_t last, Detail detail = Detail::full);
// Grass ground around the track, following the road's height near it; with `underRoad` false
// without what the road covers (as it is drawn: there it would only ever be hidden).
engine::MeshData terrainMesh(const TrackLayout& t, bool underRoad = true);
// Buildings, trees, lamps, gantry and grandstand of t.scenery in one mesh (blades excluded: they
// are separate objects with their own colliders). From far: each building one block in the
// colours of its walls and windows mixed, each tree one cone, each lamp without its arm.
engine::MeshData sceneryMesh(const TrackLayout& t, Detail detail = Detail::full);
// One blade obstacle, local to its pose.
engine::MeshData bladeMesh(const Prop& blade);

}  // namespace rovanta

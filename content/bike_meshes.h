// The motorbikes' and riders' looks: low-poly, vertex-coloured meshes for each piece of the bike
// that moves on its own (body, handlebar, fork, swing arm, wheels, lights, nitro flame) and for
// each limb of the rider. The bike template (bike/bike_prefab) decides where the pieces stand;
// these functions only draw them, each in its own piece's axes, so that every piece is one mesh
// per material (few draw calls).
//
// All sizes in metres. The bike's axes: x right, y up, z forward; the wheels spin about x.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace rovanta {

// sport, street and tourer are the player's bikes of tracks 0, 1 and 2; rider is the plainer
// bike of the computer riders.
enum class BikeLook { sport, street, tourer, rider };

BikeLook playerBikeLook(int track);
// The paint a look wears when nobody picks one.
engine::Color lookPaint(BikeLook look);

// Where the moving pieces stand at rest, in the leaning body's axes (the bike's "MainBody").
struct BikeAnchors {
    engine::Vector3 steer;      // handlebar pivot (steers about its y)
    engine::Vector3 axleFront;  // front wheel centre
    engine::Vector3 axleBack;   // rear wheel centre
    float wheelRadius = 0.3f;
};

struct BikeMeshes {
    engine::MeshData body;        // frame, engine, tank, seat, tail, fairing, exhaust (lit)
    engine::MeshData bodyLamps;   // headlights and indicators on the body (drawn unlit)
    engine::MeshData steer;       // bars, grips, clamps, upper fork tubes, dash, mirrors
    engine::MeshData steerLamps;  // a headlight that turns with the bars (unlit)
    engine::MeshData axleFront;   // lower fork legs, front mudguard, caliper
    engine::MeshData axleBack;    // swing arm, hugger, chain, shock
    engine::MeshData wheelFront;  // tyre, rim, spokes, discs; spins about x
    engine::MeshData wheelBack;
    engine::MeshData wheelFrontFar;  // the wheels as they show from afar (drawn there instead)
    engine::MeshData wheelBackFar;
    engine::MeshData brakeLight;  // the rear lamp lens, in the brake light's axes
    engine::MeshData flame;       // nitro flame cones at each exhaust tip, pointing back (transparent)
    // Exhaust tips in body axes; the nitro flame's object stands at the first.
    std::vector<engine::Vector3> exhaustTips;
    engine::Vector3 brakeLightAt;  // the rear lamp's place on the tail, in body axes
};

// Meshes in each piece's own axes: body and lamps relative to the MainBody, steer to the
// steer anchor, forks and wheels to their axles, the brake light to its anchor and the flame to
// the first exhaust tip.
BikeMeshes bikeMeshes(BikeLook look, engine::Color paint, const BikeAnchors& at);

struct RiderLook {
    engine::Color suit, accent, legs, boots, gloves, helmet, helmetStripe, visor;
    float torsoPitch = 40;  // degrees the rider leans forward at rest
};
RiderLook riderLook(BikeLook look, engine::Color paint);

// The rider's limbs, each about its own pivot: torso from the hips up its y axis, helmet about
// the head's centre facing z, an arm from the shoulder along z to the grip `reach` away (the
// elbow bends out to the side `side` = -1 left, +1 right; its glove unless the hand is drawn apart), a leg from the hip
// through the knee to the foot on the peg (both in the leg's axes).
engine::MeshData riderTorso(const RiderLook& look);
engine::MeshData riderHelmet(const RiderLook& look);
engine::MeshData riderArm(const RiderLook& look, float reach, float side, bool glove = true);
engine::MeshData riderLeg(const RiderLook& look, engine::Vector3 knee, engine::Vector3 foot);
// A glove from the wrist along z, over the grip.
engine::MeshData riderHand(const RiderLook& look);

// What the rider sees of the bike from the saddle, in the eye's axes (origin at the eye, z along
// the view, y up): the bars and grips with the gloves on them, the forearms coming up from below
// the view, the top clamp, a small dash ahead of the bars and the top of the tank. It is drawn
// close and a little higher than the bike's real front, which sits under the view's lower edge,
// and kept clear of the bottom-right corner where the speed dial is.
engine::MeshData riderFirstPersonBody(const RiderLook& look, engine::Color paint);

}  // namespace rovanta

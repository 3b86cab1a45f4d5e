// The bike template: the player's bike (name containing "myBike") or a computer rider's
// ("aiBike" + k). Everything the bike component and the rider need is built here in one place;
// the looks (content/bike_meshes) and the engine clips (content/sounds) come from the content.
//
//   <name> (tag "Player"): Rigidbody, BikeControl
//     MainBody                          leans and rears up (first: its roll is the lean the
//                                       contact rules compare; its parts are listed below)
//     keelCollider                      child 1, which the chase camera follows
//     bodyCollider                      the body's box
//     sounds                            idle/low/high engine, crash, nitro, gear change
//     mitti                             dust behind the rear wheel (shown by the rider)
//     thirdPersonView
//   MainBody
//       frame / kokoco                  the small trigger checkpoints look for
//       bikeSteer                       handlebar: handTargetLeft/Right, AxleFront / wheelFront
//       AxleBack / wheelBack
//       brakeLight, nossii (player)     rear light; nitro flame at the exhaust tip(s)
//       footTargetLeft/Right, firstPersonView
//       rider: BikeAnimation, RiderAnimator; torso (head, arms, eventPoint), legs; on the head
//         the player's firstPersonBody (bars, gloves, dash; shown in first person only);
//         fullBody (FullBody: draws the limbs, hidden in first person); the player's
//         restingHand (gone at the first camera view)
#pragma once

#include <string>

#include "bike/bike_settings.h"
#include "content/bike_meshes.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace rovanta {

// Scene values chosen by riding the test road (see the tuning notes in bike_prefab.cpp).
struct BikeTuning {
    float mass = 0;  // kg of the body
    float drag = 0;
    BikeSetting setting;
    WheelSetting wheels;
};
BikeTuning bikeTuning();

// The first-person eye in the rider's head's axes ("MainBody/rider/torso/head"): at the top of
// the helmet, a little ahead of its centre. The first-person body (`bady`) hangs there.
inline constexpr engine::Vector3 kRiderEye{0, 0.12f, 0.2f};

// The look follows the name unless given: the player's bike ("myBike") is the sport bike, every
// other the computer riders' plainer bike; each look has its own paint unless given.
engine::Prefab bikePrefab(std::string name);
engine::Prefab bikePrefab(std::string name, engine::Color paint);
engine::Prefab bikePrefab(std::string name, engine::Color paint, BikeLook look);

}  // namespace rovanta

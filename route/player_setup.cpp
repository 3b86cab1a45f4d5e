/*
 * Wires the player's bike for contacts: the route component, its crash sound, the rider's ragdoll
 * template and a separate near-miss volume.
 */
#include "route/player_setup.h"

#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "route/near_miss_wala_kaam.h"
#include "route/ragdoll.h"
#include "route/waypoint.h"

namespace rovanta {

waypoint& equipPlayer(engine::SceneObject& bike, engine::SceneObject* route) {
    engine::Scene& scene = bike.scene();
    auto& w = bike.addComponent<waypoint>();
    w.waypoint_parent = route;
    w.rb = bike.getComponent<engine::Rigidbody>();
    engine::SceneObject& sound = scene.create("takkar", &bike);
    w.ass = &sound.addComponent<engine::AudioSource>();
    w.crash = sharedSound("crash");
    if (engine::SceneObject* rider = bike.find("MainBody/rider")) {
        w.banda = rider;
        // The template copies the limbs' poses at this moment, so the rider must already sit as he
        // rides. Without a rider neither field is set.
        w.rd = ragdollPrefab(*rider);
    }

    // Wider than the bike by a car's width on either side: a vehicle whose zone comes this
    // close passes near.
    engine::SceneObject& volume = scene.create("nearMissWalaKaam");
    // Kinematic, because nearMissWalaKaam places it each frame and physics must not move it.
    volume.addComponent<engine::Rigidbody>().setKinematic(true);
    auto& box = volume.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    box.setSize({6, 2, 4});
    // The volume is not a child of the bike, so this reference is what makes it follow.
    volume.addComponent<nearMissWalaKaam>().target = &bike;
    return w;
}

}  // namespace rovanta

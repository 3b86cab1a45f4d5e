// On the player's bike: the route assist and the contact rules.
//
// The assist: each frame it turns the bike, level, toward the next waypoint of its route, the
// player's lane: hard in the first 2 s after the bike is enabled (it swings the bike onto the
// road), then gently, the more the farther the waypoint is. A standing bike is not turned, so
// the bike parked on the grid faces as it was put there through the countdown. Tuned per track
// by stored "trackk".
//
// The contacts, told to the bike by named messages (the bike's race flow acts on them): a
// traffic zone ("janta") costs a 0.7 s penalty; an oncoming one during a race is a head-on
// crash that ends it and leaves a ragdoll rider; touching a rider or a car punishes whoever
// leans more; blades and barriers cost penalties; bumps shake the camera; a vehicle passing
// close without touching pays a bonus of a quarter of the speed.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/prefab.h"
#include "route/route_assist_rules.h"
#include "traffic/waypoints.h"

namespace engine {
class AudioSource;
class Rigidbody;
class UiText;
}  // namespace engine

namespace rovanta {

class waypoint : public engine::Behaviour<waypoint> {
public:
    static void describe(engine::Handlers<waypoint>& h);

    engine::ObjectRef waypoint_parent;  // the player's lane (a scene value, or by "swp")
    bool loop = false;

    float speed = 0;         // turn rate, per second
    float distance = 0;      // planar, to waypoint `point`
    float tempDistance = 0;  // reach radius
    float tamer = 0;         // seconds since enabled, counted up to 4
    int point = 0;
    int track = 0;
    bool aiwen = false;  // paused or finished
    Waypoints waypoint_transform;
    std::vector<engine::Vector3> lane;  // the waypoints' positions
    int laneAt = 0;                     // the lane's segment beside the bike
    LaneKeeping keeping;                // a scene value: the shipped road's by default

    // Contacts. Scene values:
    engine::Rigidbody* rb = nullptr;     // the bike's body
    engine::ObjectRef bonusItem;         // the near-miss badge, shown for 1.1 s
    engine::UiText* bamtText = nullptr;  // the last bonus
    engine::AudioSource* ass = nullptr;  // plays `crash`
    std::shared_ptr<engine::AudioClip> crash;
    engine::Prefab rd;        // the ragdoll rider (route/ragdoll; no builder: none)
    engine::ObjectRef banda;  // the rider on the bike, whose place the ragdoll takes

    int bamt = 0;                        // the last bonus paid
    bool thg = false;                    // a traffic-zone penalty is running (0.7 s)
    bool aikDafa = false;                // this run's one head-on crash has happened
    engine::ObjectRef prd;               // the ragdoll made at the head-on crash
    float meraAngle = 0, teraAngle = 0;  // leans at the last contact, -90..270
    bool riderHidden = false;            // while the ragdoll has his place

    void swp(engine::SceneObject* route);
    void pause() { aiwen = true; }
    void resume() { aiwen = false; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    engine::Sequence nearBonus();

private:
    int storedTrack() const;
    bool standing() const;
    void keepLane(float dt);
    void playCrash();
    void showRider(bool shown);  // the rider on the bike's meshes
    engine::Sequence jammerFX();
    engine::Sequence sazaKhatam1();
    engine::Sequence sazaKhatam2(engine::ObjectRef other);
    engine::Sequence sazaKhatamRoad();
    engine::Sequence bonusOut();
};

}  // namespace rovanta

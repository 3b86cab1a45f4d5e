// A free-running traffic vehicle. It starts from the waypoint of its route nearest to it, eases
// up to its cruising speed (units per second) and drives from waypoint to waypoint. While a
// rider or another vehicle is within 15 units ahead it stands, locked, and honks; it casts its
// rays only when something of `RoadUsers` stands on their lines. A bike that hits it freezes it
// until 2 s after the contact ends ("mudatKhatm"), and 4 s after the hit at the most
// ("freezeOver"), even while the bike still rests against it. Its look ahead starts 4 s after it
// is first enabled ("aasd").
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "traffic/waypoints.h"

namespace engine {
class Rigidbody;
}

namespace rovanta {

class RoadUsers;

class ajeebTraffic : public engine::Behaviour<ajeebTraffic> {
public:
    static void describe(engine::Handlers<ajeebTraffic>& h);

    // Scene values.
    std::vector<engine::ObjectRef> wheels;
    engine::ObjectRef waypoint_parent;
    bool loop = false;
    std::shared_ptr<engine::AudioClip> horn;  // played on the vehicle's own audio source

    float tempSpeed = 17;     // cruising speed
    float asliTempSpeed = 0;  // speed aimed at now: tempSpeed, or 0 while stopped
    float speed = 0;
    float distance = 0;  // planar, to the current waypoint
    int point = 0;
    bool aiwen = false;        // stopped
    bool teesriNasal = false;  // wheels turn about local x
    bool sabunDani = true;     // look ahead off: at first and after a bike hit
    Waypoints waypoint_transform;
    engine::Rigidbody* rb = nullptr;

    void stop_car();
    void go_car();
    void aasd();
    void mudatKhatm();

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;

private:
    bool hitFrozen_ = false;   // frozen by a bike's hit, its longest freeze counting
    engine::ObjectRef users_;  // the object of the scene's RoadUsers
    RoadUsers& roadUsers();
    bool wayBlocked();
    void lookAhead();
    void lock();
    void unlock();
    void honk();
};

}  // namespace rovanta

// What the computer riders know of a track's traffic: where each shown vehicle is on the road
// unrolled (along the lap and across the centreline), how wide and long it is there and how
// fast it goes along the lap. It sits on the track's root, beside the riders' route, and looks
// once a physics step for every rider of the track.
#pragma once

#include <optional>
#include <vector>

#include "content/centreline.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "race/ai_rules.h"

namespace rovanta {

struct TrackObjects;
struct TrackLayout;

class TrafficRadar : public engine::Component {
public:
    Centreline line;     // the track's, kept here
    float halfRoad = 8;  // centreline to the asphalt's edge
    struct Vehicle {
        engine::ObjectRef root;
        bool oncoming = false;  // of the group "aanayWaliTraffic"
    };
    std::vector<Vehicle> vehicles;  // both groups
    float shoulder = 2.5f;          // m of verge beyond the asphalt, where finished riders park
    // Bikes the computer riders ride round as round traffic going their way: the player's,
    // ridden or on autopilot (a rider that only touched it shoved it sideways, over the centre
    // line into oncoming traffic), and the riders that finished, on their way to the verge and
    // parked. A bike gone with its race is let go.
    void watch(const engine::SceneObject& bike);

    const std::vector<TrafficBlip>& blips() const { return blips_; }
    // The traffic as the computer rider `me` sees it: the vehicles and the watched bikes but itself.
    std::vector<TrafficBlip> blipsFor(const engine::SceneObject& me) const;
    // Where a bike is on the road unrolled and how it moves there; none while it is switched off.
    std::optional<TrafficBlip> blipOf(const engine::SceneObject& bike) const;
    void onPhysicsStep() override;

private:
    // Where a vehicle was at the start of its current measuring window. Vehicles move in the
    // frame tick, which does not keep step with the physics step: measured over a window of
    // several frames their speeds hold steady.
    struct Last {
        float along = 0, across = 0;
        double time = 0;
        float speed = 0, drift = 0;
        bool seen = false;
    };
    std::vector<Last> last_;
    std::vector<TrafficBlip> blips_;
    std::vector<engine::ObjectRef> watched_;
};

// Puts a radar on the track's root for the vehicles of its two groups.
TrafficRadar& addTrafficRadar(const TrackObjects& track, const TrackLayout& layout);
// The radar of the track a riders' route belongs to, if it has one.
TrafficRadar* radarOf(const engine::SceneObject* route);

}  // namespace rovanta

// What could stop the traffic's look ahead, gathered once a frame: the solid boxes of the
// free-running vehicles' bodies and of the riders' bikes (every rider's root carries the tag
// "Player"), round every shape of theirs that a ray would meet. A vehicle casts its rays only when
// one of these stands on their lines. One for the scene, on an object of its own. Looking the bikes
// up goes through the whole scene: it is done again only when objects were made or destroyed, and
// once a second for a bike that was shown.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "traffic/traffic_rules.h"

namespace rovanta {

class RoadUsers : public engine::Component {
public:
    struct Solid {
        const engine::SceneObject* root = nullptr;  // the vehicle's or the bike's
        Box box;
        bool vehicle = false;
    };

    // The scene's, made at the first call.
    static RoadUsers& of(engine::Scene& scene);

    void addVehicle(const engine::SceneObject& vehicle);
    // Those standing now, where they were at the frame's first call.
    const std::vector<Solid>& now();
    // Whether any of them but `self` stands on a line from one of `froms` along `dir`, within `reach`.
    bool onAnyLine(const std::array<engine::Vector3, 3>& froms, engine::Vector3 dir, float reach,
                   const engine::SceneObject& self);

private:
    void findBikes();

    struct BikeShape {
        engine::ObjectRef bike, object;  // the bike's root, and an object of it with a collider
    };
    std::vector<engine::ObjectRef> vehicles_;
    std::vector<BikeShape> bikeShapes_;
    std::vector<Solid> now_;
    std::int64_t frame_ = -1;      // of now_
    std::size_t objectCount_ = 0;  // the scene's when the bikes were looked up
    double bikesFoundAt_ = -1e9;   // s of game time
};

}  // namespace rovanta

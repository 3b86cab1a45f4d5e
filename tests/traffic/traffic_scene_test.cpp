// The traffic of the free ride on tracks 0 and 1, ridden with the throttle held as a player
// would: both lanes drive, no two vehicles stay inside each other (they may brush), the vehicles the
// player leaves behind come back on the road ahead of him, and the ride stays on the track.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/session.h"
#include "bike/safety_net.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "scene/free_ride.h"
#include "traffic/ajeeb_traffic.h"
#include "traffic/dummy_wp.h"
#include "traffic/sq.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A vehicle's body as a rectangle on the ground.
struct Footprint {
    Vector3 centre, along, across;  // unit axes in the ground plane
    float halfLength = 0, halfWidth = 0;
};

Footprint footprint(const SceneObject& vehicle) {
    const SceneObject& body = *vehicle.find("body");
    const Vector3 size = body.getComponent<engine::BoxCollider>()->size();
    Vector3 f = body.forward();
    f.y = 0;
    f = f.normalized();
    return {body.position(), f, {f.z, 0, -f.x}, size.z * 0.5f, size.x * 0.5f};
}

float extentOn(const Footprint& a, Vector3 axis) {
    return a.halfLength * std::abs(engine::dot(a.along, axis)) + a.halfWidth * std::abs(engine::dot(a.across, axis));
}

// Overlap of two rectangles by separating axes, less a hand's breadth of tolerance.
bool overlap(const Footprint& a, const Footprint& b) {
    Vector3 d = b.centre - a.centre;
    d.y = 0;
    for (Vector3 axis : {a.along, a.across, b.along, b.across}) {
        if (std::abs(engine::dot(d, axis)) > extentOn(a, axis) + extentOn(b, axis) - 0.1f) return false;
    }
    return std::abs(b.centre.y - a.centre.y) < 3;
}

// The near-miss bonuses and zone penalties the bike is told of (its race flow pays and counts
// them).
class Told : public engine::Behaviour<Told> {
public:
    static void describe(engine::Handlers<Told>& h) {
        h.on("nakhaTera", &Told::nakhaTera).on("tPlusPlus", &Told::tPlusPlus);
    }
    int bonuses = 0, paid = 0, penalties = 0;
    void nakhaTera(int amount) {
        ++bonuses;
        paid += amount;
    }
    void tPlusPlus() { ++penalties; }
};

class TrafficScene : public ::testing::TestWithParam<int> {
protected:
    engine::Engine engine{1};
    app::Session session{engine, true};
};

TEST_P(TrafficScene, BothLanesDriveNeverThroughEachOtherAndComeBackAheadOfThePlayer) {
    ASSERT_EQ(rovanta::buildFreeRide(engine, GetParam()), "");
    auto& input = *engine.system<engine::Input>();
    SceneObject* bike = engine.scene().find("myBike");
    ASSERT_TRUE(bike);
    const Told& told = bike->addComponent<Told>();
    std::vector<SceneObject*> vehicles;
    for (SceneObject* body : engine.scene().findWithTag("traffic")) {
        if (body->parent() && body->parent()->getComponent<rovanta::ajeebTraffic>()) vehicles.push_back(body->parent());
    }
    ASSERT_GE(vehicles.size(), 20u);

    const auto& recycler = *engine.scene().find("sq")->getComponent<rovanta::sq>();
    const auto& marker = *bike->find("dummyWP")->getComponent<rovanta::dummyWP>();
    const int count = static_cast<int>(recycler.waypoint_janayWala->childCount());
    std::map<const SceneObject*, Vector3> last;
    std::map<const SceneObject*, float> putBackAt;
    auto justPutBack = [&](const SceneObject* v, float t) { return putBackAt.count(v) && t - putBackAt[v] < 3; };
    int placedOnto = 0;
    std::map<std::string, float> driven;    // metres by group
    std::map<std::string, float> touching;  // seconds by pair of vehicles
    int recycled = 0, recycledAhead = 0;
    std::string notAhead;
    const float dt = 1.0f / 60;
    for (float t = 0; t < 40; t += dt) {
        input.setKey("w", true);
        engine.runFrame(dt);
        for (SceneObject* v : vehicles) {
            if (!v->activeInHierarchy()) continue;
            const Vector3 p = v->position();
            if (auto it = last.find(v); it != last.end()) {
                const float step = engine::distance(p, it->second);
                if (step > 30) {
                    ++recycled;
                    putBackAt[v] = t;
                    // Ahead of the player's progress marker along the route, by waypoints.
                    const int ahead = (recycler.point - marker.point + count) % count;
                    if (ahead > 100 && ahead < count / 2) {
                        ++recycledAhead;
                    } else if (notAhead.empty()) {
                        notAhead = fmt::format("{} at {:.1f} s, {} waypoints ahead", v->name(), t, ahead);
                    }
                } else {
                    driven[v->parent()->name()] += step;
                }
            }
            last[v] = p;
        }
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            for (std::size_t j = i + 1; j < vehicles.size(); ++j) {
                if (!overlap(footprint(*vehicles[i]), footprint(*vehicles[j]))) continue;
                // The recycler does not look where it puts a vehicle: it may land on another
                // and both start from rest. That is the recycler's, not driving through.
                if (justPutBack(vehicles[i], t) || justPutBack(vehicles[j], t)) {
                    ++placedOnto;
                    continue;
                }
                touching[vehicles[i]->name() + " and " + vehicles[j]->name()] += dt;
            }
        }
    }
    std::printf(
        "driven: same way %.0f m, oncoming %.0f m; recycled %d; near misses %d paying %d, zone penalties %d; put back "
        "onto another for %d frames\n",
        driven["janayWaliTraffic"], driven["aanayWaliTraffic"], recycled, told.bonuses, told.paid, told.penalties,
        placedOnto);
    EXPECT_GT(told.bonuses, 0) << "passing close to traffic pays";
    EXPECT_GT(told.paid, 0);
    EXPECT_GT(driven["janayWaliTraffic"], 3000) << "the same-way lane drives";
    EXPECT_GT(driven["aanayWaliTraffic"], 3000) << "the oncoming lane drives";
    // Vehicles that meet off-centre or as one swings into the other's path (an oncoming one
    // put back on the same-way lane crosses to its own) may brush for a moment; none drives
    // through another.
    for (const auto& [pair, seconds] : touching) {
        std::printf("touching: %s for %.2f s\n", pair.c_str(), seconds);
        EXPECT_LT(seconds, 1.0f) << pair;
    }
    EXPECT_GT(recycled, 10);
    EXPECT_EQ(recycledAhead, recycled) << "every vehicle put back is on the road ahead of the player; not " << notAhead;
    EXPECT_EQ(bike->getComponent<rovanta::SafetyNet>()->rescues, 0);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrafficScene, ::testing::Values(0, 1));

}  // namespace

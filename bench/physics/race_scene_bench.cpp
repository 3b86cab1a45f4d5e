// The physics of a race on a shipped track: the track's road and ground meshes, barrier walls and
// triggers, eight bikes (the real bike template) ridden round the route by the computer riders'
// driver, and the track's traffic driving its lanes as in a race (on tracks 0 and 1 recycled
// round the player's bike by the recycler's volume). Each iteration is one 50 Hz frame of the
// game's logic and physics; the "physics ms" counter is the physics world's own share of it.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>

#include "bike/bike_control.h"
#include "bike/bike_prefab.h"
#include "content/world.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/physics/physics_world.h"
#include "engine/store/memory_store.h"
#include "race/autopilot.h"
#include "race/bike_ai_control.h"
#include "race/riders.h"
#include "race/waypoint_progress_tracker.h"
#include "traffic/traffic_setup.h"

namespace {

using namespace engine;

// The physics world with a stopwatch on its step.
class TimedPhysics : public PhysicsWorld {
public:
    double seconds = 0;
    long steps = 0;
    void physicsStep(float dt) override {
        auto from = std::chrono::steady_clock::now();
        PhysicsWorld::physicsStep(dt);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        ++steps;
    }
};

struct RaceScene {
    Engine engine{1};
    MemoryStore& store = engine.addSystem<MemoryStore>();
    TimedPhysics& physics = engine.addSystem<TimedPhysics>();
    std::vector<rovanta::BikeControl*> bikes;

    explicit RaceScene(int track) {
        rovanta::WorldObjects world = rovanta::buildWorld(engine);
        const rovanta::TrackObjects& t = world.tracks[static_cast<std::size_t>(track)];
        rovanta::equipTrackForRace(
            t,
            world.layouts[static_cast<std::size_t>(track)]);  // while hidden: the route is read when the track is shown
        t.root->setActive(true);
        // The seven computer riders of the track; track 2 has none, so there the player's
        // driver rides all eight bikes.
        if (track < 2) {
            SceneObject& group =
                instantiate(engine.scene(), rovanta::riderGroupPrefab(world.layouts[static_cast<std::size_t>(track)]));
            for (SceneObject* rider : group.children()) {
                auto* bike = rider->getComponent<rovanta::BikeControl>();
                if (!bike) continue;
                bikes.push_back(bike);
                rider->getComponent<rovanta::WaypointProgressTracker>()->swp(t.route);
                rider->getComponent<rovanta::BikeAIControl>()->m_Driving = true;
            }
        }
        for (std::size_t k = bikes.size(); k < 8 && k < t.grid.size(); ++k) {
            Prefab prefab = rovanta::bikePrefab(k == 7 ? "myBike" : fmt::format("aiBike{}", k + 1));
            prefab.active = false;  // enabled once it is set up, as the game does
            SceneObject& bike =
                instantiate(engine.scene(), prefab, t.grid[k]->position() + Vector3{0, 0.8f, 0}, t.grid[k]->rotation());
            rovanta::engageAutopilot(bike, *t.route, true);
            bike.setActive(true);
            bikes.push_back(bike.getComponent<rovanta::BikeControl>());
        }
        for (rovanta::BikeControl* bike : bikes) bike->rrace = true;
        rovanta::putTrafficOnRoad(engine, t, world.layouts[static_cast<std::size_t>(track)].settings,
                                  bikes.back()->object());  // the last bike is the player's
        // Off the grid and up to speed.
        frames(500);
    }
    float meanSpeed() const {
        float sum = 0;
        for (const rovanta::BikeControl* b : bikes) sum += b->speed;
        return sum / static_cast<float>(bikes.size());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(engine.time().fixedDeltaTime);
    }
};

void BM_RaceFrame(benchmark::State& state) {
    RaceScene scene(static_cast<int>(state.range(0)));
    scene.physics.seconds = 0;
    scene.physics.steps = 0;
    for (auto _ : state) scene.frames(1);
    state.counters["physics ms"] =
        1000 * scene.physics.seconds / static_cast<double>(std::max(1L, scene.physics.steps));
    state.counters["bike speed"] = scene.meanSpeed();  // the riders are riding
}
BENCHMARK(BM_RaceFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace

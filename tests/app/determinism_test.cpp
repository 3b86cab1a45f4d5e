// Headless runs repeat exactly for a seed: the same scripted ride gives the same simulation, to
// the last bit of every rigid body's pose and motion and of the race's standings; and a scripted
// race gives the hash recorded here, in every build. Only what the simulation decides is hashed:
// what is only drawn (cameras, UI, meshes) may change without moving it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/session.h"
#include "bike/telemetry.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/memory_store.h"
#include "game/omni.h"
#include "scene/free_ride.h"
#include "scene/game_scene.h"
#include "scene/quick_race.h"

namespace {

void mix(std::uint64_t& h, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
}

void mix(std::uint64_t& h, int v) { h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull; }

// Each rigid body's world pose and its linear and angular velocity, in scene order.
void hashBodies(std::uint64_t& h, const engine::SceneObject& o) {
    for (const engine::Rigidbody* b : o.getComponents<engine::Rigidbody>()) {
        const engine::Vector3 p = o.position(), v = b->velocity(), w = b->angularVelocity();
        const engine::Quaternion q = o.rotation();
        for (float x : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z}) mix(h, x);
    }
    for (auto* c : o.children()) hashBodies(h, *c);
}

// What the race decides on the blackboard: each racer's place, finish place and laps, whether the
// race runs and how it ends, the player's speed, and where the traffic comes back in. The chase
// camera's turn and distance are left out: they are only how the race is seen.
void hashRace(std::uint64_t& h) {
    using rovanta::omni;
    for (int racer = 0; racer < 8; ++racer) {
        for (int v : {omni::livePosition(racer), omni::finishPosition(racer), omni::lap(racer)}) mix(h, v);
    }
    for (int v : {int{omni::waqaiRace}, int{omni::mBool}, omni::zang, omni::conter, omni::conter2}) mix(h, v);
    mix(h, omni::meriSpeet);
}

std::uint64_t hashSimulation(engine::Engine& engine) {
    std::uint64_t h = 1469598103934665603ull;
    for (auto* root : engine.scene().roots()) hashBodies(h, *root);
    hashRace(h);
    return h;
}

// With a telemetry path the bike records its ride, as `--telemetry` has it.
std::uint64_t rideAndHash(std::uint64_t seed, const std::string& telemetry = {}) {
    rovanta::omniReset();
    engine::Engine engine(seed);
    app::Session session(engine, true);
    EXPECT_EQ(rovanta::buildFreeRide(engine, 0, telemetry), "");
    auto& input = *engine.system<engine::Input>();
    for (int frame = 0; frame < 240; ++frame) {
        input.setKey("up", frame < 180);
        input.setKey("right", frame > 60 && frame < 120);
        engine.runFrame(1.0f / 60.0f);
    }
    return hashSimulation(engine);
}

// The game's scene from its menu into a quick race on track 0, the player on autopilot: the
// countdown, the start and the first 40 s of racing among the seven riders.
std::uint64_t raceAndHash(std::uint64_t seed, const std::string& telemetry = {}) {
    rovanta::omniReset();
    engine::Engine engine(seed);
    engine.addSystem<engine::MemoryStore>();
    app::Session session(engine, true);
    rovanta::GameScene scene = rovanta::buildGameScene(engine);
    rovanta::QuickRace* quick = rovanta::startQuickRace(scene, 0, 3, true);
    if (!telemetry.empty()) {
        EXPECT_TRUE(rovanta::attachTelemetry(*quick->bike.get(), telemetry));
    }
    for (int frame = 0; frame < 60 * 45; ++frame) engine.runFrame(1.0f / 60.0f);
    return hashSimulation(engine);
}

TEST(Determinism, AScriptedRideRepeatsExactlyForItsSeed) {
    std::uint64_t first = rideAndHash(11);
    EXPECT_EQ(first, rideAndHash(11));
}

// Changes only on purpose: a change to the simulation, the scene or the race says why in its
// commit message.
TEST(Determinism, AScriptedRaceGivesItsRecordedHash) {
    constexpr std::uint64_t kRecorded = 0x04e4b7d02f13fba9ull;
    const std::uint64_t hash = raceAndHash(5);
    EXPECT_EQ(hash, kRecorded) << std::hex << "now 0x" << hash;
}

// Recording only looks: the telemetry casts a ray under the bike every step, and neither the
// ride nor the race may come out otherwise for it.
TEST(Determinism, TelemetryLeavesTheSimulationAsItWas) {
    const std::string dir = testing::TempDir();
    EXPECT_EQ(rideAndHash(11), rideAndHash(11, dir + "determinism_ride.csv"));
    EXPECT_EQ(raceAndHash(5), raceAndHash(5, dir + "determinism_race.csv"));
}

}  // namespace

// Headless runs repeat exactly for a seed: the same scripted ride gives the same world, to the
// last bit of every transform; and a scripted race gives the hash recorded here, in every build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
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

void hashTree(std::uint64_t& h, const engine::SceneObject& o) {
    engine::Vector3 p = o.localPosition();
    engine::Quaternion q = o.localRotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(h, v);
    for (auto* c : o.children()) hashTree(h, *c);
}

std::uint64_t hashScene(engine::Engine& engine) {
    std::uint64_t h = 1469598103934665603ull;
    for (auto* root : engine.scene().roots()) hashTree(h, *root);
    return h;
}

std::uint64_t rideAndHash(std::uint64_t seed) {
    rovanta::omniReset();
    engine::Engine engine(seed);
    app::Session session(engine, true);
    rovanta::buildFreeRide(engine, 0);
    auto& input = *engine.system<engine::Input>();
    for (int frame = 0; frame < 240; ++frame) {
        input.setKey("up", frame < 180);
        input.setKey("right", frame > 60 && frame < 120);
        engine.runFrame(1.0f / 60.0f);
    }
    return hashScene(engine);
}

// The game's scene from its menu into a quick race on track 0, the player on autopilot: the
// countdown, the start and the first 40 s of racing among the seven riders.
std::uint64_t raceAndHash(std::uint64_t seed) {
    rovanta::omniReset();
    engine::Engine engine(seed);
    engine.addSystem<engine::MemoryStore>();
    app::Session session(engine, true);
    rovanta::GameScene scene = rovanta::buildGameScene(engine);
    rovanta::startQuickRace(scene, 0, 3, true);
    for (int frame = 0; frame < 60 * 45; ++frame) engine.runFrame(1.0f / 60.0f);
    return hashScene(engine);
}

TEST(Determinism, AScriptedRideRepeatsExactlyForItsSeed) {
    std::uint64_t first = rideAndHash(11);
    EXPECT_EQ(first, rideAndHash(11));
}

// Changes only on purpose: a change to the simulation, the scene or the race says why in its
// commit message.
TEST(Determinism, AScriptedRaceGivesItsRecordedHash) {
    constexpr std::uint64_t kRecorded = 0x3121c477e62058c3ull;
    const std::uint64_t hash = raceAndHash(5);
    EXPECT_EQ(hash, kRecorded) << std::hex << "now 0x" << hash;
}

}  // namespace

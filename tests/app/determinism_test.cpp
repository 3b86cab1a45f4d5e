// Headless runs repeat exactly for a seed: the same scripted ride gives the same world, to the
// last bit of every transform.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "app/free_ride.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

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

std::uint64_t rideAndHash(std::uint64_t seed) {
    engine::Engine engine(seed);
    app::Session session(engine, true);
    app::buildFreeRide(engine, 0);
    auto& input = *engine.system<engine::Input>();
    for (int frame = 0; frame < 240; ++frame) {
        input.setKey("up", frame < 180);
        input.setKey("right", frame > 60 && frame < 120);
        engine.runFrame(1.0f / 60.0f);
    }
    std::uint64_t h = 1469598103934665603ull;
    for (auto* root : engine.scene().roots()) hashTree(h, *root);
    return h;
}

TEST(Determinism, AScriptedRideRepeatsExactlyForItsSeed) {
    std::uint64_t first = rideAndHash(11);
    EXPECT_EQ(first, rideAndHash(11));
}

}  // namespace

// The ragdoll rider on its own: made of the rider on a bike, dropped or thrown onto flat ground,
// it holds together, flops and settles.
#include "route/ragdoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "bike/bike_prefab.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/memory_store.h"

namespace rovanta {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Flat ground and nothing else.
struct Flat {
    engine::Engine engine{1};
    Flat() {
        engine.addSystem<engine::MemoryStore>();
        engine.addSystem<engine::PhysicsWorld>();
        // A box 1 m thick centred at y = -0.5 has its top face at y = 0, so a limb's y in this
        // test is also its height above the ground.
        SceneObject& ground = engine.scene().create("ground");
        ground.setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({400, 1, 400});
    }
};

TEST(Ragdoll, ThrownOntoFlatGroundItHoldsTogetherAndSettles) {
    struct Case {
        float speed;  // m/s forward
        const char* why;
    } cases[] = {{0, "dropped"}, {17, "thrown at a bike's speed"}, {40, "thrown at 108 on the speedometer"}};
    for (const Case& c : cases) {
        Flat f;
        SceneObject& bike = engine::instantiate(f.engine.scene(), bikePrefab("myBike"), {0, 50, 0}, {});
        // The prefab is made from the rider of a real bike, placed 50 m up and out of the way. The
        // bike is switched off before the first frame is run.
        const engine::Prefab rd = ragdollPrefab(*bike.find("MainBody/rider"));
        bike.setActive(false);  // only its rider is wanted
        SceneObject& ragdoll = engine::instantiate(f.engine.scene(), rd, {0, 1, 0}, {});
        fling(ragdoll, {0, 0, c.speed}, nullptr);
        SceneObject* torso = ragdoll.find("torso");
        // Extremes over the whole run, so a limb that strays for a single frame still counts.
        // `lowest` starts huge so that the first limb measured replaces it.
        float fastest = 0, lowest = 1e9f, apart = 0;
        for (int i = 0; i < 400; ++i) {  // 8 s
            f.engine.runFrame(0.02f);
            for (SceneObject* limb : ragdoll.children()) {
                auto* body = limb->getComponent<engine::Rigidbody>();
                // Children without a rigidbody are not limbs and have no speed to measure.
                if (!body) continue;
                fastest = std::max(fastest, body->velocity().length());
                lowest = std::min(lowest, limb->position().y);
                apart = std::max(apart, engine::distance(limb->position(), torso->position()));
            }
        }
        std::printf("%s: travelled %.1f m, fastest %.1f, lowest %.2f, apart %.2f\n", c.why, torso->position().z,
                    fastest, lowest, apart);
        EXPECT_LT(apart, 1.2f) << c.why << ": in one piece";
        // The 6 m/s is the room left for the fall and the tumbling, so the limits are 6, 23 and 46
        // m/s for the three cases.
        EXPECT_LT(fastest, c.speed + 6) << c.why << ": no limb flies off faster than it was thrown and fell";
        EXPECT_GT(lowest, -0.05f) << c.why << ": on the ground, not in it";
        // Unlike the extremes above, this looks at the last frame alone: after 8 s each limb must
        // have come to rest.
        for (SceneObject* limb : ragdoll.children()) {
            if (auto* body = limb->getComponent<engine::Rigidbody>()) {
                EXPECT_LT(body->velocity().length(), 0.2f) << c.why << ": " << limb->name() << " at rest";
            }
        }
    }
}

}  // namespace
}  // namespace rovanta

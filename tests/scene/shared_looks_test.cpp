// The bikes, riders and traffic of a race draw the pieces they have in common from one mesh.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using testsupport::GameSceneFixture;

bool under(const engine::SceneObject& o, const std::string& prefix) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (p->name().rfind(prefix, 0) == 0) return true;
    return false;
}

// Every mesh each piece (by its object's name) is drawn with, once a renderer, over everything
// under objects whose names start with `prefix`.
using Uses = std::map<std::string, std::vector<const engine::Mesh*>>;
void collect(engine::Scene& scene, const std::string& prefix, Uses& out) {
    for (engine::SceneObject* root : scene.roots())
        for (auto* r : root->getComponentsInChildren<engine::MeshRenderer>(true))
            if (r->mesh && under(r->object(), prefix)) out[r->object().name()].push_back(r->mesh.get());
}
std::size_t distinct(const std::vector<const engine::Mesh*>& meshes) {
    return std::set<const engine::Mesh*>(meshes.begin(), meshes.end()).size();
}

struct SharedLooks : ::testing::Test {
    GameSceneFixture game{{}};
    void SetUp() override {
        game.startQuickRace(1, 1, true);
        game.frames(10);
    }
};

TEST_F(SharedLooks, RidersShareTheirPiecesAndKeepTheirPaint) {
    Uses pieces;
    collect(game.engine.scene(), "aiBike", pieces);
    for (const char* plain : {"wheelFront", "wheelBack", "AxleFront", "AxleBack", "bikeSteer", "brakeLight"}) {
        EXPECT_EQ(pieces[plain].size(), 7u) << plain;
        EXPECT_EQ(distinct(pieces[plain]), 1u) << plain;
    }
    // Seven paints: the body and the rider in the rider's own colour, the lamps one set.
    for (const char* painted : {"torso", "head", "legLeft"}) EXPECT_EQ(distinct(pieces[painted]), 7u) << painted;
    EXPECT_EQ(distinct(pieces["frame"]), 7u + 1);
}

TEST_F(SharedLooks, TrafficOfOneModelIsOneMesh) {
    Uses pieces;
    for (const char* kind : {"car", "van", "lolvo", "cementTruck", "doserTruck"})
        collect(game.engine.scene(), kind, pieces);
    std::size_t wheels = 0;
    std::set<const engine::Mesh*> wheelMeshes;
    for (const auto& [piece, meshes] : pieces) {
        if (piece.rfind("wheel", 0) != 0) continue;
        wheels += meshes.size();
        wheelMeshes.insert(meshes.begin(), meshes.end());
    }
    ASSERT_GE(pieces["body"].size(), 20u);
    EXPECT_LE(distinct(pieces["body"]), 12u);  // the traffic mix's twelve models
    ASSERT_GE(wheels, 80u);
    EXPECT_LE(wheelMeshes.size(), 5u);  // one wheel for each kind
}

}  // namespace

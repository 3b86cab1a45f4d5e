// The renderer's frame gathering through the null backend: what gets drawn, batched, shadowed
// and counted, and the life of particles and skid marks.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/frame_data.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/post_pass.h"
#include "engine/render/render_target.h"
#include "engine/render/skid_trail.h"
#include "engine/render/static_batch.h"

namespace {

using namespace engine;

struct Fixture : ::testing::Test {
    Engine e;
    NullRenderer* r = &e.addSystem<NullRenderer>(e, 1280, 720);
    std::shared_ptr<Mesh> box = Mesh::make(buildBox({1, 1, 1}), "box");
    std::shared_ptr<Material> red = Material::make("red", {1, 0, 0});
    std::shared_ptr<Material> blue = Material::make("blue", {0, 0, 1});

    Camera& camera(Vector3 at = {0, 1, -10}) {
        SceneObject& o = e.scene().create("camera");
        o.setPosition(at);
        return o.addComponent<Camera>();
    }
    MeshRenderer& boxAt(Vector3 p, const std::shared_ptr<Material>& m, SceneObject* parent = nullptr,
                        bool shadow = false) {
        SceneObject& o = e.scene().create("box", parent);
        o.setPosition(p);
        return o.addComponent<MeshRenderer>(box, m, shadow);
    }
    void frame() { e.runFrame(1.0f / 60); }
};

TEST_F(Fixture, DrawsWhatIsActiveEnabledAndInView) {
    camera();
    auto& a = boxAt({0, 0, 0}, red);
    auto& b = boxAt({2, 0, 0}, red);
    auto& c = boxAt({-2, 0, 0}, blue);
    boxAt({0, 0, -20}, blue);  // behind the camera: culled
    frame();
    ASSERT_EQ(r->frame().views.size(), 1u);
    EXPECT_EQ(r->frame().views[0].opaque.size(), 3u);
    // Sky + the two red boxes in one instanced draw + the blue one.
    EXPECT_EQ(r->stats().drawCalls, 3);
    EXPECT_EQ(r->stats().triangles, 1 + 3 * 12);

    a.setEnabled(false);
    b.object().setActive(false);
    frame();
    EXPECT_EQ(r->frame().views[0].opaque.size(), 1u);
    // Materials are shared: recolouring one changes what every mesh using it draws.
    blue->color = {0, 1, 0};
    EXPECT_EQ(r->frame().views[0].opaque[0].material->color, (Color{0, 1, 0}));
    c.object().destroy();
    frame();
    frame();
    EXPECT_TRUE(r->frame().views[0].opaque.empty());
}

// Opaque draws of one mesh and material become one run where the nearest of them stood, each
// run near to far inside; see-through ones merge only with their neighbours (blending keeps the
// far-to-near order); shadows merge by mesh.
TEST_F(Fixture, DrawsOfOneMeshAndMaterialAreInstanced) {
    camera({0, 1, -10});
    auto ball = Mesh::make(buildSphere(0.5f), "ball");
    auto glass = Material::make("glass", {1, 1, 1, 0.5f});
    glass->transparent = true;
    auto tinted = Material::make("tinted", {0, 1, 0, 0.5f});
    tinted->transparent = true;
    struct Put {
        float z;
        const std::shared_ptr<Mesh>* mesh;
        const std::shared_ptr<Material>* material;
    };
    // Near to far: red box, blue box, red ball, red box, blue box; see-through far to near:
    // glass, glass, tinted, glass.
    const Put puts[] = {{0, &box, &red},    {2, &box, &blue},    {4, &ball, &red},
                        {6, &box, &red},    {8, &box, &blue},    {30, &box, &glass},
                        {28, &box, &glass}, {26, &box, &tinted}, {24, &box, &glass}};
    for (const Put& p : puts) {
        SceneObject& o = e.scene().create("thing");
        o.setPosition({0, 0, p.z});
        o.addComponent<MeshRenderer>(*p.mesh, *p.material, true);
    }
    frame();
    const CameraView& v = r->frame().views[0];
    auto zs = [](const std::vector<DrawItem>& items) {
        std::vector<float> out;
        for (const DrawItem& it : items) out.push_back(it.model.transformPoint({0, 0, 0}).z);
        return out;
    };
    auto runs = [](const std::vector<DrawRun>& rs) {
        std::vector<std::pair<std::size_t, std::size_t>> out;
        for (const DrawRun& r : rs) out.push_back({r.first, r.count});
        return out;
    };
    using Runs = std::vector<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(zs(v.opaque), (std::vector<float>{0, 6, 2, 8, 4}));
    EXPECT_EQ(runs(v.opaqueRuns), (Runs{{0, 2}, {2, 2}, {4, 1}}));
    EXPECT_EQ(zs(v.transparent), (std::vector<float>{30, 28, 26, 24}));
    EXPECT_EQ(runs(v.transparentRuns), (Runs{{0, 2}, {2, 1}, {3, 1}}));
    ASSERT_EQ(v.shadows.size(), 9u);
    EXPECT_EQ(runs(v.shadowRuns), (Runs{{0, 8}, {8, 1}}));
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(v.shadows[i].mesh, box.get());
    // Sky, three opaque runs, two shadow runs, three see-through runs.
    EXPECT_EQ(r->stats().drawCalls, 1 + 3 + 2 + 3);
    EXPECT_EQ(r->stats().triangles, 1 + 8 * 12 * 2 + 2 * static_cast<std::int64_t>(ball->data().triangleCount()));
}

TEST(Renderer, AddedAfterTheSceneFindsWhatIsThere) {
    Engine e;
    SceneObject& o = e.scene().create("cam");
    o.setPosition({0, 0, -5});
    o.addComponent<Camera>();
    e.scene().create("box").addComponent<MeshRenderer>(Mesh::make(buildBox({1, 1, 1})),
                                                       Material::make("m", Color::white()));
    auto& r = e.addSystem<NullRenderer>(e);
    e.runFrame(0.02f);
    ASSERT_EQ(r.frame().views.size(), 1u);
    EXPECT_EQ(r.frame().views[0].opaque.size(), 1u);
}

TEST_F(Fixture, CamerasInDepthOrderWithTheirViewportsAndClears) {
    auto& main = camera();
    main.depth = 1;
    auto& mirror = camera({0, 1, -5});
    mirror.depth = 0;
    mirror.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    mirror.clear = CameraClear::DepthOnly;
    auto& off = camera();
    off.setEnabled(false);
    boxAt({0, 0, 0}, red);
    frame();
    const auto& views = r->frame().views;
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].camera, &mirror);
    EXPECT_EQ(views[1].camera, &main);
    EXPECT_EQ(views[0].pixels.x, 960);
    EXPECT_EQ(views[0].pixels.height, 180);
    // One sky (the depth-only camera draws none) and the box in each view.
    EXPECT_EQ(r->stats().drawCalls, 1 + 2);
    // A camera's own environment overrides the renderer's.
    Environment dusk;
    dusk.skyTop = {0.3f, 0.1f, 0.2f};
    main.environment = dusk;
    frame();
    EXPECT_EQ(r->frame().views[1].environment.skyTop, dusk.skyTop);
    EXPECT_EQ(r->frame().views[0].environment.skyTop, r->environment.skyTop);
}

// Cameras into targets come before the screen's, whatever their depth, and their viewports are
// parts of their targets; a target with no pixels is not drawn into.
TEST_F(Fixture, CamerasIntoTargetsDrawFirstInTheirTargetsPixels) {
    auto& screen = camera();
    screen.depth = -5;
    auto& eye = camera();
    eye.depth = 3;
    eye.target = RenderTarget::make("eye", 400, 300);
    eye.viewport = {0.5f, 0, 0.5f, 1};
    auto& before = camera();
    before.depth = 1;
    before.target = RenderTarget::make("mirror", 64, 32);
    auto& empty = camera();
    empty.target = RenderTarget::make("empty", 0, 0);
    boxAt({0, 0, 0}, red);
    frame();
    const auto& views = r->frame().views;
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].camera, &before);
    EXPECT_EQ(views[1].camera, &eye);
    EXPECT_EQ(views[2].camera, &screen);
    EXPECT_EQ(views[1].target, eye.target);
    EXPECT_EQ(views[2].target, nullptr);
    EXPECT_EQ(views[1].pixels.x, 200);
    EXPECT_EQ(views[1].pixels.width, 200);
    EXPECT_EQ(views[1].pixels.height, 300);
    // The eye's aspect is its half of the target's, not the screen's.
    EXPECT_NEAR(views[1].projection.at(1, 1) / views[1].projection.at(0, 0), 200.0f / 300.0f, 1e-5f);
    EXPECT_EQ(r->stats().cameras, 3);
}

// Passes in their order, each over its rectangle of the screen or of its target; those with
// nothing to sample, sampling what they draw into, or switched off are left out. Each is a draw.
TEST_F(Fixture, PostPassesInOrderOverTheirRectangles) {
    auto eye = RenderTarget::make("eye", 640, 720), lens = RenderTarget::make("lens", 100, 50);
    auto pass = [&](std::shared_ptr<RenderTarget> source, std::shared_ptr<RenderTarget> target,
                    float order) -> PostPass& {
        auto& p = e.scene().create("pass").addComponent<PostPass>();
        p.source = std::move(source);
        p.target = std::move(target);
        p.order = order;
        return p;
    };
    auto& right = pass(eye, nullptr, 2);
    right.viewport = {0.5f, 0, 0.5f, 1};
    auto& toLens = pass(eye, lens, 1);
    toLens.viewport = {0, 0.5f, 1, 0.5f};
    pass(nullptr, nullptr, 0);
    pass(lens, lens, 0);
    pass(eye, nullptr, 0).setEnabled(false);
    frame();
    const auto& passes = r->frame().passes;
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].pass, &toLens);
    EXPECT_EQ(passes[0].target, lens);
    EXPECT_EQ(passes[0].pixels.y, 25);
    EXPECT_EQ(passes[0].pixels.height, 25);
    EXPECT_EQ(passes[1].pass, &right);
    EXPECT_EQ(passes[1].source, eye);
    EXPECT_EQ(passes[1].pixels.x, 640);
    EXPECT_EQ(passes[1].pixels.width, 640);
    EXPECT_EQ(r->stats().drawCalls, 2);
    EXPECT_EQ(r->stats().triangles, 4);
    // A pass made before the renderer is found when it comes.
    Engine later;
    later.scene().create("pass").addComponent<PostPass>().source = eye;
    auto& nr = later.addSystem<NullRenderer>(later);
    later.runFrame(0.02f);
    EXPECT_EQ(nr.frame().passes.size(), 1u);
}

TEST_F(Fixture, StaticBatchMergesByMaterialKeepingWorldPlaces) {
    camera({102, 1, -10});
    SceneObject& root = e.scene().create("track");
    root.setPosition({100, 0, 0});
    root.setEulerAngles({0, 90, 0});
    for (int i = 0; i < 6; ++i) boxAt({100.0f + i, 0, 5}, i % 3 == 0 ? blue : red, &root);
    // A mirrored box stays outward-facing once merged.
    auto& mirrored = boxAt({100, 3, 5}, red, &root);
    mirrored.object().setLocalScale({-1, 2, 1});
    e.scene().create("empty", &root);

    int made = StaticBatch::combine(root);
    EXPECT_EQ(made, 2);
    int enabledOriginals = 0, batches = 0;
    std::size_t triangles = 0;
    for (MeshRenderer* m : root.getComponentsInChildren<MeshRenderer>()) {
        if (m->object().name() == "StaticBatch") {
            ++batches;
            triangles += m->mesh->data().triangleCount();
            EXPECT_TRUE(m->enabled());
        } else if (m->enabled()) {
            ++enabledOriginals;
        }
    }
    EXPECT_EQ(batches, 2);
    EXPECT_EQ(enabledOriginals, 0);
    EXPECT_EQ(triangles, 7u * 12);

    // The red batch holds the mirrored box: its vertices are back where they were in the world,
    // and every triangle still faces away from its box's centre.
    MeshRenderer* redBatch = nullptr;
    for (auto* m : root.getComponentsInChildren<MeshRenderer>()) {
        if (m->object().name() == "StaticBatch" && m->material == red) redBatch = m;
    }
    ASSERT_TRUE(redBatch);
    const MeshData& d = redBatch->mesh->data();
    Matrix4 toWorld = redBatch->object().localToWorld();
    const std::size_t last = d.positions.size() - 24;  // the mirrored box came last
    Vector3 centre;
    for (std::size_t i = last; i < d.positions.size(); ++i) centre += toWorld.transformPoint(d.positions[i]) / 24;
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 3, 1e-3f);
    EXPECT_NEAR(centre.z, 5, 1e-3f);
    for (std::size_t t = 0; t < d.indices.size(); t += 3) {
        if (d.indices[t] < last) continue;
        Vector3 a = d.positions[d.indices[t]], b = d.positions[d.indices[t + 1]], c = d.positions[d.indices[t + 2]];
        Vector3 local = root.inverseTransformPoint(centre);
        EXPECT_GT(dot(cross(c - a, b - a), (a + b + c) / 3 - local), 0);
        EXPECT_GT(dot(d.normals[d.indices[t]], (a + b + c) / 3 - local), 0);
    }
    frame();
    EXPECT_EQ(r->stats().drawCalls, 1 + 2);
}

TEST_F(Fixture, StaticBatchSplitsIntoCells) {
    SceneObject& root = e.scene().create("track");
    for (int i = 0; i < 8; ++i) boxAt({i * 30.0f, 0, 0}, red, &root);
    EXPECT_EQ(StaticBatch::combine(root, 100), 3);  // 0..90, 120..210 → x cells 0, 1, 2
}

TEST_F(Fixture, StaticBatchWorksUnderAHiddenRootAndLeavesHiddenPartsOut) {
    // Tracks are built hidden and shown when a race starts: their decor must batch all the same.
    SceneObject& root = e.scene().create("track");
    root.setActive(false);
    boxAt({0, 0, 0}, red, &root);
    boxAt({2, 0, 0}, red, &root);
    boxAt({4, 0, 0}, red, &root).object().setActive(false);
    EXPECT_EQ(StaticBatch::combine(root), 1);
    std::size_t triangles = 0;
    for (MeshRenderer* m : root.getComponentsInChildren<MeshRenderer>(true)) {
        if (m->object().name() == "StaticBatch") triangles += m->mesh->data().triangleCount();
    }
    EXPECT_EQ(triangles, 2u * 12);
}

TEST_F(Fixture, StaticBatchCutsAMeshWiderThanACell) {
    // One 300 m strip of road, as the track's road mesh is: cut into cells it can be culled.
    std::vector<Vector3> curve;
    for (int i = 0; i <= 30; ++i) curve.push_back({i * 10.0f, 0, 0});
    auto road = Mesh::make(buildRoadStrip(curve, {{-5, 0}, {5, 0}}), "road");
    const std::size_t whole = road->data().triangleCount();
    SceneObject& root = e.scene().create("track");
    e.scene().create("road", &root).addComponent<MeshRenderer>(road, red);
    EXPECT_GE(StaticBatch::combine(root, 100), 3);
    std::size_t triangles = 0;
    for (MeshRenderer* m : root.getComponentsInChildren<MeshRenderer>()) {
        if (m->object().name() == "StaticBatch") triangles += m->mesh->data().triangleCount();
    }
    EXPECT_EQ(triangles, whole);
}

TEST_F(Fixture, AFarMeshStandsInBeyondItsDistance) {
    Camera& cam = camera({0, 1, -10});
    auto ball = Mesh::make(buildSphere(0.5f), "ball");
    MeshRenderer& near = boxAt({0, 0, 0}, red);
    near.farMesh = ball;
    near.farDistance = 50;
    frame();
    ASSERT_EQ(r->frame().views[0].opaque.size(), 1u);
    EXPECT_EQ(r->frame().views[0].opaque[0].mesh, box.get());
    cam.object().setPosition({0, 1, -60});
    frame();
    ASSERT_EQ(r->frame().views[0].opaque.size(), 1u);
    EXPECT_EQ(r->frame().views[0].opaque[0].mesh, ball.get());
    EXPECT_EQ(r->stats().triangles, 1 + static_cast<std::int64_t>(ball->triangleCount()));
}

TEST_F(Fixture, StaticBatchGathersFarMeshesByCell) {
    // Two cells: one box with a far version (a ball) and one without in the first, one without
    // in the second. The first cell's far mesh is the ball and the plain box; the second has none.
    auto ball = Mesh::make(buildSphere(0.5f, 8, 6), "ball");
    SceneObject& root = e.scene().create("track");
    MeshRenderer& detailed = boxAt({0, 0, 0}, red, &root);
    detailed.farMesh = ball;
    detailed.farDistance = 200;
    boxAt({3, 0, 0}, red, &root);
    boxAt({130, 0, 0}, red, &root);
    EXPECT_EQ(StaticBatch::combine(root, 100), 2);
    EXPECT_FALSE(detailed.mesh);  // let go of: the batch draws it now
    std::vector<MeshRenderer*> batches;
    for (MeshRenderer* m : root.getComponentsInChildren<MeshRenderer>()) {
        if (m->object().name() == "StaticBatch") batches.push_back(m);
    }
    ASSERT_EQ(batches.size(), 2u);
    if (batches[0]->mesh->bounds().center().x > 50) std::swap(batches[0], batches[1]);
    EXPECT_EQ(batches[0]->mesh->triangleCount(), 2u * 12);
    ASSERT_TRUE(batches[0]->farMesh);
    EXPECT_EQ(batches[0]->farMesh->triangleCount(), ball->triangleCount() + 12);
    EXPECT_EQ(batches[0]->farDistance, 200);
    EXPECT_FALSE(batches[1]->farMesh);
}

// A mesh already drawn (its geometry on the GPU only) has nothing to merge: it stays as it is.
TEST_F(Fixture, StaticBatchLeavesMeshesAlreadyDrawnAsTheyAre) {
    SceneObject& root = e.scene().create("town");
    boxAt({0, 0, 0}, red, &root);
    MeshRenderer& drawn = boxAt({2, 0, 0}, red, &root);
    drawn.mesh = Mesh::make(buildBox({1, 1, 1}), "drawn");
    drawn.mesh->taken();  // as a drawing backend does
    EXPECT_EQ(StaticBatch::combine(root), 1);
    EXPECT_TRUE(drawn.enabled());
    ASSERT_TRUE(drawn.mesh);
    for (MeshRenderer* m : root.getComponentsInChildren<MeshRenderer>()) {
        if (m->object().name() == "StaticBatch") {
            EXPECT_EQ(m->mesh->triangleCount(), 12u);
        }
    }
}

TEST_F(Fixture, ShadowsFallOnTheGroundBelowTheVehicle) {
    camera({0, 5, -10});
    r->environment.sunDirection = Vector3{0, -1, 0};
    SceneObject& bike = e.scene().create("bike");
    bike.setPosition({0, 0.5f, 0});
    boxAt({0, 0.5f, 0}, red, &bike, true);  // resting on the ground: lowest point y = 0
    boxAt({0, 1.5f, 0}, red, &bike, true);  // on top of it
    frame();
    const auto& shadows = r->frame().views[0].shadows;
    ASSERT_EQ(shadows.size(), 2u);
    for (const auto& s : shadows) {
        for (const Vector3& p : box->data().positions) EXPECT_NEAR(s.model.transformPoint(p).y, 0.02f, 1e-4f);
        EXPECT_NEAR(s.alpha, r->environment.shadowStrength, 1e-5f);
    }
    // Sky, both boxes in one draw, both shadows in one.
    EXPECT_EQ(r->stats().drawCalls, 1 + 1 + 1);

    // With a ground query the shadow lands on what it reports, fainter the higher the vehicle.
    r->setGroundQuery([](Vector3, float& h, Vector3& n) {
        h = -1.5f;
        n = Vector3::up();
        return true;
    });
    frame();
    ASSERT_EQ(r->frame().views[0].shadows.size(), 2u);
    EXPECT_NEAR(r->frame().views[0].shadows[0].model.transformPoint({0, 0, 0}).y, -1.48f, 1e-4f);
    EXPECT_NEAR(r->frame().views[0].shadows[0].alpha, r->environment.shadowStrength * 0.75f, 1e-4f);
    // A sun below the horizon casts none.
    r->environment.sunDirection = Vector3{0, 1, 0};
    frame();
    EXPECT_TRUE(r->frame().views[0].shadows.empty());
}

TEST_F(Fixture, ShadowsFallFromTheFarMeshAndFadeOutTowardsTheirReach) {
    Camera& cam = camera({0, 5, -10});
    r->environment.sunDirection = Vector3{0, -1, 0};
    auto ball = Mesh::make(buildSphere(0.5f, 6, 4), "ball");
    MeshRenderer& body = boxAt({0, 0.5f, 0}, red, nullptr, true);
    body.farMesh = ball;
    body.farDistance = 50;
    frame();
    // Near: the box is drawn, its shadow is the ball's.
    ASSERT_EQ(r->frame().views[0].shadows.size(), 1u);
    EXPECT_EQ(r->frame().views[0].opaque[0].mesh, box.get());
    EXPECT_EQ(r->frame().views[0].shadows[0].mesh, ball.get());
    const float strength = r->environment.shadowStrength, reach = r->environment.shadowDistance;
    ASSERT_GT(reach, 50);
    EXPECT_NEAR(r->frame().views[0].shadows[0].alpha, strength, 1e-5f);
    // Across the last quarter of the reach the shadow fades, and beyond it there is none.
    for (auto [away, alpha] : {std::pair{0.875f, 0.5f}, {1.01f, 0.0f}}) {
        cam.object().setPosition({0, 0.5f, -away * reach});
        frame();
        const auto& shadows = r->frame().views[0].shadows;
        EXPECT_NEAR(shadows.empty() ? 0.0f : shadows[0].alpha, strength * alpha, 1e-3f) << away;
    }
    // No limit at 0.
    r->environment.shadowDistance = 0;
    frame();
    EXPECT_EQ(r->frame().views[0].shadows.size(), 1u);
}

TEST_F(Fixture, LightsGlowOnTheirOwnMeshAndADirectionalLightIsTheSun) {
    camera();
    auto& lamp = boxAt({0, 0, 0}, red);
    auto& light = lamp.object().addComponent<Light>();
    light.color = {1, 0.5f, 0};
    light.intensity = 4;
    boxAt({2, 0, 0}, red);
    frame();
    const auto& items = r->frame().views[0].opaque;
    ASSERT_EQ(items.size(), 2u);
    const DrawItem& lit = items[0].glow.r > 0 ? items[0] : items[1];
    const DrawItem& other = items[0].glow.r > 0 ? items[1] : items[0];
    EXPECT_NEAR(lit.glow.r, 0.5f, 1e-5f);
    EXPECT_NEAR(lit.glow.g, 0.25f, 1e-5f);
    EXPECT_EQ(other.glow.r, 0);
    EXPECT_EQ(r->frame().views[0].glowParticles.size(), 6u);  // the halo
    light.intensity = 0;
    frame();
    EXPECT_TRUE(r->frame().views[0].glowParticles.empty());

    SceneObject& sunObject = e.scene().create("sun");
    sunObject.setEulerAngles({90, 0, 0});  // pitched down: light travels straight down
    auto& sun = sunObject.addComponent<Light>();
    sun.type = LightType::Directional;
    sun.intensity = 0.5f;
    frame();
    const Environment& env = r->frame().views[0].environment;
    EXPECT_NEAR(env.sunDirection.y, -1, 1e-4f);
    EXPECT_NEAR(env.sunColor.r, 0.5f, 1e-5f);
}

TEST_F(Fixture, ParticlesLiveAndDieWithoutDrawing) {
    camera();
    SceneObject& o = e.scene().create("dust");
    auto& fx = o.addComponent<ParticleEffect>();
    fx.rate = 60;
    fx.lifetime = 0.5f;
    fx.speed = 0;
    EXPECT_FALSE(fx.isPlaying());
    frame();  // plays on start
    EXPECT_TRUE(fx.isPlaying());
    for (int i = 0; i < 20; ++i) frame();
    // 60 per second over a third of a second, none old enough to die yet.
    EXPECT_NEAR(static_cast<int>(fx.particles().size()), 20, 2);
    // Six vertices per camera-facing billboard, all within its size of the emitter.
    const auto& quads = r->frame().views[0].particles;
    // (Newborn ones are still fully transparent and skipped.)
    EXPECT_EQ(quads.size() % 6, 0u);
    EXPECT_GE(quads.size(), (fx.particles().size() - 2) * 6);
    for (const auto& v : quads) EXPECT_LT(v.position.length(), fx.size * fx.endSize);
    EXPECT_NEAR(quads[0].position.z, quads[1].position.z, 1e-4f);  // facing the camera (along Z)

    fx.setEmitting(false);
    std::size_t before = fx.particles().size();
    frame();
    EXPECT_LE(fx.particles().size(), before);
    EXPECT_TRUE(fx.isPlaying());
    fx.setEmitting(true);
    fx.stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.isAlive());
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_TRUE(fx.particles().empty());
    EXPECT_FALSE(fx.isAlive());

    // Never more than maxParticles; a burst replaces the oldest.
    fx.maxParticles = 10;
    fx.emit(25);
    EXPECT_EQ(fx.particles().size(), 10u);
    // The game's random sequence is untouched by effects.
    Engine plain;
    EXPECT_EQ(e.random().range(0, 1000000), plain.random().range(0, 1000000));
}

TEST_F(Fixture, SkidMarksJoinBreakAndFade) {
    camera({0, 3, -5});
    SceneObject& wheel = e.scene().create("wheel");
    auto& skid = wheel.addComponent<SkidTrail>();
    skid.fadeTime = 3;
    auto lay = [&](float z) { skid.addPoint({0, 0, z}, Vector3::up(), 0.2f, 1); };
    lay(0);
    lay(0.05f);  // closer than minSpacing: dropped
    lay(1);
    lay(2);
    EXPECT_EQ(skid.points().size(), 3u);
    skid.breakTrail();
    lay(3);
    lay(4);
    frame();
    // Segments 0-1, 1-2 and 3-4: the break leaves a gap.
    EXPECT_EQ(r->frame().skidMarks.size(), 3u * 6);
    // Across the ribbon: 0.2 m wide, lying on the ground.
    const auto& v = r->frame().skidMarks;
    EXPECT_NEAR(distance(v[0].position, v[1].position), 0.2f, 1e-4f);
    EXPECT_NEAR(v[0].position.y, 0.015f, 1e-4f);

    // Switched off: new points are ignored, old marks stay.
    skid.setEnabled(false);
    lay(5);
    EXPECT_EQ(skid.points().size(), 5u);
    frame();
    EXPECT_EQ(r->frame().skidMarks.size(), 3u * 6);
    skid.setEnabled(true);
    lay(6);  // starts a new ribbon
    EXPECT_FALSE(skid.points().back().joined);

    // Fading over the last third of fadeTime, then gone.
    EXPECT_NEAR(skid.alphaAt(skid.points().front(), skid.points().front().time + 1), skid.color.a, 1e-5f);
    EXPECT_NEAR(skid.alphaAt(skid.points().front(), skid.points().front().time + 2.5), skid.color.a * 0.5f, 1e-4f);
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_TRUE(skid.points().empty());
    EXPECT_TRUE(r->frame().skidMarks.empty());

    skid.maxPoints = 4;
    for (int i = 0; i < 10; ++i) lay(10.0f + i);
    EXPECT_EQ(skid.points().size(), 4u);
    EXPECT_FALSE(skid.points().front().joined);
}

struct Painter : OverlayPainter {
    std::shared_ptr<Texture> font = Texture::make("font", 2, 2);
    void paint(std::vector<OverlayBatch>& out, int w, int h) override {
        width = w;
        OverlayVertex v{{0, 0, 0}, {0, 0}, Color::white()};
        out.push_back({nullptr, {v, v, v}, false});
        out.push_back({nullptr, {v, v, v, v, v, v}, false});  // same texture: merged with the one before
        out.push_back({font, {v, v, v}, false});
        out.push_back({nullptr, {v, v, v}, true});
        out.push_back({font, {}, false});  // empty: skipped
        (void)h;
    }
    int width = 0;
};

TEST_F(Fixture, OverlaysLinesAndScreenshotsWithoutPixels) {
    camera();
    Painter p;
    r->addOverlayPainter(&p);
    r->addOverlayPainter(&p);  // once only
    r->drawLine({0, 0, 0}, {1, 1, 1}, Color::white());
    std::string shot;
    bool written = true;
    r->onScreenshot = [&](const std::string& path, bool ok) {
        shot = path;
        written = ok;
    };
    r->requestScreenshot("never.png");
    frame();
    EXPECT_EQ(p.width, 1280);
    ASSERT_EQ(r->frame().screenOverlays.size(), 2u);
    EXPECT_EQ(r->frame().screenOverlays[0].vertices.size(), 9u);
    EXPECT_EQ(r->frame().worldOverlays.size(), 1u);
    EXPECT_EQ(r->frame().lines.size(), 2u);
    // Sky, the lines, one world batch, two screen batches.
    EXPECT_EQ(r->stats().drawCalls, 1 + 1 + 1 + 2);
    EXPECT_EQ(shot, "never.png");
    EXPECT_FALSE(written);
    EXPECT_FALSE(r->screenshotPending());

    // Lines last one frame; a removed painter paints no more.
    r->removeOverlayPainter(&p);
    frame();
    EXPECT_TRUE(r->frame().lines.empty());
    EXPECT_TRUE(r->frame().screenOverlays.empty());
}

TEST_F(Fixture, AFrameNotAskedForIsNotGatheredYetLinesAndSkidMarksGo) {
    camera({0, 3, -5});
    boxAt({0, 0, 0}, red);
    auto& skid = e.scene().create("wheel").addComponent<SkidTrail>();
    skid.fadeTime = 1;
    skid.addPoint({0, 0, 0}, Vector3::up(), 0.2f, 1);
    bool wanted = false;
    r->gatherWhen = [&] { return wanted; };
    r->drawLine({0, 0, 0}, {1, 1, 1}, Color::white());
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_TRUE(r->frame().views.empty());
    EXPECT_EQ(r->stats().drawCalls, 0);
    EXPECT_TRUE(skid.points().empty());  // faded out as in a gathered frame

    // A screenshot asked for is answered (not written) in the next frame all the same.
    bool answered = false;
    r->onScreenshot = [&](const std::string&, bool) { answered = true; };
    r->requestScreenshot("never.png");
    frame();
    EXPECT_TRUE(answered);

    wanted = true;
    frame();
    ASSERT_EQ(r->frame().views.size(), 1u);
    EXPECT_EQ(r->frame().views[0].opaque.size(), 1u);
    EXPECT_TRUE(r->frame().lines.empty());  // the line was the skipped frame's
    EXPECT_EQ(r->stats().drawCalls, 1 + 1);
}

}  // namespace

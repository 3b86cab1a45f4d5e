#include "content/world.h"

#include <fmt/format.h>

#include "content/mesh_kit.h"
#include "content/track_meshes.h"
#include "content/vehicles.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batch.h"

namespace rovanta {

using engine::Color;
using engine::Matrix4;
using engine::MeshData;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

SceneObject& child(SceneObject& parent, std::string name) { return parent.scene().create(std::move(name), &parent); }

void place(SceneObject& o, const Pose& p) {
    o.setPosition(p.position);
    o.setRotation(p.rotation);
}

void show(SceneObject& o, MeshData data, const std::shared_ptr<engine::Material>& material, bool shadow = false) {
    o.addComponent<engine::MeshRenderer>(engine::Mesh::make(std::move(data), o.name()), material, shadow);
}

void trigger(SceneObject& o, const TriggerBox& box) {
    place(o, box.pose);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.setTrigger(true);
    c.setSize(box.size);
}

SceneObject& route(SceneObject& parent, std::string name, const std::vector<Pose>& points, const char* format) {
    SceneObject& r = child(parent, std::move(name));
    for (std::size_t i = 0; i < points.size(); ++i) place(child(r, fmt::format(fmt::runtime(format), i)), points[i]);
    return r;
}

struct TrafficMix {
    TrafficKind kind;
    unsigned paint;
};
// Most of the traffic is cars; every few places a van, a bus or a truck.
const TrafficMix kMix[] = {{TrafficKind::car, 0xc0392b}, {TrafficKind::car, 0xecf0f1}, {TrafficKind::van, 0x2e86c1},
                           {TrafficKind::car, 0x1c2833}, {TrafficKind::lolvo, 0x1e8449}, {TrafficKind::car, 0xf1c40f},
                           {TrafficKind::cementTruck, 0xd35400}, {TrafficKind::car, 0x7d3c98}, {TrafficKind::van, 0xf0f3f4},
                           {TrafficKind::car, 0x5d6d7e}, {TrafficKind::doserTruck, 0xa04000}, {TrafficKind::car, 0x2471a3}};

void traffic(engine::Engine& engine, TrackObjects& out, SceneObject& group, const std::vector<Pose>& lane, int count, int first,
             float skipNearStart, float lapLength) {
    // Evenly round the lap, none on the grid.
    int made = 0;
    for (int k = 0; made < count && k < count * 2; ++k) {
        const std::size_t at = lane.size() * static_cast<std::size_t>(k) / static_cast<std::size_t>(count) + lane.size() / (2 * static_cast<std::size_t>(count));
        const float along = lapLength * static_cast<float>(at) / static_cast<float>(lane.size());
        if (along < skipNearStart || along > lapLength - skipNearStart) continue;
        const TrafficMix& m = kMix[static_cast<std::size_t>(first + made) % std::size(kMix)];
        SceneObject& v = engine::instantiate(engine.scene(), trafficPrefab(m.kind, std::to_string(first + made), Color::hex(m.paint)),
                                             lane[at % lane.size()].position, lane[at % lane.size()].rotation, &group);
        out.vehicles.push_back(&v);
        ++made;
    }
}

}  // namespace

engine::Environment trackEnvironment(const TrackSettings& s) {
    engine::Environment e;
    e.skyHorizon = s.fog;
    e.fogColor = s.fog;
    e.skyTop = s.sky;
    e.fogStart = s.fogStart;
    e.fogEnd = s.fogEnd;
    e.ambientGround = Color(s.ground.r * 0.7f, s.ground.g * 0.7f, s.ground.b * 0.7f);
    return e;
}

engine::Environment garageEnvironment() {
    engine::Environment e;
    e.sunDirection = Vector3{0.45f, -0.8f, 0.55f}.normalized();
    e.sunColor = Color(0.95f, 0.9f, 0.82f);
    e.ambientSky = Color(0.5f, 0.52f, 0.58f);
    e.ambientGround = Color(0.3f, 0.28f, 0.27f);
    e.skyTop = Color::hex(0x1b1f27);
    e.skyHorizon = Color::hex(0x2a303a);
    e.skyBottom = Color::hex(0x15171c);
    e.fog = false;
    e.shadowStrength = 0.55f;
    return e;
}

TrackObjects buildTrack(engine::Engine& engine, const TrackLayout& t) {
    TrackObjects out;
    engine::Scene& scene = engine.scene();
    SceneObject& root = scene.create(fmt::format("track{}", t.index));
    out.root = &root;
    root.setActive(false);  // built hidden; colliders and triggers join the world when it is shown
    if (t.centreline.points.empty()) return out;

    // Everything that only looks shares one vertex-coloured material and is batched below.
    auto painted = engine::Material::make("trackPaint", Color::white());
    SceneObject& decor = child(root, "decor");
    show(child(decor, "road"), roadMesh(t), painted);
    show(child(decor, "land"), terrainMesh(t), painted);
    show(child(decor, "scenery"), sceneryMesh(t), painted);
    show(child(decor, "barriers"), barrierMesh(t, 0, t.barriers.size()), painted);
    engine::StaticBatch::combine(decor, 250);

    SceneObject& street = child(root, "street");
    street.setTag("street");
    street.addComponent<engine::MeshCollider>().setMesh(roadColliderMesh(t));
    out.street = &street;
    SceneObject& ground = child(root, "ground");
    ground.setTag("ground");
    ground.addComponent<engine::MeshCollider>().setMesh(terrainMesh(t));

    // Barrier colliders in pieces of about 120 m, so a contact reports a nearby object.
    constexpr std::size_t kPiece = 20;
    for (std::size_t i = 0, k = 0; i < t.barriers.size(); i += kPiece, ++k) {
        SceneObject& b = child(root, fmt::format("coliderBarrier{:03d}", k));
        b.addComponent<engine::MeshCollider>().setMesh(barrierMesh(t, i, i + kPiece));
    }

    out.route = &route(root, "wps", t.ridersRoute, "wp{:04d}");

    SceneObject& gates = child(root, "checkpoints");
    for (const TriggerBox& g : t.checkpoints) trigger(child(gates, g.name), g);
    SceneObject& lap = child(root, "lapLine");
    trigger(lap, t.lapLine);
    out.lapLine = &lap;
    {
        // The banner over the line that the lap line hides for a moment at each crossing.
        SceneObject& asli = child(lap, "asli");
        asli.setLocalPosition({0, 3.2f, -0.8f});
        MeshData banner;
        const float w = t.settings.halfRoad() * 1.2f;
        mesh::addBox(banner, Matrix4::identity(), {w, 0.9f, 0.15f}, Color::hex(0xf4d03f));
        for (int i = 0; i < 8; ++i)
            mesh::addBox(banner, Matrix4::trs({-w * 0.5f + w * (static_cast<float>(i) + 0.5f) / 8, 0, -0.09f}, {}, Vector3::one()),
                         {w / 16, 0.6f, 0.03f}, Color::hex(0x17202a));
        auto glow = engine::Material::make("lapBanner", Color::white(), false);
        show(asli, std::move(banner), glow);
    }

    SceneObject& zones = child(root, "brakeZones");
    for (const TriggerBox& z : t.brakeZones) trigger(child(zones, z.name), z);
    SceneObject& bumps = child(root, "bumps");
    for (const TriggerBox& b : t.bumps) trigger(child(bumps, b.name), b);

    int bladeNo = 0;
    auto steel = engine::Material::make("blade", Color::white());
    for (const Prop& p : t.scenery) {
        if (p.kind != PropKind::blade) continue;
        SceneObject& b = child(root, fmt::format("jeeraBlade{}", bladeNo++));
        b.setTag("jeeraBlade");
        place(b, p.pose);
        auto& c = b.addComponent<engine::BoxCollider>();
        c.setSize({1.2f, p.size.y, p.size.z});
        c.setCenter({0, p.size.y * 0.5f, 0});
        show(b, bladeMesh(p), steel, true);
    }

    SceneObject& lanes = child(root, "trafficRoutes");
    out.sameWayRoute = &route(lanes, "janayWala", t.sameWayLane, "{:04d}");
    out.oncomingRoute = &route(lanes, "anayWala", t.oncomingLane, "{:04d}");
    SceneObject& same = child(root, "janayWaliTraffic");
    SceneObject& oncoming = child(root, "aanayWaliTraffic");
    out.janayWaliTraffic = &same;
    out.aanayWaliTraffic = &oncoming;
    const float L = t.centreline.length;
    traffic(engine, out, same, t.sameWayLane, t.index == 2 ? 10 : 12, 0, 80, L);
    traffic(engine, out, oncoming, t.oncomingLane, t.index == 2 ? 8 : 10, 100, 80, L);

    SceneObject& grid = child(root, "grid");
    for (std::size_t i = 0; i < t.grid.size(); ++i) {
        SceneObject& g = child(grid, fmt::format("grid{}", i));
        place(g, t.grid[i]);
        out.grid.push_back(&g);
    }
    SceneObject& start = child(root, "playerStart");
    place(start, t.playerStart);
    out.playerStart = &start;
    return out;
}

GarageObjects buildGarage(engine::Engine& engine) {
    GarageObjects out;
    SceneObject& root = engine.scene().create("pappuGarage");
    out.root = &root;
    auto painted = engine::Material::make("garagePaint", Color::white());
    MeshData room;
    // Floor, three walls, a ceiling strip of lights and a workbench: a small showroom that the
    // menu camera looks into from the open side (-z).
    mesh::addBox(room, Matrix4::trs({0, -0.05f, 0}, {}, Vector3::one()), {16, 0.1f, 14}, Color::hex(0x4d5156));
    for (float x = -7; x <= 7; x += 2)
        mesh::addBox(room, Matrix4::trs({x, 0.003f, 0}, {}, Vector3::one()), {0.04f, 0.01f, 14}, Color::hex(0x3a3d41));
    mesh::addBox(room, Matrix4::trs({0, 3, 7}, {}, Vector3::one()), {16, 6, 0.3f}, Color::hex(0xc9ccd1));
    mesh::addBox(room, Matrix4::trs({-8, 3, 0}, {}, Vector3::one()), {0.3f, 6, 14}, Color::hex(0xb8bcc2));
    mesh::addBox(room, Matrix4::trs({8, 3, 0}, {}, Vector3::one()), {0.3f, 6, 14}, Color::hex(0xb8bcc2));
    mesh::addBox(room, Matrix4::trs({0, 1.2f, 6.84f}, {}, Vector3::one()), {16, 0.4f, 0.02f}, Color::hex(0xc0392b));
    for (float x : {-4.0f, 0.0f, 4.0f})
        mesh::addBox(room, Matrix4::trs({x, 5.9f, 0}, {}, Vector3::one()), {0.4f, 0.1f, 10}, Color::hex(0xfdfefe));
    mesh::addBox(room, Matrix4::trs({-5.5f, 0.45f, 5.6f}, {}, Vector3::one()), {3.5f, 0.9f, 1.2f}, Color::hex(0x6e4b2a));
    for (int i = 0; i < 4; ++i)
        mesh::addWheel(room, Matrix4::trs({5.8f, 0.35f + 0.22f * static_cast<float>(i), 5.5f}, Quaternion::euler(0, 0, 90), Vector3::one()),
                       0.34f, 0.2f, 12, Color::hex(0x1c1c1c), Color::hex(0x8c8c8c));
    SceneObject& shell = child(root, "garageRoom");
    show(shell, std::move(room), painted);

    SceneObject& table = child(root, "turntable");
    MeshData disc;
    mesh::addCylinder(disc, Matrix4::trs({0, 0.08f, 0}, {}, Vector3::one()), 2.4f, 0.16f, 32, Color::hex(0x2c3e50));
    mesh::addCylinder(disc, Matrix4::trs({0, 0.165f, 0}, {}, Vector3::one()), 2.2f, 0.01f, 32, Color::hex(0x34495e));
    for (int i = 0; i < 8; ++i)
        mesh::addBox(disc, Matrix4::trs({0, 0.172f, 0}, Quaternion::euler(0, 22.5f * static_cast<float>(i), 0), Vector3::one()),
                     {0.05f, 0.01f, 4.2f}, Color::hex(0xf39c12));
    show(table, std::move(disc), painted);
    out.turntable = &table;
    SceneObject& spot = child(table, "bikeSpot");
    spot.setLocalPosition({0, 0.17f, 0});
    out.bikeSpot = &spot;
    return out;
}

WorldObjects buildWorld(engine::Engine& engine) {
    WorldObjects w;
    w.garage = buildGarage(engine);
    for (int i = 0; i < 3; ++i) {
        w.layouts[static_cast<std::size_t>(i)] = buildTrackLayout(i, loadTrack(i));
        w.tracks[static_cast<std::size_t>(i)] = buildTrack(engine, w.layouts[static_cast<std::size_t>(i)]);
    }
    return w;
}

}  // namespace rovanta

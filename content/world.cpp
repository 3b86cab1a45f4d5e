#include "content/world.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "content/mesh_kit.h"
#include "content/track_decor.h"
#include "content/track_meshes.h"
#include "content/vehicles.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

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

// The checkpoints, the lap line, the brake zones and the bumps are read for the bikes alone:
// traffic drives through them untested.
void trigger(SceneObject& o, const TriggerBox& box) {
    place(o, box.pose);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.setTrigger(true);
    c.setSize(box.size);
    c.setMeets(engine::meets::dynamicBodies | engine::meets::bodyTriggers);
}

// The road, the land and the barriers are met by what rides and falls on them; the triggers that
// ride on bodies (traffic zones, the recycler's volume round the bike, the bikes' own) pass
// through them unreported, where they would be tested against hundreds of triangles and walls
// every step for events nobody reads.
constexpr unsigned kRidden = engine::meets::dynamicBodies;

// Barrier pieces [first, last) as physics sees them: smooth walls on the barrier line, from
// under the road to well above the drawn barrier, so nothing jumps them. Each wall is a solid
// box (contacts with boxes are clean where a triangle mesh's edges bend them), straight runs
// merged into one; the walls meet at their inner corners, so a bike sliding along meets no edge.
void barrierWalls(SceneObject& piece, const TrackLayout& t, std::size_t first, std::size_t last) {
    constexpr float kThick = 1.0f, kBelow = 1.0f, kAbove = 3.0f, kStraight = 0.9998f;  // about 1 degree
    for (std::size_t i = first; i < last;) {
        const BarrierSegment& a = t.barriers[i];
        Vector3 dir = (a.b - a.a).normalized();
        std::size_t j = i + 1;
        while (j < last && t.barriers[j].side == a.side &&
               engine::distance(t.barriers[j].a, t.barriers[j - 1].b) < 0.01f &&
               engine::dot((t.barriers[j].b - t.barriers[j].a).normalized(), dir) > kStraight) {
            ++j;
        }
        const Vector3 from = a.a, to = t.barriers[j - 1].b;
        i = j;
        const Vector3 along = to - from;
        const float len = along.length();
        if (len < 1e-3f) continue;
        const Vector3 out = engine::cross(Vector3::up(), along).normalized() * static_cast<float>(a.side);
        SceneObject& wall = child(piece, piece.name());
        place(wall, {(from + to) * 0.5f + out * (kThick * 0.5f) + Vector3{0, (kAbove - kBelow) * 0.5f, 0},
                     Quaternion::lookRotation(along / len, Vector3::up())});
        auto& box = wall.addComponent<engine::BoxCollider>();
        box.setSize({kThick, kBelow + kAbove, len});
        box.setMeets(kRidden);
        // Smooth concrete: a bike that meets a barrier slides along it and loses speed, but is
        // not caught and turned (what else a contact costs is the contact rules' business).
        box.setFriction(0.3f);
    }
}

SceneObject& route(SceneObject& parent, std::string name, const std::vector<Pose>& points, const char* format) {
    SceneObject& r = child(parent, std::move(name));
    for (std::size_t i = 0; i < points.size(); ++i) place(child(r, fmt::format(fmt::runtime(format), i)), points[i]);
    return r;
}

// The traffic's progress marker (on the player's bike) starts at waypoint 1027 of the same-way
// route and steps on as the bike passes the waypoints, so that route is numbered to have 1027
// where the player starts.
constexpr std::size_t kMarkerStart = 1027;
std::vector<Pose> numberedFromMarker(const std::vector<Pose>& lane, Vector3 start) {
    if (lane.size() <= kMarkerStart) return lane;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < lane.size(); ++i) {
        const Vector3 a = lane[i].position - start, b = lane[nearest].position - start;
        if (a.x * a.x + a.z * a.z < b.x * b.x + b.z * b.z) nearest = i;
    }
    std::vector<Pose> out(lane.size());
    for (std::size_t i = 0; i < lane.size(); ++i)
        out[(i + lane.size() + kMarkerStart - nearest) % lane.size()] = lane[i];
    return out;
}

struct TrafficMix {
    TrafficKind kind;
    unsigned paint;
};
// Most of the traffic is cars; every few places a van, a bus or a truck.
const TrafficMix kMix[] = {
    {TrafficKind::car, 0xc0392b},         {TrafficKind::car, 0xecf0f1},        {TrafficKind::van, 0x2e86c1},
    {TrafficKind::car, 0x1c2833},         {TrafficKind::lolvo, 0x1e8449},      {TrafficKind::car, 0xf1c40f},
    {TrafficKind::cementTruck, 0xd35400}, {TrafficKind::car, 0x7d3c98},        {TrafficKind::van, 0xf0f3f4},
    {TrafficKind::car, 0x5d6d7e},         {TrafficKind::doserTruck, 0xa04000}, {TrafficKind::car, 0x2471a3}};

void traffic(engine::Engine& engine, TrackObjects& out, SceneObject& group, const std::vector<Pose>& lane, int count,
             int first, float skipNearStart, float lapLength) {
    // Evenly round the lap, none on the grid.
    int made = 0;
    for (int k = 0; made < count && k < count * 2; ++k) {
        const std::size_t at = lane.size() * static_cast<std::size_t>(k) / static_cast<std::size_t>(count) +
                               lane.size() / (2 * static_cast<std::size_t>(count));
        const float along = lapLength * static_cast<float>(at) / static_cast<float>(lane.size());
        if (along < skipNearStart || along > lapLength - skipNearStart) continue;
        const TrafficMix& m = kMix[static_cast<std::size_t>(first + made) % std::size(kMix)];
        SceneObject& v = engine::instantiate(engine.scene(),
                                             trafficPrefab(m.kind, std::to_string(first + made), Color::hex(m.paint)),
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

TrackObjects buildTrack(engine::Engine& engine, const TrackLayout& t, DecorBuild decorBuild) {
    TrackObjects out;
    engine::Scene& scene = engine.scene();
    SceneObject& root = scene.create(fmt::format("track{}", t.index));
    out.root = &root;
    root.setActive(false);  // built hidden; colliders and triggers join the world when it is shown
    if (t.centreline.points.empty()) return out;

    child(root, "decor");  // filled when the track is shown
    auto& decor = root.addComponent<TrackDecor>();
    decor.layout = std::make_shared<const TrackLayout>(t);
    decor.behindLoadingView = decorBuild == DecorBuild::behindLoadingView;

    SceneObject& street = child(root, "street");
    street.setTag("street");
    // The surfaces physics meets are worked out when the track is first shown.
    auto& road = street.addComponent<engine::MeshCollider>();
    road.setMesh([layout = decor.layout] { return roadColliderMesh(*layout); });
    road.setMeets(kRidden);
    out.street = &street;
    SceneObject& ground = child(root, "ground");
    ground.setTag("ground");
    auto& land = ground.addComponent<engine::MeshCollider>();
    land.setMesh([layout = decor.layout] { return terrainMesh(*layout); });
    land.setMeets(kRidden);

    // Barrier colliders in pieces of about 120 m, so a contact reports a nearby object.
    constexpr std::size_t kPiece = 20;
    for (std::size_t i = 0, k = 0; i < t.barriers.size(); i += kPiece, ++k) {
        barrierWalls(child(root, fmt::format("coliderBarrier{:03d}", k)), t, i,
                     std::min(i + kPiece, t.barriers.size()));
    }

    out.route = &route(root, "wps", t.ridersRoute, "wp{:04d}");
    out.playerLane = &route(root, "playerLane", t.playerLane, "{:04d}");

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
            mesh::addBox(
                banner,
                Matrix4::trs({-w * 0.5f + w * (static_cast<float>(i) + 0.5f) / 8, 0, -0.09f}, {}, Vector3::one()),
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
    out.sameWayRoute = &route(lanes, "janayWala", numberedFromMarker(t.sameWayLane, t.playerStart.position), "{:04d}");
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
    auto glowing = engine::Material::make("garageLights", Color::white(), false);
    auto haze = engine::Material::make("garageBeam", Color::white(), false);
    haze->transparent = true;
    haze->doubleSided = true;
    auto at = [](Vector3 p, Quaternion q = Quaternion::identity()) { return Matrix4::trs(p, q, Vector3::one()); };

    // A showroom that the menu camera looks into from the open side (-z): a dark tiled floor, a
    // two-tone back wall with a soft light panel behind the turntable, side walls with
    // chequered banners, ceiling light strips, a tool chest, a workbench, tyres and helmets.
    MeshData room, lights;
    mesh::addBox(room, at({0, -0.05f, 0}), {16, 0.1f, 14}, Color::hex(0x2c3036));
    for (float x = -6; x <= 6; x += 2) mesh::addBox(room, at({x, 0.002f, 0}), {0.03f, 0.01f, 14}, Color::hex(0x3a3f46));
    for (float z = -6; z <= 6; z += 2) mesh::addBox(room, at({0, 0.002f, z}), {16, 0.01f, 0.03f}, Color::hex(0x3a3f46));
    const Color lowWall = Color::hex(0x33373e), highWall = Color::hex(0x585f69), stripe = Color::hex(0xe0661c);
    mesh::addBox(room, at({0, 0.6f, 7}), {16, 1.2f, 0.3f}, lowWall);
    mesh::addBox(room, at({0, 1.23f, 6.9f}), {16, 0.06f, 0.16f}, stripe);
    mesh::addBox(room, at({0, 3.63f, 7}), {16, 4.74f, 0.3f}, highWall);
    for (float side : {-1.0f, 1.0f}) {
        mesh::addBox(room, at({side * 8, 0.6f, 0}), {0.3f, 1.2f, 14}, lowWall);
        mesh::addBox(room, at({side * 7.9f, 1.23f, 0}), {0.16f, 0.06f, 14}, stripe);
        mesh::addBox(room, at({side * 8, 3.63f, 0}), {0.3f, 4.74f, 14}, highWall);
        // Chequered banners hanging on the side walls.
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 3; ++j)
                mesh::addBox(
                    room, at({side * 7.84f, 3.2f + 0.3f * static_cast<float>(j), 1.0f + 0.3f * static_cast<float>(i)}),
                    {0.02f, 0.3f, 0.3f}, (i + j) % 2 ? Color::hex(0x15171a) : Color::hex(0xf2f2f2));
        // Wall lamps either side of the light panel.
        mesh::addBox(lights, at({side * 5.2f, 2.6f, 6.83f}), {0.25f, 2.2f, 0.04f}, Color::hex(0xffd9a8));
    }
    mesh::addBox(room, at({0, 6.05f, 0}), {16, 0.1f, 14}, Color::hex(0x24272c));
    // The light panel behind the bike (a frame round a glowing face) and the ceiling strips.
    mesh::addBox(room, at({0, 2.5f, 6.82f}), {6.4f, 2.6f, 0.06f}, Color::hex(0x1e2126));
    mesh::addBox(lights, at({0, 2.5f, 6.78f}), {6.0f, 2.2f, 0.04f}, Color::hex(0xa9bed4));
    for (float x : {-3.0f, 0.0f, 3.0f}) mesh::addBox(lights, at({x, 5.96f, 0}), {0.3f, 0.06f, 9}, Color::hex(0xfdfcf5));
    mesh::addCylinder(lights, at({0, 5.95f, 0}), 2.6f, 0.04f, 32, Color::hex(0xfdf6e3));

    // Left: a red tool chest and a workbench; right: stacked tyres and a helmet shelf.
    mesh::addBox(room, at({-6.2f, 0.55f, 5.9f}), {1.4f, 1.1f, 0.7f}, Color::hex(0xb3261e));
    for (int i = 0; i < 5; ++i)
        mesh::addBox(room, at({-6.2f, 0.2f + 0.18f * static_cast<float>(i), 5.54f}), {1.2f, 0.02f, 0.02f},
                     Color::hex(0x2a2a2a));
    mesh::addBox(room, at({-3.9f, 0.9f, 6.2f}), {2.6f, 0.08f, 0.9f}, Color::hex(0x7a5533));
    for (float x : {-5.1f, -2.7f})
        for (float z : {5.85f, 6.55f})
            mesh::addBox(room, at({x, 0.43f, z}), {0.08f, 0.86f, 0.08f}, Color::hex(0x3c3c3c));
    for (int i = 0; i < 4; ++i)
        mesh::addWheel(room, at({5.9f, 0.12f + 0.22f * static_cast<float>(i), 5.9f}, Quaternion::euler(0, 0, 90)),
                       0.34f, 0.2f, 14, Color::hex(0x1c1c1c), Color::hex(0x8c8c8c));
    mesh::addBox(room, at({4.2f, 1.5f, 6.65f}), {1.8f, 0.05f, 0.4f}, Color::hex(0x7a5533));
    const unsigned helmets[] = {0xc8102e, 0xf4f4f0, 0x1f4e8c};
    for (int i = 0; i < 3; ++i) {
        MeshData ball = engine::buildSphere(0.16f, 10, 7);
        ball.colors.assign(ball.positions.size(), Color::hex(helmets[i]));
        mesh::append(room, ball, at({3.6f + 0.6f * static_cast<float>(i), 1.68f, 6.65f}));
    }
    for (float x : {-2.6f, 2.6f}) mesh::addCone(room, at({x, 0, 2.6f}), 0.18f, 0.5f, 8, Color::hex(0xf06a12));
    SceneObject& shell = child(root, "garageRoom");
    show(shell, std::move(room), painted);
    SceneObject& lamps = child(root, "garageLights");
    show(lamps, std::move(lights), glowing);

    // A soft beam from the ceiling ring onto the turntable.
    SceneObject& beam = child(root, "garageBeam");
    MeshData shaft;
    mesh::addCone(shaft, at({0, 5.9f, 0}, Quaternion::euler(180, 0, 0)), 2.6f, 5.9f, 24, Color(1, 0.96f, 0.85f, 0.06f));
    show(beam, std::move(shaft), haze);

    // What the bike stands on; it does not turn, the turntable's look does.
    SceneObject& deck = child(root, "turntableDeck");
    auto& top = deck.addComponent<engine::BoxCollider>();
    top.setSize({3.4f, 0.17f, 3.4f});
    top.setCenter({0, 0.085f, 0});

    SceneObject& table = child(root, "turntable");
    MeshData disc, rim;
    mesh::addCylinder(disc, at({0, 0.075f, 0}), 2.4f, 0.15f, 40, Color::hex(0x3b4048));
    mesh::addCylinder(disc, at({0, 0.16f, 0}), 2.3f, 0.02f, 40, Color::hex(0x555c65));
    mesh::addCylinder(disc, at({0, 0.172f, 0}), 0.9f, 0.004f, 32, Color::hex(0x4a5059));
    for (int i = 0; i < 12; ++i)
        mesh::addBox(disc, at({0, 0.171f, 0}, Quaternion::euler(0, 15.0f * static_cast<float>(i), 0)),
                     {0.025f, 0.002f, 4.5f}, Color::hex(0x62696f));
    mesh::addCylinder(rim, at({0, 0.12f, 0}), 2.42f, 0.03f, 40, Color::hex(0xff8a1f));
    show(table, std::move(disc), painted);
    SceneObject& glow = child(table, "turntableGlow");
    show(glow, std::move(rim), glowing);
    out.turntable = &table;
    SceneObject& spot = child(table, "bikeSpot");
    spot.setLocalPosition({0, 0.17f, 0});
    out.bikeSpot = &spot;
    return out;
}

WorldObjects buildWorld(engine::Engine& engine, DecorBuild decor) {
    WorldObjects w;
    w.garage = buildGarage(engine);
    int built = 0;
    for (int i = 0; i < 3; ++i) {
        const TrackSettings settings = loadTrack(i);
        // A track its file leaves out gets no objects at all; the others still play.
        if (settings.points.empty()) continue;
        w.layouts[static_cast<std::size_t>(i)] = buildTrackLayout(i, settings);
        w.tracks[static_cast<std::size_t>(i)] = buildTrack(engine, w.layouts[static_cast<std::size_t>(i)], decor);
        ++built;
    }
    if (built == 0) {
        std::fprintf(stderr, "%s: no track in %s/tracks can be played\n", program_invocation_short_name,
                     engine::dataDirectory().c_str());
        std::exit(1);
    }
    return w;
}

std::optional<int> checkpointNumber(std::string_view name) {
    if (!name.empty() && name.front() == '+') name.remove_prefix(1);
    int n = 0;
    const char* end = name.data() + name.size();
    auto [at, error] = std::from_chars(name.data(), end, n);
    if (name.empty() || error != std::errc() || at != end) return std::nullopt;
    return n;
}

}  // namespace rovanta

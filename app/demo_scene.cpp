/*
 * Generates a winding road with its textures, roadside props and a vehicle, then drives the
 * vehicle and a camera along it. Road mesh, props, vehicle and camera all take their sideways
 * position from demoRoadX, so a change to that curve moves them together. buildDemoScene creates
 * the objects once and gives DemoRide references to the camera, skid marks and tail light; from
 * then on DemoRide places everything that moves, each frame, from a single travelled distance.
 */
#include "app/demo_scene.h"

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/skid_trail.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture.h"

namespace app {

using namespace engine;

namespace {

constexpr float kRoadLength = 900;  // metres
constexpr float kRoadHalfWidth = 4.5f;
constexpr float kSpeed = 14;  // metres per second

// A quick hash for texture grain: the same picture every run.
float grain(int x, int y, int seed) {
    // Unsigned arithmetic, so the large products wrap around by definition instead of overflowing.
    // The low 16 bits of the mixed result become a value from 0 to 1, both ends included.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

std::shared_ptr<Texture> roadTexture() {
    const int w = 128, h = 256;
    auto t = Texture::make("demo road", w, h);
    t->repeat = true;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
            // Fine grain per texel less a coarser one in 4 by 4 blocks, which keeps the grey
            // between 0.31 and 0.40, well below the 0.86 of the painted lines.
            float g = 0.34f + 0.06f * grain(x, y, 1) - 0.03f * grain(x / 4, y / 4, 2);
            Color c{g, g, g * 1.03f};
            // Sampled at texel centres, each edge line covers four columns (4 to 7 and 120 to 123)
            // and the centre line columns 62 to 65. The centre line fills only the first half of
            // the rows, so repeating the texture turns it into dashes.
            bool edge = (u > 0.035f && u < 0.065f) || (u > 0.935f && u < 0.965f);
            bool dash = u > 0.488f && u < 0.512f && v < 0.5f;
            if (edge || dash) c = {0.86f, 0.86f, 0.82f};
            t->setPixel(x, y, c);
        }
    }
    return t;
}

std::shared_ptr<Texture> grassTexture() {
    const int n = 64;
    auto t = Texture::make("demo grass", n, n);
    t->repeat = true;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float g = grain(x, y, 3) * 0.5f + grain(x / 8, y / 8, 4) * 0.5f;
            // Stays close to white, no channel under 0.8, because the green itself comes from the
            // grass material's colour.
            t->setPixel(x, y, {0.85f + 0.15f * g, 0.9f + 0.1f * g, 0.8f + 0.2f * g});
        }
    }
    return t;
}

// Follows a point along the road with the camera behind and above it; the vehicle rides at
// the point and lays skid marks.
class DemoRide : public Component {
public:
    ObjectRef camera;
    ObjectRef skidMarks;
    ObjectRef tailLight;
    float distance = 0;

    void onFrame() override {
        float dt = engine().time().deltaTime;
        distance += kSpeed * dt;
        // Starts over at 780 m, after roughly 56 s of game time, so the vehicle, 14 m ahead of
        // this distance, still has over 100 m of road in front of it.
        if (distance > kRoadLength - 120) distance = 0;
        float z = distance + 14;
        Vector3 at{demoRoadX(z), 0, z};
        // The heading is the line to a point 2 m further on. The two points differ in z, so the
        // direction is never zero.
        Vector3 ahead{demoRoadX(z + 2), 0, z + 2};
        object().setPosition(at);
        object().setRotation(Quaternion::lookRotation(ahead - at));
        if (SceneObject* c = camera.get()) {
            Vector3 cam{demoRoadX(distance), 3.2f, distance};
            c->setPosition(cam);
            c->setRotation(Quaternion::lookRotation(at + Vector3{0, 0.6f, 0} - cam));
        }
        // Brakes now and then: the tail light glows and the tyre marks the road.
        float phase = std::fmod(static_cast<float>(engine().time().time), 6.0f);
        // Brakes for 1.5 s in every 6 s of game time. The speed does not change, so each braking
        // leaves about 21 m of marks.
        bool braking = phase > 3.5f && phase < 5.0f;
        Light* light = tailLight ? tailLight->getComponent<Light>() : nullptr;
        // Closes a tenth of the remaining gap each frame: the first braking frame takes the light
        // from 0.6 to 1.34.
        if (light) light->intensity = lerp(light->intensity, braking ? 8.0f : 0.6f, 0.1f);
        if (SkidTrail* skid = skidMarks ? skidMarks->getComponent<SkidTrail>() : nullptr) {
            // Points are laid under the rear wheel. Breaking the trail between brakings keeps the
            // next marks from being joined to the last ones.
            if (braking) skid->addPoint(object().transformPoint({0, 0.0f, -0.7f}), Vector3::up(), 0.18f, 1);
            else skid->breakTrail();
        }
    }
};

std::shared_ptr<Mesh> meshOf(MeshData d, const char* name) { return Mesh::make(std::move(d), name); }

}  // namespace

// Two sines of about 440 m and 145 m wavelength. The offset stays within 13 m of zero and is 0 at
// z = 0.
float demoRoadX(float z) { return 9.0f * std::sin(z / 70.0f) + 4.0f * std::sin(z / 23.0f); }

void buildDemoScene(Engine& engine) {
    Scene& scene = engine.scene();

    // --- ground and road ------------------------------------------------------------------------
    auto grass = Material::make("grass", Color::hex(0x5f8f3e));
    grass->texture = grassTexture();
    grass->textureScale = {1, 1};
    auto road = Material::make("road", Color::white());
    road->texture = roadTexture();
    auto verge = Material::make("verge", Color::hex(0x9a8f78));

    SceneObject& world = scene.create("DemoWorld");
    SceneObject& ground = scene.create("Ground", &world);
    // Ground at -0.03, shoulders at 0.01 and road at 0.02: the separate heights keep the
    // overlapping surfaces from flickering through each other.
    ground.setLocalPosition({0, -0.03f, kRoadLength * 0.5f - 100});
    ground.addComponent<MeshRenderer>(meshOf(buildPlane(1400, kRoadLength + 600, {175, 175}), "ground"), grass);

    std::vector<Vector3> curve;
    // One point every 4 m, starting 60 m before zero so that there is road behind the camera at
    // the start of a lap.
    for (float z = -60; z <= kRoadLength; z += 4) curve.push_back({demoRoadX(z), 0.02f, z});
    SceneObject& roadObject = scene.create("Road", &world);
    roadObject.addComponent<MeshRenderer>(
        meshOf(buildRoadStrip(curve, {{-kRoadHalfWidth, 0}, {kRoadHalfWidth, 0}}, 12), "road"), road);
    // Gravel shoulders a little lower on both sides.
    SceneObject& shoulders = scene.create("Shoulders", &world);
    auto shoulder = [&](float from, float to) { return buildRoadStrip(curve, {{from, -0.01f}, {to, -0.01f}}, 12); };
    // Each shoulder is 1.4 m wide and begins exactly at the road's edge, 4.5 m from the centre;
    // both go into one mesh.
    MeshData both = shoulder(-kRoadHalfWidth - 1.4f, -kRoadHalfWidth);
    appendMesh(both, shoulder(kRoadHalfWidth, kRoadHalfWidth + 1.4f));
    shoulders.addComponent<MeshRenderer>(meshOf(std::move(both), "shoulders"), verge);

    // --- roadside props, batched: a few draw calls for all of them --------------------------------
    SceneObject& props = scene.create("Props", &world);
    // One white material for all props; their colours are baked into the vertices, so the
    // batch is one draw per cell however many kinds of prop there are.
    auto propsMaterial = Material::make("props", Color::white());
    auto tinted = [](MeshData d, Color c) {
        // The loop only overwrites colours that are already there, so the mesh has to be completed
        // first.
        completeMesh(d);
        for (auto& v : d.colors) v = c;
        return Mesh::make(std::move(d), "prop");
    };
    const unsigned crateColors[] = {0xd9534f, 0xf0ad4e, 0x3f7fbf, 0xe8e2d0};
    std::shared_ptr<Mesh> crates[4];
    for (int i = 0; i < 4; ++i) crates[i] = tinted(buildBox({1.6f, 1.6f, 1.6f}), Color::hex(crateColors[i]));
    auto trunkMesh = tinted(buildCylinder(0.22f, 2.4f, 8), Color::hex(0x6b4a2f));
    auto crownMesh = tinted(buildSphere(1.6f, 12, 8), Color::hex(0x3d7a3a));
    int n = 0;
    // Gives 39 crates, from z = 20 to 856, each with a tree 11 m further on across the road. Sides
    // alternate with n, and the remainders of n vary spacing, colour and angle identically on
    // every run.
    for (float z = 20; z < kRoadLength - 40; z += 22, ++n) {
        float side = (n % 2 == 0) ? 1.0f : -1.0f;
        float x = demoRoadX(z) + side * (kRoadHalfWidth + 4.0f + static_cast<float>(n % 3));
        SceneObject& crate = scene.create("Crate", &props);
        crate.setLocalPosition({x, 0.8f, z});
        // A turn below 90 degrees is enough for a box with a square base; n = 3 gives 111 % 90 =
        // 21.
        crate.setLocalEulerAngles({0, static_cast<float>(n * 37 % 90), 0});
        crate.addComponent<MeshRenderer>(crates[n % 4], propsMaterial, true);
        float tz = z + 11;
        float tx = demoRoadX(tz) - side * (kRoadHalfWidth + 7.0f + static_cast<float>(n % 4) * 2);
        SceneObject& tree = scene.create("Tree", &props);
        tree.setLocalPosition({tx, 0, tz});
        SceneObject& t = scene.create("Trunk", &tree);
        t.setLocalPosition({0, 1.2f, 0});
        t.addComponent<MeshRenderer>(trunkMesh, propsMaterial, true);
        SceneObject& c = scene.create("Crown", &tree);
        // Stretched to 2 m above and below its centre, the crown spans 1.2 to 5.2 m and hides the
        // top of the 2.4 m trunk.
        c.setLocalPosition({0, 3.2f, 0});
        c.setLocalScale({1, 1.25f, 1});
        c.addComponent<MeshRenderer>(crownMesh, propsMaterial, true);
    }
    // Has to follow the loop, when all crates and trees are in place under props.
    StaticBatch::combine(props, 300);

    // --- a small vehicle with a tail light, exhaust and skid marks -------------------------------
    auto paint = Material::make("paint", Color::hex(0xc0392b));
    auto dark = Material::make("trim", Color::hex(0x2b2d33));
    auto tyres = Material::make("tyres", Color::white());
    auto lamp = Material::make("tail lamp", Color::hex(0x5a1010));
    SceneObject& vehicle = scene.create("DemoVehicle");
    SceneObject& body = scene.create("Body", &vehicle);
    body.setLocalPosition({0, 0.75f, 0});
    body.addComponent<MeshRenderer>(meshOf(buildBox({0.5f, 0.45f, 1.5f}), "body"), paint, true);
    SceneObject& seat = scene.create("Seat", &vehicle);
    seat.setLocalPosition({0, 1.02f, -0.25f});
    seat.addComponent<MeshRenderer>(meshOf(buildBox({0.34f, 0.12f, 0.7f}), "seat"), dark, true);
    SceneObject& rider = scene.create("Rider", &vehicle);
    rider.setLocalPosition({0, 1.45f, -0.15f});
    rider.setLocalEulerAngles({25, 0, 0});
    rider.addComponent<MeshRenderer>(meshOf(buildCapsule(0.22f, 0.95f), "rider"), dark, true);
    auto wheelMesh = meshOf(buildWheel(0.34f, 0.16f), "wheel");
    for (float z : {0.72f, -0.72f}) {
        SceneObject& w = scene.create("Wheel", &vehicle);
        // The height equals the wheel's radius, so the tyres touch the vehicle's origin plane,
        // which DemoRide keeps at y = 0.
        w.setLocalPosition({0, 0.34f, z});
        w.addComponent<MeshRenderer>(wheelMesh, tyres, true);
    }
    SceneObject& tail = scene.create("TailLight", &vehicle);
    tail.setLocalPosition({0, 0.85f, -0.77f});
    tail.addComponent<MeshRenderer>(meshOf(buildBox({0.3f, 0.1f, 0.04f}), "tail lamp"), lamp);
    auto& light = tail.addComponent<Light>();
    light.color = Color::hex(0xff2a1a);
    // The same value DemoRide fades to when not braking, so the light does not shift at the start.
    light.intensity = 0.6f;
    light.haloSize = 0.7f;
    SceneObject& exhaust = scene.create("Exhaust", &vehicle);
    exhaust.setLocalPosition({0.18f, 0.45f, -0.8f});
    auto& smoke = exhaust.addComponent<ParticleEffect>();
    smoke.startColor = {0.85f, 0.85f, 0.88f, 0.35f};
    smoke.direction = {0, 0.4f, -1};
    smoke.rate = 25;
    smoke.lifetime = 1.4f;
    smoke.speed = 1.2f;
    smoke.size = 0.25f;
    smoke.endSize = 4;
    // Kept outside the vehicle's hierarchy so that the marks stay on the road while the vehicle
    // moves on.
    SceneObject& marks = scene.create("SkidMarks");
    marks.addComponent<SkidTrail>();

    SceneObject& cameraObject = scene.create("DemoCamera");
    auto& camera = cameraObject.addComponent<Camera>();
    cameraObject.addComponent<engine::AudioListener>();
    camera.fieldOfView = 60;
    camera.farClip = 800;
    // The camera gets no position here; DemoRide sets it on its first frame.
    auto& ride = vehicle.addComponent<DemoRide>();
    ride.camera = cameraObject.ref();
    ride.skidMarks = marks.ref();
    ride.tailLight = tail.ref();

    // HUD: the speed text and the clickable button go here, on a screen canvas over the view.
}

}  // namespace app

/*
 * Builds traffic vehicles from coloured boxes and cylinders. trafficPrefab returns a recipe whose
 * build step picks the shape function for the kind, takes a body mesh and wheel centres from it,
 * and hangs a solid body and its wheels under a root that carries the trigger zone. trafficSize
 * feeds both the meshes and the colliders, so what is drawn and what is hit stay close. The shapes
 * share one frame: the ground is y = 0, z points forward, and the origin lies under the middle.
 */
#include "content/vehicles.h"

#include "content/mesh_kit.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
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

const Color kGlass = Color::hex(0x2a3846), kDark = Color::hex(0x222428), kLightF = Color::hex(0xfff6d8),
            kLightR = Color::hex(0xb01818), kChrome = Color::hex(0xb9bec4);

Matrix4 at(Vector3 p, Quaternion q = {}) { return Matrix4::trs(p, q, Vector3::one()); }

// What a shape function hands to the prefab. The default radius and width are the car's; the van
// changes just the radius. Each wheel centre sits one radius above y = 0 so the tyres touch the
// ground, so a new radius needs new centres too.
struct Shape {
    MeshData body;
    std::vector<Vector3> wheels;  // centres, local to the body
    float wheelRadius = 0.34f;
    float wheelWidth = 0.24f;
};

// The lamps are mirrored pairs set in from the sides: at the car's width of 1.8 the front ones are
// centred 0.65 from the middle, the rear ones 0.7.
void lights(MeshData& m, float w, float y, float front, float back) {
    for (float s : {-1.0f, 1.0f}) {
        mesh::addBox(m, at({s * (w * 0.5f - 0.25f), y, front}), {0.3f, 0.14f, 0.06f}, kLightF);
        mesh::addBox(m, at({s * (w * 0.5f - 0.2f), y, back}), {0.25f, 0.16f, 0.06f}, kLightR);
    }
}

Shape car(Color paint) {
    Shape s;
    const Vector3 z = trafficSize(TrafficKind::car);
    mesh::addBox(s.body, at({0, 0.55f, 0}), {z.x, 0.6f, z.z}, paint);
    mesh::addBox(s.body, at({0, 1.08f, -0.25f}), {z.x - 0.2f, 0.5f, 2.1f}, paint);
    // Wider than the cabin by 0.04 and shorter by 0.15, so the glass stands out 2 cm at the sides
    // while the ends stay painted.
    mesh::addBox(s.body, at({0, 1.08f, -0.25f}), {z.x - 0.16f, 0.38f, 1.95f}, kGlass);
    mesh::addBox(s.body, at({0, 0.35f, z.z * 0.5f}), {z.x, 0.22f, 0.12f}, kDark);
    mesh::addBox(s.body, at({0, 0.35f, -z.z * 0.5f}), {z.x, 0.22f, 0.12f}, kDark);
    lights(s.body, z.x, 0.65f, z.z * 0.5f + 0.01f, -z.z * 0.5f - 0.01f);
    // Front pair first; this order gives the numbers in the wheel objects' names. The centres are
    // not worked out from trafficSize, so a change of size needs them moved by hand.
    s.wheels = {{-0.8f, 0.34f, 1.3f}, {0.8f, 0.34f, 1.3f}, {-0.8f, 0.34f, -1.3f}, {0.8f, 0.34f, -1.3f}};
    return s;
}

Shape van(Color paint) {
    Shape s;
    const Vector3 z = trafficSize(TrafficKind::van);
    mesh::addBox(s.body, at({0, 1.25f, -0.2f}), {z.x, 1.8f, z.z - 0.4f}, paint);
    mesh::addBox(s.body, at({0, 0.75f, z.z * 0.5f - 0.3f}), {z.x, 0.8f, 0.6f}, paint);
    mesh::addBox(s.body, at({0, 1.55f, z.z * 0.5f - 0.58f}), {z.x - 0.1f, 0.7f, 0.1f}, kGlass);
    // One box right through the body makes both side windows: 2.02 against 2.0 leaves 1 cm
    // standing out on each side, which keeps glass and paint from flickering in one plane.
    mesh::addBox(s.body, at({0, 1.6f, 0.6f}), {z.x + 0.02f, 0.5f, 1.2f}, kGlass);
    lights(s.body, z.x, 0.8f, z.z * 0.5f + 0.01f, -z.z * 0.5f + 0.19f);
    s.wheels = {{-0.85f, 0.36f, 1.6f}, {0.85f, 0.36f, 1.6f}, {-0.85f, 0.36f, -1.6f}, {0.85f, 0.36f, -1.6f}};
    s.wheelRadius = 0.36f;
    return s;
}

Shape bus(Color paint) {
    Shape s;
    const Vector3 z = trafficSize(TrafficKind::lolvo);
    mesh::addBox(s.body, at({0, 1.75f, 0}), {z.x, 2.7f, z.z}, paint);
    mesh::addBox(s.body, at({0, 2.3f, 0.3f}), {z.x + 0.02f, 0.9f, z.z - 2}, kGlass);
    mesh::addBox(s.body, at({0, 2.0f, z.z * 0.5f + 0.01f}), {z.x - 0.2f, 1.4f, 0.04f}, kGlass);
    mesh::addBox(s.body, at({0, 3.15f, 0}), {z.x - 0.3f, 0.12f, z.z - 1}, Color::hex(0xe8e8e8));
    lights(s.body, z.x, 0.8f, z.z * 0.5f + 0.02f, -z.z * 0.5f - 0.02f);
    s.wheels = {{-1.05f, 0.5f, 3.6f}, {1.05f, 0.5f, 3.6f}, {-1.05f, 0.5f, -3.2f}, {1.05f, 0.5f, -3.2f}};
    s.wheelRadius = 0.5f;
    s.wheelWidth = 0.32f;
    return s;
}

Shape cementTruck(Color paint) {
    Shape s;
    const Vector3 z = trafficSize(TrafficKind::cementTruck);
    mesh::addBox(s.body, at({0, 0.9f, 0}), {z.x - 0.2f, 0.4f, z.z}, kDark);
    mesh::addBox(s.body, at({0, 1.7f, z.z * 0.5f - 1.0f}), {z.x, 2.0f, 2.0f}, paint);
    mesh::addBox(s.body, at({0, 2.1f, z.z * 0.5f + 0.01f}), {z.x - 0.2f, 0.8f, 0.04f}, kGlass);
    // The drum, tilted up at the back.
    const Matrix4 drum = at({0, 2.2f, -1.0f}, Quaternion::euler(80, 0, 0));
    // The cylinder's axis is its own y, so the turn of 80 degrees lays it down to within 10
    // degrees of level.
    mesh::addCylinder(s.body, drum, 1.1f, 4.6f, 10, Color::hex(0xe0e0e0));
    // Multiplying by the drum's matrix moves the band 0.8 along the tilted axis, not straight up;
    // its radius of 1.14 against 1.1 makes it stand out.
    mesh::addCylinder(s.body, drum * at({0, 0.8f, 0}), 1.14f, 0.4f, 10, paint);
    lights(s.body, z.x, 0.9f, z.z * 0.5f + 0.02f, -z.z * 0.5f - 0.02f);
    s.wheels = {{-1.05f, 0.5f, 2.7f}, {1.05f, 0.5f, 2.7f},   {-1.05f, 0.5f, -1.5f},
                {1.05f, 0.5f, -1.5f}, {-1.05f, 0.5f, -2.8f}, {1.05f, 0.5f, -2.8f}};
    s.wheelRadius = 0.5f;
    s.wheelWidth = 0.34f;
    return s;
}

Shape doserTruck(Color paint) {
    // A low-loader carrying a yellow dozer.
    Shape s;
    const Vector3 z = trafficSize(TrafficKind::doserTruck);
    // The deck's top is at 0.95, where the dozer's body rests. It ends 1 m short of the front,
    // under the cab.
    mesh::addBox(s.body, at({0, 0.8f, -0.5f}), {z.x, 0.3f, z.z - 1}, kDark);
    mesh::addBox(s.body, at({0, 1.7f, z.z * 0.5f - 1.0f}), {z.x, 2.0f, 2.0f}, paint);
    mesh::addBox(s.body, at({0, 2.1f, z.z * 0.5f + 0.01f}), {z.x - 0.2f, 0.8f, 0.04f}, kGlass);
    const Color yellow = Color::hex(0xf2b705);
    mesh::addBox(s.body, at({0, 1.45f, -1.2f}), {2.2f, 1.0f, 3.0f}, yellow);
    mesh::addBox(s.body, at({0, 2.35f, -1.6f}), {1.3f, 1.0f, 1.3f}, yellow);
    mesh::addBox(s.body, at({0, 2.4f, -1.6f}), {1.32f, 0.5f, 1.2f}, kGlass);
    mesh::addBox(s.body, at({0, 1.3f, 0.6f}), {2.5f, 0.9f, 0.2f}, Color::hex(0x7a6a40));
    mesh::addBox(s.body, at({0, 1.1f, -1.2f}), {2.3f, 0.4f, 3.2f}, kDark);
    lights(s.body, z.x, 0.9f, z.z * 0.5f + 0.02f, -z.z * 0.5f + 0.48f);
    s.wheels = {{-1.05f, 0.5f, 2.4f}, {1.05f, 0.5f, 2.4f},   {-1.05f, 0.5f, -2.0f},
                {1.05f, 0.5f, -2.0f}, {-1.05f, 0.5f, -3.0f}, {1.05f, 0.5f, -3.0f}};
    s.wheelRadius = 0.5f;
    s.wheelWidth = 0.34f;
    return s;
}

// The word that tells a vehicle's kind in its name, so changing a string here changes more than a
// label. The value after the switch covers a number outside the enum.
const char* prefix(TrafficKind k) {
    switch (k) {
        case TrafficKind::car:
            return "car";
        case TrafficKind::van:
            return "van";
        case TrafficKind::lolvo:
            return "lolvo";
        case TrafficKind::cementTruck:
            return "cementTruck";
        case TrafficKind::doserTruck:
            return "doserTruck";
    }
    return "car";
}

}  // namespace

Vector3 trafficSize(TrafficKind kind) {
    switch (kind) {
        case TrafficKind::car:
            return {1.8f, 1.4f, 4.2f};
        case TrafficKind::van:
            return {2.0f, 2.2f, 5.0f};
        case TrafficKind::lolvo:
            return {2.5f, 3.2f, 11.0f};
        case TrafficKind::cementTruck:
            return {2.5f, 3.4f, 7.6f};
        case TrafficKind::doserTruck:
            return {2.6f, 3.0f, 7.4f};
    }
    return {2, 2, 4};
}

// Farther than kFarDistance from the camera a vehicle shows its far version, merged on a grid
// of kFarCell (about a pixel from there at 1280x720).
constexpr float kFarCell = 0.06f, kFarDistance = 40;

engine::Prefab trafficPrefab(TrafficKind kind, std::string name, Color paint) {
    // The kind's word may stand anywhere in the name: for a car, "7" becomes "car7", while
    // "redcar7" is left alone.
    if (name.find(prefix(kind)) == std::string::npos) name = prefix(kind) + name;
    engine::Prefab p;
    p.name = name;
    // kind and paint are captured by copy, since build runs after this function has returned.
    p.build = [kind, paint](SceneObject& root) {
        const Vector3 size = trafficSize(kind);
        Shape s = kind == TrafficKind::car           ? car(paint)
                  : kind == TrafficKind::van         ? van(paint)
                  : kind == TrafficKind::lolvo       ? bus(paint)
                  : kind == TrafficKind::cementTruck ? cementTruck(paint)
                                                     : doserTruck(paint);
        root.setTag("janta");
        auto& rb = root.addComponent<engine::Rigidbody>();
        rb.setKinematic(true);
        rb.setUseGravity(false);
        auto& zone = root.addComponent<engine::BoxCollider>();
        zone.setTrigger(true);
        // The zone reaches 0.4 past each side and 0.5 past each end: for a car, 2.6 by 5.2 m round
        // a solid box of 1.8 by 4.2.
        zone.setSize({size.x + 0.8f, size.y, size.z + 1.0f});
        zone.setCenter({0, size.y * 0.5f, 0});

        SceneObject& body = root.scene().create("body", &root);
        body.setTag("traffic");
        auto& solid = body.addComponent<engine::BoxCollider>();
        solid.setSize(size);
        solid.setCenter({0, size.y * 0.5f, 0});
        // From afar the body is drawn merged on a grid of kFarCell, and the wheels with fewer sides.
        engine::MeshData farBody = engine::simplifiedMesh(s.body, kFarCell);
        auto& looks =
            body.addComponent<engine::MeshRenderer>(mesh::shared(std::move(s.body), prefix(kind)),
                                                    engine::Material::make("trafficPaint", Color::white()), true);
        // The far mesh is kept only at two thirds of the triangles or fewer: against 300, one of
        // 200 is kept and one of 201 is not.
        if (farBody.triangleCount() * 3 <= looks.mesh->triangleCount() * 2) {
            looks.farMesh = mesh::shared(std::move(farBody), prefix(kind));
            looks.farDistance = kFarDistance;
        }

        // Cars spin their wheels about local z, the other kinds about local x, so a car's wheel
        // object is turned a quarter round and its mesh turned back.
        const bool aboutX = kind != TrafficKind::car;
        MeshData wheel;
        // This turn and the one given to the wheel object below cancel out, so a car's wheel at
        // rest looks like the others; change one and the other must follow.
        const Matrix4 meshTurn = aboutX ? Matrix4::identity() : at({}, Quaternion::euler(0, -90, 0));
        mesh::addWheel(wheel, meshTurn, s.wheelRadius, s.wheelWidth, 12, kDark, kChrome);
        MeshData farWheel;
        mesh::addWheel(farWheel, meshTurn, s.wheelRadius, s.wheelWidth, 6, kDark, kChrome);
        auto wheelMesh = mesh::shared(std::move(wheel), "trafficWheel");
        auto farWheelMesh = mesh::shared(std::move(farWheel), "trafficWheel");
        auto wheelMaterial = engine::Material::make("trafficWheel", Color::white());
        // The wheels share the two meshes and the material made above, so a six-wheeler adds
        // objects, not geometry.
        for (std::size_t i = 0; i < s.wheels.size(); ++i) {
            SceneObject& w = root.scene().create("wheel" + std::to_string(i), &body);
            w.setLocalPosition(s.wheels[i]);
            if (!aboutX) w.setLocalRotation(Quaternion::euler(0, 90, 0));
            auto& r = w.addComponent<engine::MeshRenderer>(wheelMesh, wheelMaterial, false);
            r.farMesh = farWheelMesh;
            r.farDistance = kFarDistance;
        }
    };
    return p;
}

}  // namespace rovanta

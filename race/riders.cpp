#include "race/riders.h"

#include <fmt/format.h>

#include "bike/bike_control.h"
#include "bike/bike_prefab.h"
#include "content/mesh_kit.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "race/bike_ai_control.h"
#include "race/bike_info.h"
#include "race/game_controller.h"
#include "race/laggar_baggar.h"
#include "race/name_tag_size.h"
#include "race/pos_system.h"
#include "race/traffic_radar.h"
#include "race/waypoint_circuit.h"
#include "race/waypoint_progress_tracker.h"

namespace rovanta {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

// Chosen by racing the seven riders and the autopilot three laps on tracks 0 and 1 headless.
// The pace cap gives every rider a top speed of 220 while it is level with or behind the player
// and holds it 10 under the player's speed once it has led long enough; only the riders that
// drew pappu 1 keep their own limit. So the spread in pace comes from the own limits (the
// uncapped riders, slower than the player's stock 110: 115-125 s a lap against the autopilot's
// 102-107 s) and from the engine torque (how hard a chasing rider pulls).
std::array<RiderTuning, 7> riderTunings() {
    //       power  limit  caution  wander
    return {{{104, 104, 0.12f, 1.0f},
             {102, 102, 0.12f, 2.0f},
             {100, 100, 0.11f, 1.5f},
             {98, 98, 0.11f, 2.5f},
             {96, 96, 0.10f, 1.5f},
             {94, 94, 0.10f, 2.0f},
             {92, 92, 0.10f, 2.5f}}};
}

void tuneDriver(BikeAIControl& driver, WaypointProgressTracker& tracker, const RiderTuning& t) {
    // Corner caution from the route's direction ahead; the default (distance to a target that
    // is always near) would keep every rider at its cautious crawl.
    driver.m_BrakeCondition = BrakeCondition::TargetDirectionDifference;
    driver.m_CautiousSpeedFactor = t.cautiousSpeedFactor;
    // Turning hard counts twice the default towards caution: riders ease off in long bends.
    driver.m_CautiousAngularVelocityFactor = 60;
    // With the default 0.05 per degree and a target 5 m ahead, the wander swung riders across
    // the road at full lock on the straights; at 0.02 they ran wide in the corners.
    driver.m_SteerSensitivity = 0.04f;
    // Any negative throttle brakes fully, so this only sets how far over its speed a rider must
    // be for the autopilot's braking to be full: 10.
    driver.m_BrakeSensitivity = 0.1f;
    driver.m_LateralWanderDistance = t.lateralWander;
    // The target 8 m + 0.3 s ahead (5 m + 0.1 s was twitchy at speed); the corner is read
    // 10 m + 1.3 s ahead, so that a rider brakes before it rather than in it.
    tracker.lookAheadForTargetOffset = 8;
    tracker.lookAheadForTargetFactor = 0.3f;
    tracker.lookAheadForSpeedOffset = 10;
    tracker.lookAheadForSpeedFactor = 1.3f;
}

namespace {

SceneObject& child(SceneObject& parent, std::string name, Vector3 local) {
    SceneObject& o = parent.scene().create(std::move(name), &parent);
    o.setLocalPosition(local);
    return o;
}

// A downward pointer over the rider's head.
void marker(SceneObject& rider, BikeControl& bike, Color colour) {
    SceneObject& pmln = child(rider, "pmln", {0, 2.35f, 0});
    engine::MeshData m;
    mesh::addCone(m, engine::Matrix4::trs({0, 0.35f, 0}, engine::Quaternion::euler(180, 0, 0), Vector3::one()), 0.18f,
                  0.35f, 8, colour);
    pmln.addComponent<engine::MeshRenderer>(mesh::shared(std::move(m), "pmln"),
                                            engine::Material::make("pmln", Color::white(), false));
    pmln.setActive(false);
    bike.pmln = &pmln;
}

// Flag and name over the head, readable from behind (a world canvas faces along -Z).
void nameTag(SceneObject& rider, BikeInfo& info) {
    SceneObject& tag = child(rider, "nameTag", {0, 1.85f, 0});
    tag.setLocalScale({0.01f, 0.01f, 0.01f});
    tag.addComponent<NameTagSize>();
    tag.addComponent<engine::Canvas>().mode = engine::CanvasMode::world;
    tag.addComponent<engine::UiRect>().place({0.5f, 0.5f}, {0, 0}, {220, 44});
    SceneObject& flag = child(tag, "flag", {});
    flag.addComponent<engine::UiRect>().place({0, 0.5f}, {0, 0}, {56, 35});
    auto& image = flag.addComponent<engine::UiImage>();
    image.cornerRadius = 3;
    SceneObject& name = child(tag, "name", {});
    name.addComponent<engine::UiRect>().stretch(62, 0, 0, 0);
    auto& text = name.addComponent<engine::UiText>();
    text.fontSize = 30;
    text.bold = true;
    text.outline = true;
    text.alignH = engine::HAlign::left;
    text.wrap = false;
    info.text_Person_name = {&text};
    info.jhanda = &image;
}

const Color kRiderPaints[7] = {Color::hex(0xc0392b), Color::hex(0x2874a6), Color::hex(0x239b56), Color::hex(0xd68910),
                               Color::hex(0x7d3c98), Color::hex(0x17a589), Color::hex(0x566573)};

void buildGroup(SceneObject& group, const TrackLayout& layout) {
    const std::array<RiderTuning, 7> tunings = riderTunings();
    for (std::size_t k = 0; k < 7; ++k) {
        const std::string name = fmt::format("aiBike{}", k + 1);
        const Pose& place = layout.grid[k];
        SceneObject& rider = engine::instantiate(group.scene(), bikePrefab(name, kRiderPaints[k]),
                                                 place.position + Vector3{0, 0.8f, 0}, place.rotation, &group);
        auto& bike = *rider.getComponent<BikeControl>();
        const RiderTuning& t = tunings[k];
        bike.bikeSetting.bikePower = t.bikePower;
        bike.bikeSetting.LimitForwardSpeed = t.limitForwardSpeed;
        // Half the player's stock brakes: the driver brakes fully whenever it is over its
        // speed, and at 5000 the locked wheels slid riders wide (25 s a lap lost, and spins).
        bike.bikeSetting.brakePower = 2500;

        auto& info = rider.addComponent<BikeInfo>();
        auto& tracker = rider.addComponent<WaypointProgressTracker>();
        auto& driver = rider.addComponent<BikeAIControl>();
        tuneDriver(driver, tracker, t);
        SceneObject& target = child(group, name + " Waypoint Target", place.position);
        tracker.target = &target;
        driver.m_Target = &target;
        marker(rider, bike, kRiderPaints[k]);
        nameTag(rider, info);
    }
}

}  // namespace

engine::Prefab riderGroupPrefab(const TrackLayout& layout) {
    return {fmt::format("fullAiMahol{}", layout.index + 1), [layout](SceneObject& root) { buildGroup(root, layout); }};
}

void equipTrackForRace(const TrackObjects& track, const TrackLayout& layout) {
    if (!track.root || !track.route) return;
    addTrafficRadar(track, layout);
    auto& circuit = track.route->addComponent<WaypointCircuit>();
    circuit.useChildrenOf(*track.route);
    if (SceneObject* gates = track.root->find("checkpoints")) {
        for (SceneObject* gate : gates->children()) gate->addComponent<posSystem>();
    }
    if (track.lapLine) track.lapLine->addComponent<laggarBaggar>().asli = track.lapLine->find("asli");
    track.root->addComponent<GameController>();
}

}  // namespace rovanta

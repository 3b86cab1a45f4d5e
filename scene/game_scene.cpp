#include "scene/game_scene.h"

#include <memory>

#include "bike/bike_control.h"
#include "bike/bike_prefab.h"
#include "bike/safety_net.h"
#include "content/bike_meshes.h"
#include "content/countries.h"
#include "content/level_screens.h"
#include "content/riding_hud_canvas.h"
#include "content/small_screens.h"
#include "content/sounds.h"
#include "content/voices.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_text.h"
#include "game/smooth_follow.h"
#include "game/starting_cam_set.h"
#include "race/bike_info.h"
#include "race/laggar_baggar.h"
#include "race/race_grid.h"
#include "race/riders.h"
#include "race/score_wala_kaam.h"
#include "race/traffic_radar.h"
#include "race/wrong_way_notice.h"
#include "route/player_setup.h"
#include "route/waypoint.h"
#include "scene/ads_set_up.h"
#include "scene/link_set_up.h"
#include "scene/menu_set_up.h"
#include "scene/pause_set_up.h"
#include "scene/vr_set_up.h"
#include "traffic/traffic_setup.h"
#include "utilities/utilities.h"

namespace rovanta {

using engine::SceneObject;
using engine::Vector3;

namespace {

// Sets the sky, the fog and the camera's reach of the part of the scene it sits on whenever
// that part is shown: a track, or the garage.
class SceneAir : public engine::Component {
public:
    engine::Environment air;
    engine::ObjectRef camera;
    void onEnable() override {
        if (auto* renderer = engine().system<engine::Renderer>()) renderer->environment = air;
        if (auto* c = camera.get()) {
            if (auto* cam = c->getComponent<engine::Camera>()) cam->farClip = farClip(air);
        }
    }
};

// Each race's screens start clean: no lap yet, no place, the clock at zero (the lap line and
// the standings write them only as they change). The players' records forget their last place
// too, or a repeated race that ranks them where the last one ended would leave "-/8" up.
class FreshStanding : public engine::Component {
public:
    RaceScreens screens;
    std::vector<engine::ObjectRef> players;
    void onEnable() override {
        if (auto* lap = screens.lapText) lap->text.clear();
        if (auto* place = screens.pos) place->text = "-/8";
        if (auto* clock = screens.timeTxt) clock->text = "00:00";
        if (auto* total = screens.raceTime) total->text = "00:00";
        for (const engine::ObjectRef& bike : players) {
            if (auto* info = bike ? bike->getComponent<BikeInfo>() : nullptr) info->position_ = 0;
        }
    }
};

std::vector<FlagPicture> flagPictures() {
    std::vector<FlagPicture> flags;
    for (const Country& c : countries()) {
        auto picture = engine::Texture::make(c.name, kFlagWidth, kFlagHeight);
        picture->pixels = drawFlag(c.flag);
        flags.push_back(picture);
    }
    return flags;
}

// The jingles and the spoken lines, on two plain sources of the rig, and the menu's click. A
// line whose recording is missing stays silent.
RaceSounds raceSounds(SceneObject& rig, engine::AudioSource& click) {
    RaceSounds s;
    s.ass = rig.getComponent<engine::AudioSource>();
    s.tun = sharedSound("countdownTick");
    s.tin = sharedSound("go");
    s.tunuNunu = sharedSound("newLap");
    s.jashan = sharedSound("won");
    s.puanPuan = sharedSound("notWon");
    SceneObject* voice = rig.find("voice");
    s.asource = voice ? voice->getComponent<engine::AudioSource>() : nullptr;
    auto line = [](const char* name, std::size_t n) { return RaceSounds::Clips(n, loadVoice(name)); };
    s.intro = line("intro", 3);
    s.raceStart = line("raceStart", 3);
    s.bikeTakkar = line("collision", 3);
    s.sideWajji = line("sideImpact", 4);
    s.gainPosition1 = line("positionGain", 1);
    s.gainPosition2 = line("positionGain", 2);
    s.gainPosition3 = line("positionGain", 3);
    s.safe1 = loadVoice("praise1");
    s.btnSfx = &click;
    return s;
}

// The player's bike of a race: its riding HUD (shown at the go signal), the race screens, the
// sounds, and its place in the standings.
void readyForRace(engine::Engine& engine, SceneObject& bike, SceneObject& rig, const RaceScreens& screens,
                  engine::AudioSource& click) {
    auto& control = *bike.getComponent<BikeControl>();
    control.raceFlow = true;
    RidingHudObjects hud = wireRidingHud(engine, bike, rig);
    hud.canvas->setParent(&bike, false);
    hud.canvas->setActive(false);
    control.sUi = hud.canvas;
    control.pepsi = hud.pepsi;
    control.kachuKooma = screens.kachuKooma;
    control.riderRig.vrUi = rig.child(0);
    control.riderRig.vrCam = rig.find("vrCam/Head");
    control.screens = screens;
    control.raceSounds = raceSounds(rig, click);
    enterPlayer(bike);
    if (auto* info = bike.getComponent<BikeInfo>()) info->text_Person_position = {screens.pos};
    bike.addComponent<WrongWayNotice>().notice = screens.wrongWay;
    // The lap timer on the bars in first person: a second display of the HUD's clock and lap.
    if (auto* body = control.riderRig.bady.get()) {
        const LapTimer timer = buildLapTimer(*body);
        auto& copy = body->addComponent<copyPaste>();
        copy.cTaem = screens.timeTxt;
        copy.cLap = screens.lapText;
        copy.pTaem = timer.taem;
        copy.pLap = timer.lap;
    }
}

// A track's group of computer riders, racing in the game's races.
std::shared_ptr<const engine::Prefab> racingGroup(const TrackLayout& layout) {
    engine::Prefab group = riderGroupPrefab(layout);
    group.build = [build = group.build](SceneObject& root) {
        build(root);
        for (BikeControl* bike : root.getComponentsInChildren<BikeControl>(true)) bike->raceFlow = true;
    };
    return std::make_shared<engine::Prefab>(std::move(group));
}

}  // namespace

float farClip(const engine::Environment& air) { return air.fog ? air.fogEnd + 50 : 2000; }

bool showTrack(engine::Engine& engine, const WorldObjects& world, int track) {
    if (track < 0 || track > 2 || !world.tracks[static_cast<std::size_t>(track)].root) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (auto* root = world.tracks[i].root) root->setActive(static_cast<int>(i) == track);
    }
    if (auto* renderer = engine.system<engine::Renderer>())
        renderer->environment = trackEnvironment(world.layouts[static_cast<std::size_t>(track)].settings);
    return true;
}

SceneObject& buildCameraRig(engine::Engine& engine, float far) {
    engine::Scene& scene = engine.scene();
    SceneObject& rig = scene.create("raceSetUp");
    SceneObject& vrUi = scene.create("vrUi", &rig);
    for (const char* part : {"vrUi0", "vrUi1", "vrUi2"}) scene.create(part, &vrUi).setActive(false);
    SceneObject& camera = scene.create("saadaCam", &rig);
    camera.setLocalPosition({0, -0.12f, 0});
    camera.addComponent<engine::Camera>().farClip = far;
    camera.addComponent<engine::AudioListener>();
    SceneObject& vrCam = scene.create("vrCam", &rig);
    vrCam.setActive(false);
    setUpHeadset(engine, vrCam, far);
    scene.create("gpUIvr", &rig).setActive(false);
    rig.addComponent<engine::AudioSource>();  // the race jingles
    scene.create("voice", &rig).addComponent<engine::AudioSource>();
    auto& camSet = rig.addComponent<startingCamSet>();
    camSet.saadaCam = &camera;
    camSet.vrCam = rig.child(2);
    camSet.gpUIvr = rig.child(3);
    auto& follow = rig.addComponent<SmoothFollow>();
    // A bike is small: close and low behind it, quick to turn with it.
    follow.height = 2.0f;
    follow.rotationDamping = 4;
    follow.heightDamping = 3;
    follow.setEnabled(false);
    return rig;
}

// The first-person seat rides on the rider's head, so the view leans and crouches with him: the
// rig sits at (0, 0.3, -0.3) on the anchor and the camera 0.12 below the rig, which puts the eye
// in the top of the helmet (whose inside faces are not drawn), high enough to look over the
// windscreen.
SceneObject& riderAnchor(engine::Engine& engine, SceneObject& bike) {
    const Vector3 eye = kRiderEye;  // in the head's space
    SceneObject* head = bike.find("MainBody/rider/torso/head");
    SceneObject& anchor = engine.scene().create("ppp", head ? head : &bike);
    anchor.setLocalPosition(eye + Vector3{0, 0.12f, 0} - startingCamSet::kSeat);
    return anchor;
}

SceneObject& buildPlayerBike(engine::Engine& engine, const WorldObjects& world, int track) {
    const auto t = static_cast<std::size_t>(track);
    const TrackObjects& objects = world.tracks[t];
    const Vector3 start = objects.playerStart->position() + Vector3{0, 0.8f, 0};
    // Built inactive so that its scene references are set before it is enabled.
    BikeLook look = playerBikeLook(track);
    engine::Prefab prefab = bikePrefab("myBike", lookPaint(look), look);
    prefab.active = false;
    SceneObject& bike = engine::instantiate(engine.scene(), prefab, start, objects.playerStart->rotation());
    auto& control = *bike.getComponent<BikeControl>();
    control.asliPos = start;
    control.asliRot = objects.playerStart->rotation().eulerAngles();
    addSafetyNet(bike, world.layouts[t], objects);
    return bike;
}

RidingHudObjects wireRidingHud(engine::Engine& engine, SceneObject& bike, SceneObject& rig) {
    auto& control = *bike.getComponent<BikeControl>();
    RidingHudObjects hud = buildRidingHud(engine.scene(), bike);
    control.riderRig.item = &rig;
    control.hud = hud;
    control.riderInput.developmentEditor = engine.config().getBool("game.dev");
    return hud;
}

GameScene buildGameScene(engine::Engine& engine) {
    GameScene g;
    g.world = buildWorld(engine, DecorBuild::behindLoadingView);  // tracks are shown from the menu
    engine::Scene& scene = engine.scene();
    SceneObject& rig = buildCameraRig(engine, 2000);
    g.rig = &rig;
    auto& camSet = *rig.getComponent<startingCamSet>();
    g.camSet = &camSet;
    g.screens = buildRaceScreens(scene, rig);

    g.menu = setUpMenu(rig, camSet, g.world.garage);
    auto& click = *g.menu.btnSfx->getComponent<engine::AudioSource>();

    camSet.gpUIs = g.screens.canvas;
    camSet.goPanel = g.screens.goPanel;
    camSet.jhanday = flagPictures();
    camSet.pappuGarage = g.world.garage.root;
    if (auto* garage = g.world.garage.root) {
        // The menu's camera is the rig at the world origin, looking along +z: the showroom
        // stands in front of it, its floor a rider's eye height below.
        garage->setPosition({0, -1.75f, 4.5f});
        auto& air = garage->addComponent<SceneAir>();
        air.air = garageEnvironment();
        air.camera = camSet.saadaCam;
    }

    auto& fresh = g.screens.canvas->addComponent<FreshStanding>();
    fresh.screens = g.screens;
    auto& board = g.screens.board->addComponent<scoreWalaKaam>();
    board.seqObjs = g.screens.boardRows;
    board.jhanday = camSet.jhanday;

    const LevelScreens levels = buildLevelScreens(*g.screens.canvas.get(), rig);
    const std::array<engine::ObjectRef*, 3> tracks{&camSet.track1, &camSet.track2, &camSet.track3};
    const std::array<engine::ObjectRef*, 3> anchors{&camSet.ppp1, &camSet.ppp2, &camSet.ppp3};
    const std::array<engine::ObjectRef*, 3> bikes{&camSet.apnaSkootar1, &camSet.apnaSkootar2, &camSet.apnaSkootar3};
    for (std::size_t i = 0; i < 3; ++i) {
        const TrackObjects& t = g.world.tracks[i];
        if (!t.root) continue;
        const int track = static_cast<int>(i);
        equipTrackForRace(t, g.world.layouts[i]);
        if (auto* lap = t.lapLine ? t.lapLine->getComponent<laggarBaggar>() : nullptr) lap->lapText = g.screens.lapText;
        auto& air = t.root->addComponent<SceneAir>();
        air.air = trackEnvironment(g.world.layouts[i].settings);
        air.camera = camSet.saadaCam;
        *tracks[i] = t.root;

        SceneObject& bike = buildPlayerBike(engine, g.world, track);
        readyForRace(engine, bike, rig, g.screens, click);
        if (track == 2) bike.getComponent<BikeControl>()->levelScreens = levels;
        // The route assist and the contact rules ride with the bike, the traffic around it.
        auto& assist = equipPlayer(bike, t.playerLane);
        assist.loop = true;  // the lane closes on itself
        assist.bonusItem = g.screens.bonusItem;
        assist.bamtText = g.screens.bamtText;
        putTrafficOnRoad(engine, t, g.world.layouts[i].settings, bike);
        if (TrafficRadar* radar = radarOf(t.route)) radar->watch(bike);  // the riders ride round it
        g.bikes[i] = &bike;
        *bikes[i] = &bike;
        *anchors[i] = &riderAnchor(engine, bike);
    }
    for (SceneObject* bike : g.bikes) {
        if (bike) fresh.players.emplace_back(bike);
    }
    if (g.world.tracks[0].root) {
        camSet.fullAiMahol1 = racingGroup(g.world.layouts[0]);
        camSet.wps1 = g.world.tracks[0].route;
    }
    if (g.world.tracks[1].root) {
        camSet.fullAiMahol2 = racingGroup(g.world.layouts[1]);
        camSet.wps2 = g.world.tracks[1].route;
    }
    for (SceneObject* actor : g.world.tracks[2].vehicles) camSet.thakkarAwam.emplace_back(actor);
    setUpLink(engine, g);
    setUpAds(engine);
    setUpPause(engine, g);
    setUpVrMode(g);
    return g;
}

}  // namespace rovanta

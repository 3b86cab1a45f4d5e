#include "scene/menu_set_up.h"

#include <algorithm>
#include <string>

#include "bike/rider_animator.h"
#include "content/loading_view.h"
#include "content/sounds.h"
#include "content/track_decor.h"
#include "content/world.h"
#include "engine/audio/audio_source.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "engine/ui/ui_text.h"
#include "frontend/daily_share.h"
#include "frontend/ghoomo.h"
#include "frontend/ik_wala_kaam.h"
#include "frontend/leaderboard.h"
#include "frontend/lvl_selection.h"
#include "frontend/menu.h"
#include "frontend/menu_ka_azab.h"
#include "frontend/menu_ka_kamal.h"
#include "frontend/munfarid_mulk.h"
#include "frontend/naam_jaadu.h"
#include "frontend/profile_wala_kaam.h"
#include "frontend/rateus.h"
#include "frontend/rokra_setting.h"
#include "frontend/tareekh_pe_tareekh.h"
#include "frontend/turntable.h"
#include "frontend/utm_link.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "utilities/utilities.h"

namespace rovanta {

using engine::SceneObject;
using engine::Vector3;

namespace {

void wireMainMenu(menuKaAzab& a, const MenuScreens& s, SceneObject& rig) {
    a.meraCode = &rig;
    a.mainPanel = s.mainPanel;
    a.garagePanel = s.garagePanel;
    a.settingsPanel = s.settingsPanel;
    a.profilePanel = s.profilePanel;
    a.quitPanel = s.quitPanel;
    a.trackPanel = s.trackPanel;
    a.lapPanel = s.lapPanel;
    a.lvlPanel = s.lvlPanel;
    a.bottomPanel = s.bottomPanel;
    a.privacyPanel = s.privacyPanel;
    a.rateusPanel = s.rateusPanel;
    a.mulkPanel = s.mulkPanel;
    a.naamPanel = s.naamPanel;
    a.dummyPanel = s.dummyPanel;
    a.ftSettings = s.ftSettings;
    a.mTeer = s.mTeer;
    a.m2Teer = s.m2Teer;
    a.cTeer = s.cTeer;
    a.c2Teer = s.c2Teer;
    a.controls = s.controls;
    a.c0ntrols = s.c0ntrols;
    a.eTeer = s.engine.chosen;
    a.eeTeer = s.engine.owned;
    a.eeeTeer = s.engine.buy;
    a.hTeer = s.handling.chosen;
    a.hhTeer = s.handling.owned;
    a.hhhTeer = s.handling.buy;
    a.nTeer = s.nitro.chosen;
    a.nnTeer = s.nitro.owned;
    a.nnnTeer = s.nitro.buy;
    a.sTeer = s.sTeer;
    a.ssTeer = s.ssTeer;
    a.sssTeer = s.sssTeer;
    a.aysPanel = s.colourConfirm;
    a.incPanel = s.colourNoCash;
    a.incPanelSimple = s.incPanelSimple;
    a.incTrack = s.incTrack;
    a.aysss = s.aysss;
    a.taala = s.taala;
    a.loding = s.loding;
    a.sukhiLoading = s.sukhiLoading;
    a.vrLoding = s.vrLoding;
    a.toaster = s.toaster;
    // The garage's notices, closed when the back key leaves it.
    a.buyAlert = s.upgradeConfirm;
    a.cashAlert = s.upgradeNoCash;
    a.stickeralert = s.colourConfirm;
    a.objText = s.objText;
    a.objNum = s.objNum;
    a.soff = s.soff;
    a.son = s.son;
    a.btnSfx = s.btnSfx;
    a.shareWala = s.shareWala;
    a.fpBike = bikeColourTextures();
    a.tpBike = bikeColourTints();
}

void wireShop(menu& m, const MenuScreens& s, SceneObject& rig) {
    m.meraCode = &rig;
    m.mainPanel = s.mainPanel;
    m.garagePanel = s.garagePanel;
    m.settingsPanel = s.settingsPanel;
    m.profilePanel = s.profilePanel;
    m.lapPanel = s.lapPanel;
    m.ftSettings = s.ftSettings;
    m.trackPanel = s.trackPanel;
    m.quitPanel = s.quitPanel;
    m.mulkPanel = s.mulkPanel;
    m.naamPanel = s.naamPanel;
    m.loding = s.loding;
    m.sukhiLoading = s.sukhiLoading;
    m.vrLoding = s.vrLoding;
    m.toaster = s.toaster;
    m.aysPanel = s.upgradeConfirm;
    m.incPanel = s.upgradeNoCash;
    m.bareAzam = s.countryPages;
    m.topBar = s.countryTabs;
    m.naam = s.nameField;
}

// The promoted games from the config: "promotion.games", package identifiers separated by commas.
std::vector<PromotionGameInfo> promotedGames(const engine::Config& config) {
    std::vector<PromotionGameInfo> games;
    const std::string text = config.getString("promotion.games");
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        std::string link = text.substr(from, comma - from);
        link.erase(0, link.find_first_not_of(' '));
        link.erase(link.find_last_not_of(' ') + 1);
        if (!link.empty()) games.push_back({link, promotionIcon(link, static_cast<int>(games.size()))});
        from = comma + 1;
    }
    return games;
}

// The daily reward and share, the rate-us dialog, the promotion tile, the sign-in, the music.
void wireSmallScreens(SceneObject& menuObject, const MenuScreens& s, SceneObject& rig) {
    menuObject.addComponent<tareekhPeTareekh>().rewardScreen = s.rewardScreen;
    s.bottomPanel->addComponent<dailyShare>().shareWala = s.shareWala;
    auto& rate = s.rateUs.box->addComponent<Rateus>();
    rate.starOn = s.rateUs.starOn;
    rate.starOff = s.rateUs.starOff;
    rate.stars = s.rateUs.stars;
    auto& tile = s.promotion.tile->addComponent<UtmLink>();
    tile.Info = promotedGames(rig.scene().engine().config());
    tile.AdIcon = s.promotion.icon;
    if (tile.Info.empty()) s.promotion.tile->setActive(false);
    rig.addComponent<leaderboard>();

    // The music plays on the rig, which always shows; the menu's own switch halves it in a race.
    SceneObject& music = rig.scene().create("bgMusic", &rig);
    auto& source = music.addComponent<engine::AudioSource>();
    source.clip = backgroundMusic();
    source.loop = true;
    source.playOnEnable = true;
    menuObject.addComponent<bgMusicManager>().ass = &source;
}

// Behind the track panel, the chosen track turning slowly under an orbiting camera: while the
// panel shows, the garage gives way to the track (its traffic kept out, so that a race later
// finds it where it was built) and the orbit camera draws over the rig's. Hidden while the menu
// still shows, the panel puts the garage back, and lets the track's drawn part go again if it
// was built for the orbit, so that a race starts as it would have; hidden with the menu, a race
// is taking the scene and keeps the track as it left it.
class TrackOrbit : public engine::Component {
public:
    engine::ObjectRef menuObject, orbitCam, garage;
    std::array<engine::ObjectRef, 3> tracks;

    void onEnable() override {
        if (auto* cam = orbitCam.get()) cam->setActive(false);  // takes the stored track as it shows
        const int t = shownTrack();
        if (t < 0) return;
        if (auto* g = garage.get()) g->setActive(false);
        SceneObject& root = *tracks[static_cast<std::size_t>(t)].get();
        auto* decor = root.getComponent<TrackDecor>();
        builtHere_ = decor && !decor->built() ? decor : nullptr;
        // Built at once, in the menu's own short wait before the panel: the loading view a race
        // builds it behind would cover the panel's buttons.
        if (builtHere_) builtHere_->build();
        held_.clear();
        for (const char* group : {"janayWaliTraffic", "aanayWaliTraffic"}) {
            if (SceneObject* o = root.find(group); o && o->activeSelf()) {
                o->setActive(false);
                held_.emplace_back(o);
            }
        }
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            if (auto* r = tracks[i].get()) r->setActive(static_cast<int>(i) == t);
        }
        if (auto* cam = orbitCam.get()) cam->setActive(true);
    }

    void onDisable() override {
        if (auto* cam = orbitCam.get()) cam->setActive(false);
        const bool menuStays = menuObject && menuObject->activeSelf();
        if (menuStays) {
            if (builtHere_) builtHere_->drop();
            for (const engine::ObjectRef& r : tracks) {
                if (auto* o = r.get()) o->setActive(false);
            }
        }
        builtHere_ = nullptr;
        for (const engine::ObjectRef& o : held_) {
            if (auto* g = o.get()) g->setActive(true);
        }
        held_.clear();
        if (menuStays) {
            if (auto* g = garage.get()) g->setActive(true);
        }
    }

private:
    std::vector<engine::ObjectRef> held_;
    TrackDecor* builtHere_ = nullptr;  // the track's drawn part, when the orbit had it built

    int shownTrack() {
        auto* store = engine().system<engine::Store>();
        const int t = std::clamp(store ? keys::read(*store, keys::trackk) : 0, 0, 2);
        return tracks[static_cast<std::size_t>(t)] ? t : -1;
    }
};

// The orbit of each track: about the middle of its riders' route, from a little outside it.
void wireTrackOrbit(SceneObject& trackPanel, SceneObject& menuObject, SceneObject* garage) {
    engine::Scene& scene = menuObject.scene();
    SceneObject& cam = scene.create("ghoomoCam");
    cam.setActive(false);
    auto& camera = cam.addComponent<engine::Camera>();
    camera.depth = 1;  // over the rig's camera, which stays for the listener
    camera.farClip = 2000;
    auto& orbit = cam.addComponent<ghoomo>();
    auto& panel = trackPanel.addComponent<TrackOrbit>();
    panel.menuObject = &menuObject;
    panel.orbitCam = &cam;
    panel.garage = garage;
    for (std::size_t t = 0; t < 3; ++t) {
        SceneObject* root = nullptr;  // built hidden, so not found by name
        for (SceneObject* r : scene.roots()) {
            if (r->name() == "track" + std::to_string(t)) root = r;
        }
        SceneObject* route = root ? root->find("wps") : nullptr;
        if (!route || route->childCount() == 0) continue;
        Vector3 centre{};
        for (const SceneObject* wp : route->children()) centre = centre + wp->position();
        centre = centre * (1.0f / static_cast<float>(route->childCount()));
        float reach = 0;
        for (const SceneObject* wp : route->children()) reach = std::max(reach, (wp->position() - centre).length());
        SceneObject& middle = scene.create("ghoomoCentre", root);
        middle.setPosition(centre);
        const Vector3 from = centre + Vector3{0, std::max(40.0f, reach * 0.45f), -std::max(60.0f, reach * 0.9f)};
        orbit.targets[t] = &middle;
        orbit.oPos[t] = from;
        orbit.oRot[t] = engine::Quaternion::lookRotation(centre - from).eulerAngles();
        panel.tracks[t] = root;
    }
}

// The rider behind the show bike, his head turned to the tank; the
// garage's plate shows his name and flag, and he wears the helmet of the profile's gender.
void wireGarageRider(const GarageRider& r, const MenuScreens& s, SceneObject& rig) {
    SceneObject& figure = *r.root.get();
    figure.setActive(false);  // the animator takes its rest pose from the limbs as it starts
    auto& animator = figure.addComponent<RiderAnimator>();
    animator.torso = r.torso;
    animator.head = r.head;
    animator.armLeft = r.armLeft;
    animator.armRight = r.armRight;
    animator.legLeft = r.legLeft;
    animator.legRight = r.legRight;
    animator.setBool("grounded", true);
    auto& aim = figure.addComponent<ikWalaKaam>();
    aim.ikActive = true;
    aim.lookObj = r.tank;
    figure.setActive(true);
    // Drawn each time the main panel shows: the rider stands behind it, the garage is only
    // reached from it, and it comes back after the profile, where the gender is chosen.
    auto& looks = s.mainPanel->addComponent<naamJaadu>();
    looks.naam = s.riderName;
    looks.mulk = s.riderFlag;
    looks.male = r.male;
    looks.female = r.female;
    looks.item = &rig;
}

}  // namespace

MenuScreens setUpMenu(SceneObject& rig, startingCamSet& camSet, const GarageObjects& garage) {
    engine::Scene& scene = rig.scene();
    SceneObject& object = scene.create("menuKaAzab");
    // Hidden while its components are given their scene values: they start when it is shown.
    object.setActive(false);
    MenuScreens s = buildMenuScreens(object);
    s.btnSfx->getComponent<engine::AudioSource>()->clip = sharedSound("click");

    auto& main = object.addComponent<menuKaAzab>();
    wireMainMenu(main, s, rig);
    wireShop(object.addComponent<menu>(), s, rig);

    auto& header = s.headerName->object().parent()->addComponent<menuKaKamal>();
    header.mmName = s.headerName;
    header.mmMulk = s.headerFlag;
    header.meraCode = &rig;
    auto& card = s.profilePanel->addComponent<profileWalaKaam>();
    card.item = &rig;
    card.naam = s.cardName;
    card.sex = s.cardSex;
    card.mulk = s.cardFlag;
    s.lvlPanel->addComponent<lvlSelection>().lvls = s.levels;
    s.cash->object().addComponent<rokraSetting>().rokra = s.cash;
    auto& marks = s.mulkPanel->addComponent<munfaridMulk>();
    marks.asia = s.continents[0];
    marks.europe = s.continents[1];
    marks.australia = s.continents[2];
    marks.africa = s.continents[3];
    marks.namerica = s.continents[4];
    marks.samerica = s.continents[5];
    s.toaster->addComponent<toaster>();
    s.lockedTrack->addComponent<rolayNaiMukde>().taala = s.taala;
    wireSmallScreens(object, s, rig);
    wireTrackOrbit(*s.trackPanel.get(), object, garage.root);

    if (garage.bikeSpot) {
        const ShowBike bike = buildShowBike(*garage.bikeSpot);
        main.tpMat = bike.bodyMaterial;
        main.fpMat = bike.steerMaterial;
        wireGarageRider(buildGarageRider(*garage.root, bike), s, rig);
    }
    if (garage.turntable) garage.turntable->addComponent<Turntable>();

    SceneObject& cover = buildLoadingView(scene);
    cover.setActive(false);
    camSet.mmUI = &object;
    camSet.rokra = s.cash;
    camSet.loading = &cover;
    return s;
}

}  // namespace rovanta

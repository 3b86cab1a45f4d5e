/*
 * Builds the scene's ad object from config values. Where the platform has no primary ad network
 * and the config allows it, the platform is first given two house networks and a consent step.
 * adsInTheHeadset later asks the platform for those networks, so setUpAds has to run before it.
 * The headset's hold and the banner hiding reach the controller through AdsController::_instance,
 * and both put up with there being none.
 */
#include "scene/ads_set_up.h"

#include <memory>
#include <random>

#include "ads/ads_controller.h"
#include "ads/gdpr_script.h"
#include "ads/house_ads.h"
#include "ads/house_consent.h"
#include "ads/video_ads_manager.h"
#include "content/messages.h"
#include "content/palette.h"
#include "content/ui_kit.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "vr/world_panels.h"

namespace rovanta {

namespace {

// The house network in place of the missing ones: which loads fill is drawn from a seed of
// its own, so the race's random numbers stay the race's.
void provideHouseAds(engine::Engine& engine, engine::Platform& platform) {
    const engine::Config& config = engine.config();
    const HouseAdsSettings settings = houseAdsSettings(config);
    std::random_device seeds;
    // Each network gets a draw of its own from the device, so the two do not share one seed.
    auto primary = std::make_unique<HouseAds>(engine, settings, seeds(), "houseAds");
    auto second = std::make_unique<HouseAds>(engine, settings, seeds(), "houseVideoAds");
    // HouseConsent is given the network itself, not the unique_ptr. This has to come before the
    // move below, which leaves `primary` null; the network object stays where it is when its
    // ownership passes on.
    auto consent = std::make_unique<HouseConsent>(*primary, config.getBool("ads.house.consentRequired"));
    if (auto* input = engine.system<engine::Input>()) {
        // Only the primary network hears of the change. The hook holds a plain pointer and owns
        // nothing, so the network has to live as long as the hook can be called.
        input->setAppStateHook([network = primary.get()](bool foreground) { network->appStateChanged(foreground); });
    }
    platform.provideAds(std::move(primary), std::move(second), std::move(consent));
}

// While on, the app-open ad waits for a foreground outside the headset.
class HoldAppOpenAd : public engine::Component {
public:
    void onEnable() override { hold(true); }
    void onDisable() override { hold(false); }

private:
    // The flag is written only at the moment of a switch. With no controller at that moment
    // nothing is remembered, and the next enable or disable is the next chance to set it.
    static void hold(bool on) {
        if (AdsController* ads = AdsController::_instance) ads->holdAppOpenAd = on;
    }
};

engine::SceneObject& waitPopUp(engine::Scene& scene) {
    engine::SceneObject& root = scene.create("WaitAdPopUp");
    root.addComponent<engine::UiRect>();
    root.addComponent<engine::Canvas>().sortOrder = 890;  // just under the house ads
    engine::SceneObject& dim = scene.create("backdrop", &root);
    dim.addComponent<engine::UiRect>().stretch();
    dim.addComponent<engine::UiImage>().color = palette::backdrop;
    // Centred on the backdrop. The 480 x 60 text in the 520 x 140 panel leaves 20 units free at
    // each side and 40 above and below.
    engine::SceneObject& box = ui::element(dim, "panel", {0.5f, 0.5f}, {0, 0}, {520, 140});
    ui::panel(box);
    ui::textAt(box, "text", {0.5f, 0.5f}, {0, 0}, {480, 60}, "An ad is coming up...", palette::textHeading);
    // Switched off only at the root: the backdrop, panel and text go with it, and activating the
    // root alone brings them all back.
    root.setActive(false);
    return root;
}

}  // namespace

engine::SceneObject& setUpAds(engine::Engine& engine) {
    const engine::Config& config = engine.config();
    auto* platform = engine.system<engine::Platform>();
    if (platform && !platform->ads() && config.getBool("ads.house")) provideHouseAds(engine, *platform);

    engine::SceneObject& manager = engine.scene().create("AdsManager");
    auto& ads = manager.addComponent<AdsController>();
    ads.banner_Id = config.getString("ads.bannerId");
    ads.intertitial_Id = config.getString("ads.interstitialId");
    ads.rewarded_Id = config.getString("ads.rewardedId");
    ads.openAd_Id = config.getString("ads.appOpenId");
    ads.isTesting = config.getBool("ads.testing");
    // Filled by position: banner, interstitial, rewarded, rewarded interstitial, app-open. All
    // five are strings, so two swapped entries would still compile.
    ads.testUnits = {config.getString("ads.test.bannerId"), config.getString("ads.test.interstitialId"),
                     config.getString("ads.test.rewardedId"), config.getString("ads.test.rewardedInterstitialId"),
                     config.getString("ads.test.appOpenId")};
    ads.keyword = config.getString("ads.keyword");
    ads.testDeviceHash = config.getString("ads.testDeviceHash");
    // The menu's panels take the middle of the screen; the big banner keeps to a corner.
    ads.bottomRightbigbanner = true;
    ads.WaitAdPopUp = &waitPopUp(engine.scene());
    // The primary network's reward is the second network's: 1000 "rokra".
    ads.OnUserEarnedRewardEvent.push_back({&manager, std::string(msg::GiveVideoReward.name), {}});

    auto& video = manager.addComponent<VideoAdsManager>();
    video.gameId = config.getString("ads.secondNetworkGameId");
    // Test mode is on when the config has no entry; live ads on this network need an explicit
    // false.
    video.testMode = config.getBool("ads.secondNetworkTestMode", true);
    // The same key feeds the controller's testDeviceHash above, so one setting names the test
    // device for both ads and consent.
    manager.addComponent<GDPRScript>().testDeviceHashedId = config.getString("ads.testDeviceHash");
    return manager;
}

void adsInTheHeadset(engine::Engine& engine, engine::SceneObject& vrCam) {
    // Added ahead of the platform check, so the hold works even where there is no platform to list
    // networks.
    vrCam.addComponent<HoldAppOpenAd>();
    auto* platform = engine.system<engine::Platform>();
    if (!platform) return;
    // Level with the eyes, where the instruction screen stands, over the race's screens.
    auto& panels = vrCam.addComponent<WorldPanels>();
    panels.degreesDown = 0;
    for (engine::AdNetwork* network : {platform->ads(), platform->secondAds()}) {
        // The cast gives null both for a missing network and for one that is not a HouseAds, so
        // either is skipped and the panel list may stay empty.
        if (auto* house = dynamic_cast<HouseAds*>(network)) panels.panels.push_back({&house->canvas(), 1.4f});
    }
}

bool hideStartUpBanner() {
    AdsController* ads = AdsController::_instance;
    // No controller and a controller without a banner view both give false, so a caller can simply
    // ask again later.
    if (!ads || !ads->bannerView) return false;
    ads->HideBannerAd();
    return true;
}

}  // namespace rovanta

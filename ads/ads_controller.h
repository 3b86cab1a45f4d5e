// AdsController, on the scene object "AdsManager": the one component through which the game asks
// for ads. It runs the primary network (banners, interstitials, rewarded and rewarded
// interstitial ads, app-open ads) and falls back to the second network (VideoAdsManager on the
// same object) for interstitials and rewarded videos. Callers reach it by the named messages of
// their ShowAds (game/ads_type.h); the scene binds the rest (ShowRewardedAd, the inspector).
//
// Every network event is handed to the main thread before it is logged or touches anything.
// With the stored "removeAd" set, the primary network is asked for no banner, big banner,
// interstitial or app-open ad and loads no rewarded ad at start; ShowInterstitialAd shows
// nothing and ShowRewardedAd uses the second network only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/platform/ad_network.h"
#include "engine/platform/local_date.h"
#include "engine/ui/ui_binding.h"

namespace rovanta {

class VideoAdsManager;

// An ad of the primary network the controller holds: its id (0: none) and whether it has
// loaded and not yet been shown.
struct HeldAd {
    engine::AdId id = 0;
    bool loaded = false;
    explicit operator bool() const { return id != 0; }
};

// The network's published test units, used instead of the controller's own when isTesting
// (the rewarded interstitial always uses its test unit).
struct TestUnits {
    std::string banner, interstitial, rewarded, rewardedInterstitial, appOpen;
};

class AdsController : public engine::Behaviour<AdsController> {
public:
    static AdsController* _instance;  // the live controller; a second one destroys itself

    // Scene settings (ids from the config).
    std::string banner_Id, intertitial_Id, rewarded_Id, openAd_Id;
    bool isTesting = false;
    TestUnits testUnits;
    std::string keyword;         // carried by every request
    std::string testDeviceHash;  // gets test ads, beside "SIMULATOR"
    // The big banner's corner: the first one set in this order wins; none set, no big banner.
    bool topLefbigbanner = false, bottomLeftbigbanner = false, topRightbigbanner = false, bottomRightbigbanner = false;
    engine::ObjectRef WaitAdPopUp;  // shown while an interstitial is about to appear

    // Scene event lists, sent from the network's events (see the .cpp for which).
    std::vector<engine::UiBinding> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent,
        OnUserEarnedRewardEvent, OnAdClosedEvent, OnAdClosedEventInter;

    HeldAd bannerView, bigbannerView;
    HeldAd interstitialAd, rewardedAd, rewardedInterstitialAd, appOpenAd;
    static constexpr int APPOPEN_TIMEOUT = 4 * 3600;  // seconds a loaded app-open ad may wait
    engine::LocalDateTime appOpenExpireTime;
    bool isShowingAppOpenAd = false;
    bool holdAppOpenAd = false;           // VR mode's headset is on, where no app-open ad is shown
    VideoAdsManager* videoAds = nullptr;  // on the same object, found at start

    static void describe(engine::Handlers<AdsController>& h);

    void ShowBannerAd();
    void HideBannerAd();
    void ShowBigBannerAd();
    void HideBigBannerAd();
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void GiveVideoReward();  // 1000 more "rokra"
    void RequestBannerAdLeft();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void OpenAdInspector();

    // An app-open ad is held, loaded, not on screen and not expired.
    bool IsAppOpenAdAvailable() const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // A primary network event, on the main thread.
    void primaryEvent(const engine::AdEvent& event);

private:
    engine::AdNetwork* network() const;
    bool removeAd() const;
    engine::AdRequest request(engine::AdFormat format, const std::string& unit, const std::string& testUnit) const;
    void RequestBannerAd();
    void requestTopBanner(engine::AdPosition where);
    void RequestBigBannerAd();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd();
    void forget(HeldAd& ad);
    engine::Sequence showInterstitialAfterWait(engine::AdId ad);

    void bannerEvent(HeldAd& banner, const engine::AdEvent& event);
    void interstitialEvent(const engine::AdEvent& event);
    void rewardedEvent(const engine::AdEvent& event);
    void appOpenEvent(const engine::AdEvent& event);
    void rewardedInterstitialEvent(const engine::AdEvent& event);

    bool duplicate_ = false;
};

}  // namespace rovanta

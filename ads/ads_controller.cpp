/*
 * Turns the game's ad messages into load, show, hide and destroy calls on the platform's ad
 * network, with a HeldAd for each placement as the state between them. A request destroys the held
 * ad, loads a new one and stores its id; network callbacks go through onMainThread to
 * primaryEvent, which matches that id and lets the placement's handler set loaded. A Show method
 * then reads loaded, or for the banners the id alone, to choose between showing, falling back to
 * videoAds and loading again. The start-up loads wait for the initialized event, because
 * primaryEvent makes them there.
 */
#include "ads/ads_controller.h"

#include <chrono>

#include "ads/main_thread.h"
#include "ads/video_ads_manager.h"
#include "content/messages.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/store/store.h"
#include "game/stored_keys.h"

namespace rovanta {

using engine::AdEvent;
using engine::AdEventKind;
using engine::AdFormat;

AdsController* AdsController::_instance = nullptr;

namespace {

constexpr int kVideoReward = 1000;  // "rokra" for a rewarded video

// The local time `secs` seconds after `t`, across days, months and years.
engine::LocalDateTime secondsAfter(const engine::LocalDateTime& t, int secs) {
    using namespace std::chrono;
    const sys_days date = year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)};
    // The seconds are added without being reduced first, so the sum may run past midnight. 31
    // December 22:30:15 plus 14400 s lies 26:30:15 after the start of that day, which the next
    // lines turn into 1 January 02:30:15.
    const sys_seconds when = date + hours{t.hour} + minutes{t.minute} + seconds{t.second + secs};
    // floor rounds towards the earlier day, so the rest put in hms runs from zero up to just under
    // 24 hours, also for a negative secs.
    const sys_days newDate = floor<days>(when);
    const year_month_day ymd{newDate};
    const hh_mm_ss hms{when - newDate};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()),
            static_cast<int>(hms.seconds().count())};
}

// The paid-event line: what paid, in which currency, how much.
void logPaid(const char* what, const AdEvent& e) {
    engine::log("{0} (currency: {1}, value: {2}", what, e.currency, e.amount);
}

}  // namespace

void AdsController::describe(engine::Handlers<AdsController>& h) {
    // This table joins message names to methods. The private request methods have no entry, so a
    // message reaches them only through a Show method listed here.
    h.on(msg::ShowBannerAd, &AdsController::ShowBannerAd)
        .on(msg::HideBannerAd, &AdsController::HideBannerAd)
        .on(msg::ShowBigBannerAd, &AdsController::ShowBigBannerAd)
        .on(msg::HideBigBannerAd, &AdsController::HideBigBannerAd)
        .on(msg::ShowInterstitialAd, &AdsController::ShowInterstitialAd)
        .on(msg::ShowRewardedAd, &AdsController::ShowRewardedAd)
        .on(msg::GiveVideoReward, &AdsController::GiveVideoReward)
        .on(msg::RequestBannerAdLeft, &AdsController::RequestBannerAdLeft)
        .on(msg::RequestAndLoadRewardedInterstitialAd, &AdsController::RequestAndLoadRewardedInterstitialAd)
        .on(msg::ShowRewardedInterstitialAd, &AdsController::ShowRewardedInterstitialAd)
        .on(msg::OpenAdInspector, &AdsController::OpenAdInspector);
}

// --- start-up -----------------------------------------------------------------------------------

void AdsController::onCreate() {
    // A second controller leaves _instance alone and destroys its own object. The flag is set
    // first so that onStart does nothing for it, should it still run, and the network is not
    // initialized twice.
    if (_instance && _instance != this) {
        duplicate_ = true;
        object().destroy();
        return;
    }
    _instance = this;
}

void AdsController::onDestroy() {
    // The comparison matters for a duplicate: its own destruction must not clear the pointer to
    // the controller that stays.
    if (_instance == this) _instance = nullptr;
}

void AdsController::onStart() {
    if (duplicate_) return;
    engine::log("Start call");
    if (engine::AdNetwork* ads = network()) {
        engine::Engine& e = engine();
        const engine::ObjectRef self = &object();
        // The callback holds the engine and an ObjectRef rather than this, and onMainThread
        // supplies the controller to call. The event is copied into the inner lambda, since the
        // reference may be gone by the time that lambda runs.
        ads->initialize({.testMode = isTesting, .testDevices = {"SIMULATOR", testDeviceHash}},
                        [&e, self](const AdEvent& event) {
                            onMainThread<AdsController>(e, self, [event](AdsController& c) { c.primaryEvent(event); });
                        });
    }
    // videoAds stays null when the object has no such component, so each use of the fallback tests
    // it first.
    videoAds = object().getComponent<VideoAdsManager>();
    if (videoAds) videoAds->Initialize();
}

engine::AdNetwork* AdsController::network() const {
    auto* platform = engine().system<engine::Platform>();
    return platform ? platform->ads() : nullptr;
}

bool AdsController::removeAd() const {
    auto* store = engine().system<engine::Store>();
    // Read from the store at each call and not cached, so a change of the stored value counts from
    // the next request on. Without a store the answer is false, and ads are requested as usual.
    return store && keys::read(*store, keys::removeAd) != 0;
}

// Fills what the formats have in common. The position is left at its default, so the banner
// requests must set it on the result before they call load.
engine::AdRequest AdsController::request(AdFormat format, const std::string& unit, const std::string& testUnit) const {
    return {.format = format, .unit = isTesting ? testUnit : unit, .keyword = keyword};
}

void AdsController::forget(HeldAd& ad) {
    if (!ad) return;
    if (auto* ads = network()) ads->destroy(ad.id);
    // Clearing the id as well as the flag makes primaryEvent drop late events of the destroyed ad,
    // because its id no longer matches a held one. The reference is to the member itself, so the
    // caller's slot is emptied.
    ad = {};
}

// --- banners ------------------------------------------------------------------------------------

void AdsController::RequestBannerAd() {
    if (!removeAd()) requestTopBanner(engine::AdPosition::top);
}

void AdsController::RequestBannerAdLeft() { requestTopBanner(engine::AdPosition::topLeft); }

void AdsController::requestTopBanner(engine::AdPosition where) {
    engine::AdNetwork* ads = network();
    if (!ads) return;
    engine::log("Requesting Banner ad.");
    // The old view is destroyed before its id is overwritten; afterwards nothing here could name
    // it any more, and it could be neither hidden nor destroyed.
    forget(bannerView);
    engine::AdRequest r = request(AdFormat::banner, banner_Id, testUnits.banner);
    r.position = where;
    bannerView = {ads->load(r)};
}

void AdsController::RequestBigBannerAd() {
    engine::AdNetwork* ads = network();
    if (!ads || removeAd()) return;
    engine::AdPosition corner;
    if (topLefbigbanner) {
        corner = engine::AdPosition::topLeft;
    } else if (bottomLeftbigbanner) {
        corner = engine::AdPosition::bottomLeft;
    } else if (topRightbigbanner) {
        corner = engine::AdPosition::topRight;
    } else if (bottomRightbigbanner) {
        corner = engine::AdPosition::bottomRight;
    } else {
        // With no corner set the method leaves before forget, so a big banner already held is
        // kept. It also means corner has a value wherever it is read below.
        return;
    }
    engine::log("Requesting Banner ad.");
    forget(bigbannerView);
    // The big banner uses the same unit ids as the small one; the format and the corner are what
    // differ.
    engine::AdRequest r = request(AdFormat::mediumRectangle, banner_Id, testUnits.banner);
    r.position = corner;
    bigbannerView = {ads->load(r)};
}

void AdsController::ShowBannerAd() {
    // The test is on the id, not on loaded: a view that is still loading gets the show call and
    // does not cause a second request. The id came from a load through network(), so the pointer
    // is used without another null check.
    if (bannerView) {
        network()->show(bannerView.id);
    } else {
        RequestBannerAd();
    }
}

void AdsController::HideBannerAd() {
    // Hiding keeps the id, so the next ShowBannerAd brings back the same view without a new load.
    if (bannerView) network()->hide(bannerView.id);
}

void AdsController::ShowBigBannerAd() {
    if (bigbannerView) {
        network()->show(bigbannerView.id);
    } else {
        RequestBigBannerAd();
    }
}

void AdsController::HideBigBannerAd() {
    engine::log("Hide banner..........");
    if (bigbannerView) network()->hide(bigbannerView.id);
}

// --- interstitial -------------------------------------------------------------------------------

void AdsController::RequestAndLoadInterstitialAd() {
    engine::AdNetwork* ads = network();
    if (!ads || removeAd()) return;
    engine::log("Requesting Interstitial ad.");
    forget(interstitialAd);
    interstitialAd = {ads->load(request(AdFormat::interstitial, intertitial_Id, testUnits.interstitial))};
}

void AdsController::ShowInterstitialAd() {
    if (removeAd()) return;
    // A loaded ad goes to the delayed sequence and loaded stays true during the wait. Otherwise
    // the second network shows its video, or starts loading one, and the primary ad is requested
    // again for a later call.
    if (interstitialAd.loaded) {
        engine::log("showing Interstitial ad");
        startSequence(showInterstitialAfterWait(interstitialAd.id));
        return;
    }
    if (videoAds && videoAds->isInterAdLoaded) {
        engine::log("Interstitial ad is not ready yet.");
        videoAds->ShowAd(VideoAdsManager::kVideo);
    } else if (videoAds) {
        videoAds->LoadAd(VideoAdsManager::kVideo);
    }
    // Only an interstitial asked for at start is asked for again (none with "removeAd").
    if (interstitialAd) RequestAndLoadInterstitialAd();
}

// The pop-up warns the player first; real time, as the game may be paused behind it.
engine::Sequence AdsController::showInterstitialAfterWait(engine::AdId ad) {
    if (auto* popUp = WaitAdPopUp.get()) popUp->setActive(true);
    // For 1.5 s other code runs, and the held ad may be replaced meanwhile. If this was started
    // for id 5 and id 6 is held now, the test below fails and nothing is shown. It fails too when
    // another run of this sequence has already spent the ad.
    co_await engine::waitRealtime(1.5);
    if (interstitialAd.id == ad && interstitialAd.loaded) {
        interstitialAd.loaded = false;  // spent: the next call falls back and loads another
        // The id stays in interstitialAd after the ad is spent, so its opened, closed and paid
        // events still find their handler. The next request destroys it.
        network()->show(ad);
    }
    // The pop-up stays for another 0.2 s after the show call, about 1.7 s in all. It is looked up
    // again after the waits because the object may have gone in between, and it is hidden even
    // when no ad was shown.
    co_await engine::waitRealtime(0.2);
    if (auto* popUp = WaitAdPopUp.get()) popUp->setActive(false);
}

// --- rewarded -----------------------------------------------------------------------------------

void AdsController::RequestAndLoadRewardedAd() {
    engine::AdNetwork* ads = network();
    // removeAd is not tested here; the callers see to it. primaryEvent returns before this call
    // when the value is set, and ShowRewardedAd calls it only when an id is already held.
    if (!ads) return;
    engine::log("Requesting Rewarded ad.");
    forget(rewardedAd);
    rewardedAd = {ads->load(request(AdFormat::rewarded, rewarded_Id, testUnits.rewarded))};
}

void AdsController::ShowRewardedAd() {
    if (rewardedAd.loaded) {
        // Spent before it is shown, so a further call takes the fallback path instead of showing
        // the same ad twice. The id is kept for the earnedReward and closed events that follow.
        rewardedAd.loaded = false;
        network()->show(rewardedAd.id);
        return;
    }
    // Reloaded only when one was asked for at start (none with "removeAd").
    if (videoAds && videoAds->isRewardAdLoaded) {
        videoAds->ShowAd(VideoAdsManager::kRewardedVideo);
        if (rewardedAd) RequestAndLoadRewardedAd();
        engine::log("Rewarded ad is not ready yet.");
        return;
    }
    // Neither network has a rewarded ad ready, so this call shows nothing and asks for new ones
    // for the next.
    if (rewardedAd) RequestAndLoadRewardedAd();
    if (videoAds) videoAds->LoadAd(VideoAdsManager::kRewardedVideo);
}

void AdsController::GiveVideoReward() {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    // The amount is the constant above and not the one in the network's event: a reward event with
    // amount 10 still leads to 1000 here. rewardedEvent does not call this method itself; it is
    // reached through the GiveVideoReward message.
    const engine::IntChange more{keys::rokra.name, kVideoReward, true};
    store->change({&more, 1});
}

// --- rewarded interstitial ----------------------------------------------------------------------

void AdsController::RequestAndLoadRewardedInterstitialAd() {
    engine::AdNetwork* ads = network();
    if (!ads) return;
    engine::log("Requesting Rewarded Interstitial ad.");
    forget(rewardedInterstitialAd);
    rewardedInterstitialAd = {ads->load(
        {.format = AdFormat::rewardedInterstitial, .unit = testUnits.rewardedInterstitial, .keyword = keyword})};
}

void AdsController::ShowRewardedInterstitialAd() {
    // There is no fallback and no automatic load for this format. After one showing loaded is
    // false, and RequestAndLoadRewardedInterstitialAd has to be called again before another can be
    // shown.
    if (!rewardedInterstitialAd.loaded) {
        engine::log("Rewarded Interstitial ad is not ready yet.");
        return;
    }
    rewardedInterstitialAd.loaded = false;
    network()->show(rewardedInterstitialAd.id);
}

// --- app-open -----------------------------------------------------------------------------------

void AdsController::RequestAndLoadAppOpenAd() {
    engine::AdNetwork* ads = network();
    if (!ads || removeAd()) return;
    engine::log("Requesting App Open ad.");
    forget(appOpenAd);
    appOpenAd = {ads->load(request(AdFormat::appOpen, openAd_Id, testUnits.appOpen))};
}

bool AdsController::IsAppOpenAdAvailable() const {
    auto* platform = engine().system<engine::Platform>();
    // The comparison is strict, so an ad loaded at 10:00:00 is available until 13:59:59 and no
    // longer at 14:00:00. Without a platform there is no clock to compare with, and the answer is
    // false.
    return !isShowingAppOpenAd && appOpenAd.loaded && platform && platform->now() < appOpenExpireTime;
}

void AdsController::ShowAppOpenAd() {
    if (holdAppOpenAd || !IsAppOpenAdAvailable()) return;
    // loaded stays true while the ad is on screen, so this flag is what stops a further foreground
    // event from showing it again. The closed and failedToShow events clear it.
    isShowingAppOpenAd = true;
    network()->show(appOpenAd.id);
}

// --- the inspector ------------------------------------------------------------------------------

void AdsController::OpenAdInspector() {
    engine::log("Open ad Inspector.");
    if (auto* ads = network()) ads->openInspector();
}

// --- the primary network's events ----------------------------------------------------------------

void AdsController::primaryEvent(const AdEvent& event) {
    switch (event.kind) {
        case AdEventKind::initialized:
            engine::log("Initialization complete.");
            // Leaving here keeps the interstitial and rewarded ids at 0, and their Show methods
            // read that as a sign not to load from the primary network later.
            if (removeAd()) return;
            RequestBannerAd();
            RequestAndLoadInterstitialAd();
            RequestAndLoadAppOpenAd();
            RequestAndLoadRewardedAd();
            return;
        case AdEventKind::appStateChanged:
            engine::log("App State is {}", event.foreground ? "Foreground" : "Background");
            // Coming to the foreground is the one thing that shows an app-open ad; its loaded
            // event just stores it with an expiry time.
            if (event.foreground) ShowAppOpenAd();
            return;
        case AdEventKind::inspectorClosed:
            // Both fields must be empty to count as success, so an error that has a code but no
            // message takes the failure branch.
            if (event.error.message.empty() && event.error.code.empty()) {
                engine::log("Ad Inspector opened successfully.");
            } else {
                engine::log("ad Inspector failed to open with error: {}", event.error.message);
            }
            return;
        default:
            break;
    }
    // An event of an ad no longer held (replaced, destroyed) is left unheard.
    if (event.ad == 0) return;
    if (event.ad == bannerView.id) {
        bannerEvent(bannerView, event);
    } else if (event.ad == bigbannerView.id) {
        bannerEvent(bigbannerView, event);
    } else if (event.ad == interstitialAd.id) {
        interstitialEvent(event);
    } else if (event.ad == rewardedAd.id) {
        rewardedEvent(event);
    } else if (event.ad == appOpenAd.id) {
        appOpenEvent(event);
    } else if (event.ad == rewardedInterstitialAd.id) {
        rewardedInterstitialEvent(event);
    }
}

// Serves both banners. The caller passes the slot that matched, so the flag and the forget below
// act on that banner and leave the other as it was.
void AdsController::bannerEvent(HeldAd& banner, const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::loaded:
            engine::log("Banner ad loaded.");
            banner.loaded = true;
            engine::invokeBindings(OnAdLoadedEvent, "OnAdLoadedEvent");
            break;
        case AdEventKind::failedToLoad:
            engine::log("Banner ad failed to load with error: {}", e.error.message);
            // The network has spent the view: the next show asks for a new one.
            forget(banner);
            engine::invokeBindings(OnAdFailedToLoadEvent, "OnAdFailedToLoadEvent");
            break;
        case AdEventKind::opened:
            engine::log("Banner ad opening.");
            engine::invokeBindings(OnAdOpeningEvent, "OnAdOpeningEvent");
            break;
        case AdEventKind::closed:
            engine::log("Banner ad closed.");
            engine::invokeBindings(OnAdClosedEvent, "OnAdClosedEvent");
            break;
        case AdEventKind::paid:
            logPaid("Banner ad received a paid event.", e);
            break;
        default:
            break;
    }
}

void AdsController::interstitialEvent(const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::loaded:
            engine::log("Interstitial ad loaded.");
            interstitialAd.loaded = true;
            engine::invokeBindings(OnAdLoadedEvent, "OnAdLoadedEvent");
            break;
        // The id is kept with loaded false, so the next ShowInterstitialAd uses the fallback and
        // requests a new ad. No scene list is run for this failure.
        case AdEventKind::failedToLoad:
            engine::log("Interstitial ad failed to load with error: {}", e.error.message);
            break;
        case AdEventKind::opened:
            engine::log("Interstitial ad opening.");
            engine::invokeBindings(OnAdOpeningEvent, "OnAdOpeningEvent");
            break;
        case AdEventKind::closed:
            engine::log("Interstitial ad closed.");
            // Interstitials have a closed list of their own; banners and rewarded ads share
            // OnAdClosedEvent.
            engine::invokeBindings(OnAdClosedEventInter, "OnAdClosedEventInter");
            break;
        case AdEventKind::impression:
            engine::log("Interstitial ad recorded an impression.");
            break;
        case AdEventKind::failedToShow:
            engine::log("Interstitial ad failed to show.");
            break;
        case AdEventKind::paid:
            logPaid("Interstitial ad received a paid event.", e);
            break;
        default:
            break;
    }
}

void AdsController::rewardedEvent(const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::loaded:
            engine::log("Reward ad loaded.");
            rewardedAd.loaded = true;
            engine::invokeBindings(OnAdLoadedEvent, "OnAdLoadedEvent");
            break;
        // As with the interstitial, the id stays, and ShowRewardedAd reads it as leave to request
        // another.
        case AdEventKind::failedToLoad:
            engine::log("Reward ad failed to load.");
            engine::invokeBindings(OnAdFailedToLoadEvent, "OnAdFailedToLoadEvent");
            break;
        case AdEventKind::opened:
            engine::log("Reward ad opening.");
            engine::invokeBindings(OnAdOpeningEvent, "OnAdOpeningEvent");
            break;
        case AdEventKind::closed:
            engine::log("Reward ad closed.");
            engine::invokeBindings(OnAdClosedEvent, "OnAdClosedEvent");
            break;
        case AdEventKind::earnedReward:
            engine::log("User earned Reward ad reward: {}", e.amount);
            // The reward itself is not paid here. The event's amount is logged, and what the
            // player gets is up to the bindings in this list.
            engine::invokeBindings(OnUserEarnedRewardEvent, "OnUserEarnedRewardEvent");
            break;
        case AdEventKind::failedToShow:
            engine::log("Reward ad failed to show with error: {}", e.error.message);
            engine::invokeBindings(OnAdFailedToShowEvent, "OnAdFailedToShowEvent");
            break;
        case AdEventKind::impression:
            engine::log("Reward ad recorded an impression.");
            break;
        case AdEventKind::paid:
            logPaid("Rewarded ad received a paid event.", e);
            break;
        default:
            break;
    }
}

void AdsController::appOpenEvent(const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::loaded:
            engine::log("App Open ad loaded. Please background the app and return.");
            appOpenAd.loaded = true;
            if (auto* platform = engine().system<engine::Platform>()) {
                // The wait is counted from the moment the ad has loaded, not from its request. An
                // ad loaded at 22:30 expires at 02:30 the next day.
                appOpenExpireTime = secondsAfter(platform->now(), APPOPEN_TIMEOUT);
            }
            break;
        case AdEventKind::failedToLoad:
            engine::log("App Open ad failed to load with error: {}", e.error.message);
            appOpenAd = {};
            break;
        case AdEventKind::opened:
            engine::log("App Open ad opened.");
            break;
        case AdEventKind::closed:
        case AdEventKind::failedToShow:
            if (e.kind == AdEventKind::closed) {
                engine::log("App Open ad dismissed.");
            } else {
                engine::log("App Open ad failed to present with error: {}", e.error.message);
            }
            // Closing and failing to show end the same way. The explicit forget is needed although
            // the request below also forgets: with removeAd set that request returns early, and
            // the used ad would stay held with loaded true and count as available again.
            isShowingAppOpenAd = false;
            forget(appOpenAd);
            RequestAndLoadAppOpenAd();
            break;
        case AdEventKind::impression:
            engine::log("App Open ad recorded an impression.");
            break;
        case AdEventKind::paid:
            logPaid("App Open ad received a paid event.", e);
            break;
        default:
            break;
    }
}

// Records the load and logs the rest; unlike the banner, interstitial and rewarded handlers it
// runs no scene list, so an earned reward has no effect beyond its log line.
void AdsController::rewardedInterstitialEvent(const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::loaded:
            engine::log("Rewarded Interstitial ad loaded.");
            rewardedInterstitialAd.loaded = true;
            break;
        case AdEventKind::failedToLoad:
            engine::log("Rewarded Interstitial ad load failed with error: {}", e.error.message);
            break;
        case AdEventKind::opened:
            engine::log("Rewarded Interstitial ad presented.");
            break;
        case AdEventKind::closed:
            engine::log("Rewarded Interstitial ad dismissed.");
            break;
        case AdEventKind::failedToShow:
            engine::log("Rewarded Interstitial ad failed to present with error: {}", e.error.message);
            break;
        case AdEventKind::impression:
            engine::log("Rewarded Interstitial ad recorded an impression.");
            break;
        case AdEventKind::earnedReward:
            engine::log("Rewarded Interstitial ad Rewarded : {}", e.amount);
            break;
        case AdEventKind::paid:
            logPaid("Rewarded Interstitial ad received a paid event.", e);
            break;
        default:
            break;
    }
}

}  // namespace rovanta

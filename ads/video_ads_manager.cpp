/*
 * Runs an interstitial and a rewarded placement on the platform's second ad network. Each
 * placement holds two ids: `LoadAd` fills `waiting`, `ShowAd` moves it to `showing`, and
 * `secondEvent` compares an event's id with both to find what it concerns. `Initialize` comes
 * first, as its success event starts both loads; after a showing closes or fails, the placement is
 * loaded again.
 */
#include "ads/video_ads_manager.h"

#include "ads/ads_controller.h"
#include "ads/main_thread.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/store/store.h"
#include "game/stored_keys.h"

namespace rovanta {

using engine::AdEvent;
using engine::AdEventKind;

engine::AdNetwork* VideoAdsManager::network() const {
    auto* platform = engine().system<engine::Platform>();
    return platform ? platform->secondAds() : nullptr;
}

VideoAdsManager::Placement* VideoAdsManager::placement(std::string_view name) {
    if (name == kVideo) return &video_;
    if (name == kRewardedVideo) return &rewardedVideo_;
    return nullptr;
}

void VideoAdsManager::Initialize() {
    engine::AdNetwork* ads = network();
    if (!ads) return;
    engine::log("Video ads supported on the desktop.");
    engine::Engine& e = engine();
    const engine::ObjectRef self = &object();
    // The listener may run on the network's thread, so it copies the event and passes on a handle
    // to this object, looked up only on the main thread.
    ads->initialize({.appId = gameId, .testMode = testMode}, [&e, self](const AdEvent& event) {
        onMainThread<VideoAdsManager>(e, self, [event](VideoAdsManager& m) { m.secondEvent(event); });
    });
}

void VideoAdsManager::LoadAd(std::string_view name) {
    engine::AdNetwork* ads = network();
    Placement* p = placement(name);
    if (!ads || !p) return;
    if (name == kVideo) {
        auto* store = engine().system<engine::Store>();
        if (store && keys::read(*store, keys::removeAd) != 0) return;
    }
    // A placement keeps one waiting ad at most, so the earlier one is given up before its id is
    // overwritten.
    if (p->waiting) ads->destroy(p->waiting);
    (name == kVideo ? isInterAdLoaded : isRewardAdLoaded) = false;
    // Events reach `secondEvent` through the main thread's queue, so `waiting` already holds the
    // new id when its answer is handled.
    p->waiting = ads->load({.format = name == kVideo ? engine::AdFormat::interstitial : engine::AdFormat::rewarded,
                            .unit = std::string(name)});
}

void VideoAdsManager::ShowAd(std::string_view name) {
    engine::AdNetwork* ads = network();
    Placement* p = placement(name);
    if (!ads || !p || !p->waiting) return;
    (name == kVideo ? isInterAdLoaded : isRewardAdLoaded) = false;
    // With ad 7 waiting, this leaves `waiting` 0 and `showing` 7, so a later closed or
    // failedToShow for 7 is taken as the end of a showing.
    p->showing = p->waiting;
    p->waiting = 0;
    ads->show(p->showing);
}

// Whatever way a placement's showing ends, it is loaded again; a rewarded video pays.
void VideoAdsManager::finished(std::string_view name, bool completed) {
    Placement* p = placement(name);
    p->showing = 0;
    engine::log("Show Complete: {} {}", name, completed ? "COMPLETED" : "SKIPPED");
    if (name == kVideo) {
        isInterAdLoaded = false;
        LoadAd(kVideo);
        return;
    }
    isRewardAdLoaded = false;
    if (auto* controller = object().getComponent<AdsController>()) controller->GiveVideoReward();
    LoadAd(kRewardedVideo);
}

void VideoAdsManager::secondEvent(const AdEvent& e) {
    if (e.kind == AdEventKind::initialized) {
        if (!e.error.message.empty()) {
            engine::log("Init Failed: {}", e.error.message);
            return;
        }
        engine::log("Init Success");
        LoadAd(kVideo);
        LoadAd(kRewardedVideo);
        return;
    }
    // Both slots use 0 for "no ad", hence the tests against 0: an event without an ad would
    // otherwise match an empty slot.
    for (std::string_view name : {kVideo, kRewardedVideo}) {
        Placement& p = *placement(name);
        if (e.ad != 0 && e.ad == p.waiting) {
            if (e.kind == AdEventKind::loaded) {
                engine::log("Load Success: {}", name);
                (name == kVideo ? isInterAdLoaded : isRewardAdLoaded) = true;
            } else if (e.kind == AdEventKind::failedToLoad) {
                engine::log("Load Failed: [{}:{}] {}", name, e.error.code, e.error.message);
                // No retry follows here; `ShowAd` does nothing for this placement until `LoadAd`
                // is called again.
                p.waiting = 0;
            }
        } else if (e.ad != 0 && e.ad == p.showing) {
            if (e.kind == AdEventKind::closed) {
                finished(name, e.completed);
            } else if (e.kind == AdEventKind::failedToShow) {
                engine::log("Show Failed: [{}:{}] {}", name, e.error.code, e.error.message);
                p.showing = 0;
                LoadAd(name);
            }
        }
    }
}

}  // namespace rovanta

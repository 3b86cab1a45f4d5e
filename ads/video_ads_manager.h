// VideoAdsManager: the second ad network, on the same object as AdsController, which falls
// back to it for interstitials (the placement "video") and rewarded videos ("rewardedVideo").
// A rewarded video that finishes showing pays the controller's GiveVideoReward. Every network
// event is handed to the main thread first.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/platform/ad_network.h"

namespace rovanta {

class VideoAdsManager : public engine::Behaviour<VideoAdsManager> {
public:
    static constexpr std::string_view kVideo = "video";
    static constexpr std::string_view kRewardedVideo = "rewardedVideo";

    std::string gameId;    // the second network's game id (a setting)
    bool testMode = true;  // serve the network's test ads
    bool isInterAdLoaded = false, isRewardAdLoaded = false;

    // Starts the second network; AdsController calls it at start.
    void Initialize();
    // Loads a placement again; "video" not while "removeAd" is stored.
    void LoadAd(std::string_view placement);
    // Shows a loaded placement.
    void ShowAd(std::string_view placement);

    // A second network event, on the main thread.
    void secondEvent(const engine::AdEvent& event);

private:
    // A placement's ad loading or loaded, and the one on screen.
    struct Placement {
        engine::AdId waiting = 0;
        engine::AdId showing = 0;
    };
    engine::AdNetwork* network() const;
    Placement* placement(std::string_view name);
    void finished(std::string_view name, bool completed);

    Placement video_, rewardedVideo_;
};

}  // namespace rovanta

// The kinds of ad request every component that asks for ads passes to its own ShowAds.
#pragma once

#include <cstdint>

namespace rovanta {

enum class AdsType : std::int32_t { intertitial = 0, showBanner = 1, showBigBanner = 2, hideBanner = 3, hideBigBanner = 4 };

// What the ads controller is asked, by kind: the named message its object handles.
inline const char* adsRequest(AdsType kind) {
    switch (kind) {
        case AdsType::intertitial: return "ShowInterstitialAd";
        case AdsType::showBanner: return "ShowBannerAd";
        case AdsType::showBigBanner: return "ShowBigBannerAd";
        case AdsType::hideBanner: return "HideBannerAd";
        case AdsType::hideBigBanner: return "HideBigBannerAd";
    }
    return "";
}

}  // namespace rovanta

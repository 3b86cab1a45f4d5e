// The kinds of ad request every component that asks for ads passes to its own ShowAds.
#pragma once

#include <cstdint>

#include "content/messages.h"

namespace rovanta {

enum class AdsType : std::int32_t {
    intertitial = 0,
    showBanner = 1,
    showBigBanner = 2,
    hideBanner = 3,
    hideBigBanner = 4
};

// What the ads controller is asked, by kind: the named message its object handles.
inline msg::Message adsRequest(AdsType kind) {
    switch (kind) {
        case AdsType::intertitial:
            return msg::ShowInterstitialAd;
        case AdsType::showBanner:
            return msg::ShowBannerAd;
        case AdsType::showBigBanner:
            return msg::ShowBigBannerAd;
        case AdsType::hideBanner:
            return msg::HideBannerAd;
        case AdsType::hideBigBanner:
            return msg::HideBigBannerAd;
    }
    return {};
}

}  // namespace rovanta

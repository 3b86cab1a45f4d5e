// Services for tests: they record what the game asked for and let the test set the clock and
// the sign-in outcome, play the ad networks and consent, and deliver datagrams.
// addFakePlatform() fills a Platform with them and hands back pointers.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/fake_ad_network.h"
#include "engine/platform/fake_consent.h"
#include "engine/platform/fake_datagrams.h"
#include "engine/platform/platform.h"
#include "engine/platform/web_address.h"

namespace engine {

struct FakeShareSheet : ShareSheet {
    std::vector<std::pair<std::string, std::string>> shared;  // title, text
    void share(std::string_view title, std::string_view text) override { shared.emplace_back(title, text); }
};

// Refuses what the desktop refuses; records what it would open.
struct FakeAddressOpener : AddressOpener {
    std::vector<std::string> opened;
    bool open(std::string_view address) override {
        if (!isWebAddress(address)) return false;
        opened.emplace_back(address);
        return true;
    }
};

struct FakeVibrator : Vibrator {
    int count = 0;
    void vibrate() override { ++count; }
};

struct FakeScreenSleep : ScreenSleep {
    bool awake = false;
    void setKeepAwake(bool a) override { awake = a; }
    bool keepAwake() const override { return awake; }
};

// Answers at the next update with `outcome`.
struct FakeSignIn : SocialSignIn {
    bool outcome = true;
    bool isIn = false;
    int requests = 0;
    std::vector<std::function<void(bool)>> waiting;
    bool signedIn() const override { return isIn; }
    void signIn(std::function<void(bool)> done) override {
        ++requests;
        waiting.push_back(std::move(done));
    }
    void update(double) override {
        auto now = std::move(waiting);
        waiting.clear();
        for (auto& done : now) {
            isIn = isIn || outcome;
            if (done) done(outcome);
        }
    }
};

struct FakeClock : Clock {
    LocalDateTime time{2025, 3, 14, 9, 30, 0};
    LocalDateTime now() const override { return time; }
};

struct FakeServices {
    FakeShareSheet* shareSheet;
    FakeAddressOpener* addressOpener;
    FakeVibrator* vibrator;
    FakeScreenSleep* screenSleep;
    FakeSignIn* signIn;
    FakeClock* clock;
    FakeDatagramNetwork* datagrams;
    FakeAdNetwork* ads;
    FakeAdNetwork* secondAds;
    FakeConsent* consent;
};

// Adds a Platform of fakes to the engine.
inline FakeServices addFakePlatform(Engine& engine) {
    PlatformServices s;
    FakeServices f{new FakeShareSheet, new FakeAddressOpener, new FakeVibrator,        new FakeScreenSleep,
                   new FakeSignIn,     new FakeClock,         new FakeDatagramNetwork, new FakeAdNetwork,
                   new FakeAdNetwork,  new FakeConsent};
    s.shareSheet.reset(f.shareSheet);
    s.addressOpener.reset(f.addressOpener);
    s.vibrator.reset(f.vibrator);
    s.screenSleep.reset(f.screenSleep);
    s.signIn.reset(f.signIn);
    s.clock.reset(f.clock);
    s.datagrams.reset(f.datagrams);
    s.ads.reset(f.ads);
    s.secondAds.reset(f.secondAds);
    s.consent.reset(f.consent);
    engine.addSystem<Platform>(engine, std::move(s));
    return f;
}

}  // namespace engine

// AdsController and VideoAdsManager against the recording fake networks: the start-up, the
// banners, the interstitial's wait and fallback, the rewarded videos' pay, the app-open ad's
// rules, "removeAd", and the log lines and event lists of the network's callbacks.
#include "ads/ads_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "ads/video_ads_manager.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/fake_platform.h"
#include "engine/store/memory_store.h"
#include "game/stored_keys.h"
#include "tests/support/message_log.h"

namespace {

using engine::AdEvent;
using engine::AdEventKind;
using engine::AdFormat;
using rovanta::AdsController;
using rovanta::VideoAdsManager;

// Drives the two ad components inside an engine whose platform services are fakes, so a test plays
// both sides: it sends messages to the manager object as the game would, and sends ad events
// through the fakes as the networks would. An event takes effect only when a frame runs, so the
// pattern is send, run a frame, then look at the recorded requests, the shown ads, the log lines
// and the stored cash. The plain fixture stops before either network has reported ready, and
// started() carries it through the first loads.
struct AdsFixture {
    // Declared first because the store and the fakes below are initialised from it, and members
    // are initialised in the order they are declared.
    engine::Engine engine;
    engine::MemoryStore& store = engine.addSystem<engine::MemoryStore>();
    engine::FakeServices fakes = engine::addFakePlatform(engine);
    // The pointers are borrowed from the engine's scene and filled by the constructor. The fixture
    // never deletes them.
    engine::SceneObject* manager = nullptr;
    AdsController* ads = nullptr;
    VideoAdsManager* video = nullptr;
    engine::SceneObject* popUp = nullptr;
    testsupport::MessageLog* events = nullptr;  // hears the scene event lists
    std::vector<std::string> lines;

    explicit AdsFixture(bool removeAd = false) {
        // Set before anything else so that the line written at start-up is caught too. The text is
        // copied because a string_view does not own its characters.
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
        // Written before the controller exists, so the purchase is already in the store whenever
        // the controller first looks for it.
        if (removeAd) rovanta::keys::write(store, rovanta::keys::removeAd, 1);
        manager = &engine.scene().create("AdsManager");
        // The fields are filled between adding the component and the frame() that ends this
        // constructor. The recorded set-up is expected to hold "hash", so the values must be there
        // before that frame.
        ads = &manager->addComponent<AdsController>();
        ads->banner_Id = "unit-banner";
        ads->intertitial_Id = "unit-inter";
        ads->rewarded_Id = "unit-rewarded";
        ads->openAd_Id = "unit-open";
        // The order is banner, interstitial, rewarded, rewarded interstitial, app open. All five
        // begin with "test-", which the isTesting test relies on.
        ads->testUnits = {"test-banner", "test-inter", "test-rewarded", "test-rewarded-inter", "test-open"};
        ads->keyword = "racing";
        ads->testDeviceHash = "hash";
        // One corner has to be set, because without any the big banner is not requested at all.
        ads->bottomRightbigbanner = true;
        popUp = &engine.scene().create("WaitAdPopUp");
        // Starts hidden, so a test that finds it active knows the controller raised it.
        popUp->setActive(false);
        ads->WaitAdPopUp = popUp;
        engine::SceneObject& listener = engine.scene().create("listener");
        events = &listener.addComponent<testsupport::MessageLog>("loaded", "failedToLoad", "opening", "failedToShow",
                                                                 "earned", "closed", "closedInter");
        // Gives an event list one binding that sends the named message to the listener. The name
        // must also be among those the MessageLog was created with above, or a test could not see
        // the call.
        auto bind = [&](std::vector<engine::UiBinding>& list, const char* name) {
            list.push_back({&listener, name, {}});
        };
        bind(ads->OnAdLoadedEvent, "loaded");
        bind(ads->OnAdFailedToLoadEvent, "failedToLoad");
        bind(ads->OnAdOpeningEvent, "opening");
        bind(ads->OnAdFailedToShowEvent, "failedToShow");
        bind(ads->OnUserEarnedRewardEvent, "earned");
        bind(ads->OnAdClosedEvent, "closed");
        bind(ads->OnAdClosedEventInter, "closedInter");
        video = &manager->addComponent<VideoAdsManager>();
        video->gameId = "game-7";
        // The first frame lets the components start. The networks are set up here, but no ad is
        // requested until they report that they are ready.
        frame();
    }
    // The sink holds this fixture's address, so it has to go before the members do. `lines` is
    // destroyed before `engine`, and a line logged during the engine's teardown would otherwise
    // land in a dead vector.
    ~AdsFixture() { engine::setLogSink({}); }

    void frame(float seconds = 1.0f / 60) { engine.runFrame(seconds); }
    // Advances in frames of 0.05 s, so 0.15 runs three frames. A wait can therefore be pinned down
    // only to about one frame, and the tests leave room on both sides of the moment they look for.
    void realSeconds(double s) {
        for (double t = 0; t < s; t += 0.05) frame(0.05f);
    }
    // Both networks started, the primary's start-up loads made.
    void started() {
        // Both events are queued first and a single frame then takes them, which makes the
        // primary's start-up loads and the second network's as well.
        fakes.ads->send(AdEventKind::initialized);
        fakes.secondAds->send(AdEventKind::initialized);
        frame();
    }
    // Runs a frame after sending, so the controller has already handled the event when this
    // returns. It suits events that need no more than a kind and an ad.
    void primary(AdEventKind kind, engine::AdId ad) {
        fakes.ads->send(kind, ad);
        frame();
    }
    // Takes a whole event, since the second network's tests also set fields such as `completed`
    // and `error`.
    void second(const AdEvent& e) {
        fakes.secondAds->send(e);
        frame();
    }
    // The id of the newest request of that format. It changes after each reload, so a test must
    // keep the old id before it triggers one.
    engine::AdId secondLatest(AdFormat f) const { return fakes.secondAds->latest(f); }
    // Counts over the fixture's whole life, start-up loads included. Tests therefore expect 2
    // after one reload, or compare with a count taken earlier.
    int requests(AdFormat f) const {
        return static_cast<int>(std::count_if(fakes.ads->requests.begin(), fakes.ads->requests.end(),
                                              [f](const auto& r) { return r.second.format == f; }));
    }
    // Matches a whole line anywhere in the history. Once true it stays true, so it cannot show
    // that a line was written a second time.
    bool logged(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    int rokra() { return rovanta::keys::read(store, rovanta::keys::rokra); }
    bool shown(const engine::FakeAdNetwork& n, engine::AdId ad) const {
        return std::find(n.shown.begin(), n.shown.end(), ad) != n.shown.end();
    }
};

// Splits the start into two moments: the first frame sets both networks up with their ids, and the
// ready events bring the loads. The order of the primary's loads is compared as one list, so
// swapping two of them fails the test.
TEST(AdsController, StartsBothNetworksAndLoadsTheFirstAdsOnceTheNetworkIsReady) {
    AdsFixture f;
    EXPECT_EQ(f.lines.front(), "Start call");
    ASSERT_TRUE(f.fakes.ads->setup);
    // The simulator entry comes first and the configured hash follows it. The comparison covers
    // both the content and the order.
    EXPECT_EQ(f.fakes.ads->setup->testDevices, (std::vector<std::string>{"SIMULATOR", "hash"}));
    ASSERT_TRUE(f.fakes.secondAds->setup);
    EXPECT_EQ(f.fakes.secondAds->setup->appId, "game-7");
    EXPECT_TRUE(f.fakes.secondAds->setup->testMode) << "the second network's test mode is on by default";
    EXPECT_TRUE(f.fakes.ads->requests.empty()) << "nothing is asked before the network says it is ready";

    f.started();
    EXPECT_TRUE(f.logged("Initialization complete."));
    std::vector<AdFormat> order;
    for (const auto& [id, r] : f.fakes.ads->requests) {
        order.push_back(r.format);
        EXPECT_EQ(r.keyword, "racing");
    }
    EXPECT_EQ(order,
              (std::vector<AdFormat>{AdFormat::banner, AdFormat::interstitial, AdFormat::appOpen, AdFormat::rewarded}));
    EXPECT_EQ(f.fakes.ads->requests[0].second.unit, "unit-banner");
    EXPECT_EQ(f.fakes.ads->requests[0].second.position, engine::AdPosition::top);
    EXPECT_TRUE(f.logged("Init Success"));
    // Stops the test here if the count is wrong, because the next lines index both entries.
    ASSERT_EQ(f.fakes.secondAds->requests.size(), 2u);
    EXPECT_EQ(f.fakes.secondAds->requests[0].second.unit, "video");
    EXPECT_EQ(f.fakes.secondAds->requests[1].second.unit, "rewardedVideo");
    EXPECT_EQ(AdsController::_instance, f.ads);
}

TEST(AdsController, TestingAsksForTheNetworksTestUnits) {
    AdsFixture f;
    // Switched on after the controller has started but before the network is ready. That is early
    // enough, because the units are chosen when the ads are requested.
    f.ads->isTesting = true;
    f.started();
    // rfind with position 0 can match only at the very beginning, so this asks whether the unit
    // starts with "test-".
    for (const auto& [id, r] : f.fakes.ads->requests) EXPECT_EQ(r.unit.rfind("test-", 0), 0u) << r.unit;
}

TEST(AdsController, ASecondControllerDestroysItselfAndRequestsGoToTheFirst) {
    AdsFixture f;
    engine::SceneObject& other = f.engine.scene().create("AdsManager");
    other.addComponent<AdsController>();
    // A reference that turns false once its object is gone. `other` must not be used after the
    // frame below, as it would then refer to a destroyed object.
    const engine::ObjectRef second = &other;
    f.frame();
    EXPECT_FALSE(second) << "gone at the end of its first frame";
    EXPECT_EQ(std::count(f.lines.begin(), f.lines.end(), "Start call"), 1) << "the second never started";
    EXPECT_EQ(f.engine.scene().find("AdsManager"), f.manager);
    EXPECT_EQ(AdsController::_instance, f.ads);
    f.started();
    // Looks the object up by name on purpose: both objects were called "AdsManager", and the
    // message has to reach the one that survived.
    f.engine.scene().find("AdsManager")->send(rovanta::msg::ShowBigBannerAd);
    EXPECT_EQ(f.requests(AdFormat::mediumRectangle), 1);
}

TEST(AdsController, ShowingABannerStillLoadingMakesNoSecondOne) {
    AdsFixture f;
    f.started();
    // Taken while the banner is still loading, as no loaded event has been sent.
    const engine::AdId banner = f.ads->bannerView.id;
    f.manager->send(rovanta::msg::ShowBannerAd);
    f.manager->send(rovanta::msg::ShowBannerAd);
    EXPECT_EQ(f.requests(AdFormat::banner), 1);
    // Both calls reach the network with the same id, while the request count stays at the single
    // start-up load.
    EXPECT_EQ(f.fakes.ads->shown, (std::vector<engine::AdId>{banner, banner}));
    f.manager->send(rovanta::msg::HideBannerAd);
    EXPECT_EQ(f.fakes.ads->hidden, std::vector<engine::AdId>{banner});

    // One that failed is gone: the next show asks for another.
    f.fakes.ads->send({.kind = AdEventKind::failedToLoad, .ad = banner, .error = {"3", "No fill."}});
    f.frame();
    EXPECT_TRUE(f.logged("Banner ad failed to load with error: No fill."));
    f.manager->send(rovanta::msg::ShowBannerAd);
    EXPECT_EQ(f.requests(AdFormat::banner), 2);
}

// The corners are tried in the order top left, bottom left, top right, bottom right, and the first
// one set wins. With bottom left and top right both set, for example, the banner goes to the
// bottom left.
TEST(AdsController, TheBigBannerGoesToTheFirstCornerSetAndNowhereWithoutOne) {
    struct Case {
        bool topLeft, bottomLeft, topRight, bottomRight;
        std::optional<engine::AdPosition> at;
    };
    using P = engine::AdPosition;
    for (const Case& c : {Case{true, true, true, true, P::topLeft}, Case{false, true, true, false, P::bottomLeft},
                          Case{false, false, true, true, P::topRight}, Case{false, false, false, true, P::bottomRight},
                          Case{false, false, false, false, std::nullopt}}) {
        AdsFixture f;
        // All four are overwritten in each case, because the fixture itself sets the bottom right
        // one and would otherwise spoil the case with no corner.
        f.ads->topLefbigbanner = c.topLeft;
        f.ads->bottomLeftbigbanner = c.bottomLeft;
        f.ads->topRightbigbanner = c.topRight;
        f.ads->bottomRightbigbanner = c.bottomRight;
        f.started();
        f.manager->send(rovanta::msg::ShowBigBannerAd);
        // Gives 0 when no such ad was ever requested, which is how the case without a corner is
        // recognised.
        const engine::AdId big = f.fakes.ads->latest(AdFormat::mediumRectangle);
        ASSERT_EQ(big != 0, c.at.has_value());
        if (c.at) {
            EXPECT_EQ(f.fakes.ads->requests.back().second.position, *c.at);
        }
        f.manager->send(rovanta::msg::ShowBigBannerAd);
        EXPECT_EQ(f.requests(AdFormat::mediumRectangle), c.at ? 1 : 0) << "the held one is shown again";
        f.manager->send(rovanta::msg::HideBigBannerAd);
        // The line is written even when there is no big banner, but then the network is not asked
        // to hide anything, as the next check shows.
        EXPECT_TRUE(f.logged("Hide banner.........."));
        EXPECT_EQ(f.fakes.ads->hidden.size(), c.at ? 1u : 0u);
    }
}

// Follows one interstitial through its wait. The pop-up rises, the ad is shown roughly one and a
// half seconds later, and the pop-up goes down within a further quarter of a second. The next call
// finds the primary's ad used up and turns to the second network.
TEST(AdsController, TheInterstitialWaitsBehindThePopUpAndTheNextCallFallsBackToTheSecondNetwork) {
    AdsFixture f;
    f.started();
    const engine::AdId first = f.ads->interstitialAd.id;
    f.primary(AdEventKind::loaded, first);
    // Loaded in advance so the second network has a video ready for the fallback. The first call
    // must still prefer the primary's ad.
    const engine::AdId video = f.secondLatest(AdFormat::interstitial);
    f.second({.kind = AdEventKind::loaded, .ad = video});
    EXPECT_TRUE(f.logged("Load Success: video"));

    f.manager->send(rovanta::msg::ShowInterstitialAd);
    EXPECT_TRUE(f.logged("showing Interstitial ad"));
    f.frame();
    EXPECT_TRUE(f.popUp->activeSelf());
    f.engine.time().timeScale = 0;  // the waits are in real time: a paused game still gets its ad
    f.realSeconds(1.4);
    // About 1.42 s have passed, counting the frame before the pause. The next step brings it to
    // about 1.57 s, so the show must fall between the two.
    EXPECT_TRUE(f.fakes.ads->shown.empty());
    f.realSeconds(0.15);
    EXPECT_EQ(f.fakes.ads->shown, std::vector<engine::AdId>{first});
    EXPECT_TRUE(f.popUp->activeSelf());
    f.realSeconds(0.25);
    EXPECT_FALSE(f.popUp->activeSelf());

    // The primary's only interstitial has been shown, so this call shows the second network's
    // video without a wait, destroys the used ad and requests a replacement. The start-up load and
    // this one make two requests.
    f.manager->send(rovanta::msg::ShowInterstitialAd);
    EXPECT_TRUE(f.logged("Interstitial ad is not ready yet."));
    EXPECT_EQ(f.fakes.secondAds->shown, std::vector<engine::AdId>{video});
    EXPECT_EQ(f.requests(AdFormat::interstitial), 2) << "a fresh primary interstitial";
    EXPECT_EQ(f.fakes.ads->destroyed.back(), first);
    EXPECT_EQ(f.fakes.ads->shown.size(), 1u);

    // The video finished: loaded again. Asked before it loads, the second network loads it.
    f.second({.kind = AdEventKind::closed, .ad = video, .completed = false});
    // With `completed` false the closing is logged as SKIPPED. The video is replaced all the same,
    // so a skipped one does not leave the placement empty.
    EXPECT_TRUE(f.logged("Show Complete: video SKIPPED"));
    EXPECT_EQ(f.rokra(), 0) << "an interstitial video pays nothing";
    const engine::AdId again = f.secondLatest(AdFormat::interstitial);
    EXPECT_NE(again, video);
    // Neither network has reported a loaded interstitial now, so nothing new is shown and the
    // second network receives another request, seen as a new id.
    f.manager->send(rovanta::msg::ShowInterstitialAd);
    EXPECT_NE(f.secondLatest(AdFormat::interstitial), again) << "loaded once more on the call";
    EXPECT_EQ(f.fakes.secondAds->shown.size(), 1u);
}

TEST(AdsController, ARewardedVideoFromTheSecondNetworkPays1000EachTimeItCompletes) {
    AdsFixture f;
    f.started();
    // The second round proves that the reloaded video works like the first: the cash goes from 0
    // to 1000 and then to 2000.
    for (int round = 1; round <= 2; ++round) {
        const engine::AdId video = f.secondLatest(AdFormat::rewarded);
        f.second({.kind = AdEventKind::loaded, .ad = video});
        EXPECT_TRUE(f.video->isRewardAdLoaded);
        // Counted just before the call, since every round adds another primary load.
        const int rewardedLoads = f.requests(AdFormat::rewarded);
        f.manager->send(rovanta::msg::ShowRewardedAd);
        EXPECT_TRUE(f.shown(*f.fakes.secondAds, video));
        EXPECT_TRUE(f.logged("Rewarded ad is not ready yet."));
        EXPECT_EQ(f.requests(AdFormat::rewarded), rewardedLoads + 1) << "the primary's is loaded again";
        f.second({.kind = AdEventKind::opened, .ad = video});
        EXPECT_EQ(f.rokra(), 1000 * (round - 1)) << "paid at the end, not at the start";
        // `completed` is left at its default here, and the line checked next shows that this
        // counts as watched to the end.
        f.second({.kind = AdEventKind::closed, .ad = video});
        EXPECT_TRUE(f.logged("Show Complete: rewardedVideo COMPLETED"));
        EXPECT_EQ(f.rokra(), 1000 * round);
        EXPECT_FALSE(f.video->isRewardAdLoaded);
        EXPECT_NE(f.secondLatest(AdFormat::rewarded), video) << "loaded again";
    }
    // A stray second close of a finished video pays nothing more.
    f.second({.kind = AdEventKind::closed, .ad = f.fakes.secondAds->shown.back()});
    // The manager has moved on to a newly loaded video by now, so a close for the old id matches
    // nothing. A second payment would make this 3000.
    EXPECT_EQ(f.rokra(), 2000);
}

TEST(AdsController, APrimaryRewardedAdShowsWhenLoadedAndItsRewardReachesTheEventList) {
    AdsFixture f;
    f.started();
    const engine::AdId rewarded = f.ads->rewardedAd.id;
    // Only the primary's ad is reported as loaded. The second network's video stays unloaded, so
    // the show can come from the primary alone.
    f.primary(AdEventKind::loaded, rewarded);
    f.manager->send(rovanta::msg::ShowRewardedAd);
    EXPECT_TRUE(f.shown(*f.fakes.ads, rewarded));
    f.fakes.ads->send({.kind = AdEventKind::earnedReward, .ad = rewarded, .amount = 1000, .currency = "rokra"});
    f.frame();
    EXPECT_TRUE(f.logged("User earned Reward ad reward: 1000"));
    // The listener hears the load and then the reward, each name followed by a space. No opened or
    // closed event was sent, so neither appears.
    EXPECT_EQ(f.events->said(), "loaded earned ");
    // Neither network has one: the primary is loaded again and the second asked for one.
    const int loads = f.requests(AdFormat::rewarded);
    // Both counts are taken here and compared as differences, because the start and the first show
    // may already have added requests.
    const std::size_t secondLoads = f.fakes.secondAds->requests.size();
    f.manager->send(rovanta::msg::ShowRewardedAd);
    EXPECT_EQ(f.requests(AdFormat::rewarded), loads + 1);
    EXPECT_EQ(f.fakes.secondAds->requests.size(), secondLoads + 1);
    EXPECT_EQ(f.fakes.secondAds->requests.back().second.unit, "rewardedVideo");
}

TEST(AdsController, GiveVideoRewardAdds1000ToTheCash) {
    AdsFixture f;
    // Starts from 250 rather than nothing, to show that the reward is added to the cash and does
    // not replace it: 250 + 1000 = 1250.
    rovanta::keys::write(f.store, rovanta::keys::rokra, 250);
    f.manager->send(rovanta::msg::GiveVideoReward);
    EXPECT_EQ(f.rokra(), 1250);
    EXPECT_EQ(rovanta::keys::read(f.store, rovanta::keys::pakkiRozi), 0) << "a video is not earned by racing";
}

// The app-open ad: shown when the game comes back to the foreground, once, and not when stale.
struct AppOpenFixture : AdsFixture {
    engine::AdId ad = 0;
    AppOpenFixture() {
        // Set before the ad loads, because its age is measured from the moment of loading. Loaded
        // at 22:00:00, it goes stale at 02:00:00 the next day.
        fakes.clock->time = {2025, 3, 14, 22, 0, 0};
        started();
        ad = ads->appOpenAd.id;
        primary(AdEventKind::loaded, ad);
    }
    // The state change belongs to the app and not to one ad, so the event carries no id.
    void appState(bool foreground) {
        fakes.ads->send({.kind = AdEventKind::appStateChanged, .foreground = foreground});
        frame();
    }
};

TEST(AdsController, ReturningToTheForegroundTwiceWhileTheAppOpenAdShowsShowsItOnce) {
    AppOpenFixture f;
    EXPECT_TRUE(f.logged("App Open ad loaded. Please background the app and return."));
    f.appState(false);
    EXPECT_TRUE(f.logged("App State is Background"));
    EXPECT_TRUE(f.fakes.ads->shown.empty());
    f.appState(true);
    // The ad is still on screen, so isShowingAppOpenAd is true and this second return must not
    // show it again.
    f.appState(true);
    EXPECT_TRUE(f.logged("App State is Foreground"));
    EXPECT_EQ(f.fakes.ads->shown, std::vector<engine::AdId>{f.ad});
    EXPECT_TRUE(f.ads->isShowingAppOpenAd);

    // Closing clears the flag, destroys the used ad and requests another. The start-up load and
    // this one make the two requests counted below.
    f.primary(AdEventKind::closed, f.ad);
    EXPECT_TRUE(f.logged("App Open ad dismissed."));
    EXPECT_FALSE(f.ads->isShowingAppOpenAd);
    EXPECT_EQ(f.fakes.ads->destroyed.back(), f.ad);
    EXPECT_EQ(f.requests(AdFormat::appOpen), 2) << "a new one loads";
    f.appState(true);
    EXPECT_EQ(f.fakes.ads->shown.size(), 1u) << "the new one has not loaded yet";
}

TEST(AdsController, AnAppOpenAdLoadedFourHoursAgoIsNotShown) {
    struct Case {
        engine::LocalDateTime now;
        bool shown;
        const char* why;
    };
    // The limit itself is already too old: 01:59:59 is 3 h 59 min 59 s after the load and passes,
    // while 02:00:00 is exactly 4 h and does not. The last case has an earlier time of day in a
    // later month, so comparing the hours alone would give a wrong answer.
    for (const Case& c : {Case{{2025, 3, 15, 1, 59, 59}, true, "just under 4 hours, past midnight"},
                          Case{{2025, 3, 15, 2, 0, 0}, false, "4 hours to the second"},
                          Case{{2025, 4, 1, 9, 0, 0}, false, "weeks later"}}) {
        AppOpenFixture f;
        // Moved only after the fixture has loaded the ad at 22:00:00, so the difference between
        // the two times is the ad's age.
        f.fakes.clock->time = c.now;
        f.appState(true);
        EXPECT_EQ(f.fakes.ads->shown.size(), c.shown ? 1u : 0u) << c.why;
    }
}

TEST(AdsController, AFailedAppOpenAdIsReplacedAndItsLinesSaySo) {
    AppOpenFixture f;
    f.appState(true);
    f.fakes.ads->send({.kind = AdEventKind::failedToShow, .ad = f.ad, .error = {"0", "Busy."}});
    f.frame();
    EXPECT_TRUE(f.logged("App Open ad failed to present with error: Busy."));
    // The flag has to drop after a failed show as well. Left true, it would keep later app-open
    // ads from being shown.
    EXPECT_FALSE(f.ads->isShowingAppOpenAd);
    const engine::AdId next = f.ads->appOpenAd.id;
    EXPECT_NE(next, f.ad);
    f.fakes.ads->send({.kind = AdEventKind::failedToLoad, .ad = next, .error = {"3", "No fill."}});
    f.frame();
    EXPECT_TRUE(f.logged("App Open ad failed to load with error: No fill."));
}

TEST(AdsController, RemoveAdLeavesOnlyTheRewardedVideoOfTheSecondNetwork) {
    AdsFixture f(true);
    f.started();
    EXPECT_TRUE(f.fakes.ads->requests.empty()) << "no banner, interstitial, app-open or rewarded ad at start";
    ASSERT_EQ(f.fakes.secondAds->requests.size(), 1u);
    EXPECT_EQ(f.fakes.secondAds->requests[0].second.unit, "rewardedVideo") << "no interstitial video";
    // All three would normally request or show something, and with the ads removed none of them
    // may reach a network.
    for (auto m : {rovanta::msg::ShowBannerAd, rovanta::msg::ShowBigBannerAd, rovanta::msg::ShowInterstitialAd}) {
        f.manager->send(m);
    }
    // Longer than the interstitial's wait of about one and a half seconds, so a show that was
    // merely delayed would be caught as well.
    f.realSeconds(2);
    EXPECT_TRUE(f.fakes.ads->requests.empty());
    EXPECT_EQ(f.fakes.secondAds->requests.size(), 1u) << "the interstitial asks neither network";
    EXPECT_TRUE(f.fakes.ads->shown.empty() && f.fakes.secondAds->shown.empty());
    EXPECT_FALSE(f.popUp->activeSelf());

    // The player still chooses to watch rewarded videos, so this one loads, shows and pays 1000 as
    // usual.
    const engine::AdId video = f.secondLatest(AdFormat::rewarded);
    f.second({.kind = AdEventKind::loaded, .ad = video});
    f.manager->send(rovanta::msg::ShowRewardedAd);
    EXPECT_EQ(f.fakes.secondAds->shown, std::vector<engine::AdId>{video});
    EXPECT_TRUE(f.fakes.ads->requests.empty()) << "no primary rewarded ad to load again";
    f.second({.kind = AdEventKind::closed, .ad = video});
    EXPECT_EQ(f.rokra(), 1000);

    f.manager->send(rovanta::msg::RequestBannerAdLeft);
    ASSERT_EQ(f.requests(AdFormat::banner), 1) << "the left banner does not ask about removeAd";
    EXPECT_EQ(f.fakes.ads->requests.back().second.position, engine::AdPosition::topLeft);
    EXPECT_TRUE(f.logged("Requesting Banner ad."));
}

// Each callback's line and event list: (which ad, what happened) -> (line, lists heard).
TEST(AdsController, EveryCallbackWritesItsLineAndCallsItsEventList) {
    // One row per callback. `event` leaves out the ad's id, which is filled in once the ad exists.
    // `lists` holds the names heard, each followed by a space, and an empty text means that no
    // list may be called.
    struct Case {
        AdFormat ad;
        AdEvent event;
        const char* line;
        const char* lists;
    };
    const engine::AdError error{"2", "Timeout."};
    // The formats do not behave alike, so a row cannot be inferred from its neighbour. A failed
    // load calls a list for banners and rewarded ads but not for interstitials, and a closed
    // interstitial calls "closedInter" where the others call "closed".
    const std::vector<Case> cases{
        {AdFormat::banner, {.kind = AdEventKind::loaded}, "Banner ad loaded.", "loaded "},
        {AdFormat::banner,
         {.kind = AdEventKind::failedToLoad, .error = error},
         "Banner ad failed to load with error: Timeout.",
         "failedToLoad "},
        {AdFormat::banner, {.kind = AdEventKind::opened}, "Banner ad opening.", "opening "},
        {AdFormat::banner, {.kind = AdEventKind::closed}, "Banner ad closed.", "closed "},
        {AdFormat::banner,
         {.kind = AdEventKind::paid, .amount = 12, .currency = "USD"},
         "Banner ad received a paid event. (currency: USD, value: 12",
         ""},
        {AdFormat::interstitial, {.kind = AdEventKind::loaded}, "Interstitial ad loaded.", "loaded "},
        {AdFormat::interstitial,
         {.kind = AdEventKind::failedToLoad, .error = error},
         "Interstitial ad failed to load with error: Timeout.",
         ""},
        {AdFormat::interstitial, {.kind = AdEventKind::opened}, "Interstitial ad opening.", "opening "},
        {AdFormat::interstitial, {.kind = AdEventKind::closed}, "Interstitial ad closed.", "closedInter "},
        {AdFormat::interstitial, {.kind = AdEventKind::impression}, "Interstitial ad recorded an impression.", ""},
        {AdFormat::interstitial,
         {.kind = AdEventKind::failedToShow, .error = error},
         "Interstitial ad failed to show.",
         ""},
        {AdFormat::interstitial,
         {.kind = AdEventKind::paid, .amount = 3, .currency = "EUR"},
         "Interstitial ad received a paid event. (currency: EUR, value: 3",
         ""},
        {AdFormat::rewarded, {.kind = AdEventKind::loaded}, "Reward ad loaded.", "loaded "},
        {AdFormat::rewarded,
         {.kind = AdEventKind::failedToLoad, .error = error},
         "Reward ad failed to load.",
         "failedToLoad "},
        {AdFormat::rewarded, {.kind = AdEventKind::opened}, "Reward ad opening.", "opening "},
        {AdFormat::rewarded, {.kind = AdEventKind::closed}, "Reward ad closed.", "closed "},
        {AdFormat::rewarded,
         {.kind = AdEventKind::failedToShow, .error = error},
         "Reward ad failed to show with error: Timeout.",
         "failedToShow "},
        {AdFormat::rewarded, {.kind = AdEventKind::impression}, "Reward ad recorded an impression.", ""},
        {AdFormat::rewarded,
         {.kind = AdEventKind::paid, .amount = 1, .currency = "USD"},
         "Rewarded ad received a paid event. (currency: USD, value: 1",
         ""},
        {AdFormat::appOpen, {.kind = AdEventKind::opened}, "App Open ad opened.", ""},
        {AdFormat::appOpen, {.kind = AdEventKind::impression}, "App Open ad recorded an impression.", ""},
        {AdFormat::appOpen,
         {.kind = AdEventKind::paid, .amount = 2, .currency = "USD"},
         "App Open ad received a paid event. (currency: USD, value: 2",
         ""},
        {AdFormat::rewardedInterstitial, {.kind = AdEventKind::loaded}, "Rewarded Interstitial ad loaded.", ""},
        {AdFormat::rewardedInterstitial,
         {.kind = AdEventKind::failedToLoad, .error = error},
         "Rewarded Interstitial ad load failed with error: Timeout.",
         ""},
        {AdFormat::rewardedInterstitial, {.kind = AdEventKind::opened}, "Rewarded Interstitial ad presented.", ""},
        {AdFormat::rewardedInterstitial, {.kind = AdEventKind::closed}, "Rewarded Interstitial ad dismissed.", ""},
        {AdFormat::rewardedInterstitial,
         {.kind = AdEventKind::failedToShow, .error = error},
         "Rewarded Interstitial ad failed to present with error: Timeout.",
         ""},
        {AdFormat::rewardedInterstitial,
         {.kind = AdEventKind::impression},
         "Rewarded Interstitial ad recorded an impression.",
         ""},
        {AdFormat::rewardedInterstitial,
         {.kind = AdEventKind::earnedReward, .amount = 10},
         "Rewarded Interstitial ad Rewarded : 10",
         ""},
        {AdFormat::rewardedInterstitial,
         {.kind = AdEventKind::paid, .amount = 4, .currency = "USD"},
         "Rewarded Interstitial ad received a paid event. (currency: USD, value: 4",
         ""},
    };
    for (const Case& c : cases) {
        // A new fixture for each row, because logged() searches the whole history and a line from
        // an earlier row would satisfy it.
        AdsFixture f;
        f.started();
        // This format is not among the start-up loads, so it has to be requested before it has an
        // id to send events to.
        if (c.ad == AdFormat::rewardedInterstitial) f.manager->send(rovanta::msg::RequestAndLoadRewardedInterstitialAd);
        AdEvent e = c.event;
        e.ad = f.fakes.ads->latest(c.ad);
        ASSERT_NE(e.ad, 0);
        // Forgets whatever was heard so far, so the comparison below covers this one event.
        f.events->calls.clear();
        f.fakes.ads->send(e);
        f.frame();
        EXPECT_TRUE(f.logged(c.line)) << c.line;
        EXPECT_EQ(f.events->said(), c.lists) << c.line;
    }
}

TEST(AdsController, TheRewardedInterstitialLoadsFromItsTestUnitAndSaysWhenItIsNotReady) {
    AdsFixture f;
    f.started();
    f.manager->send(rovanta::msg::ShowRewardedInterstitialAd);
    EXPECT_TRUE(f.logged("Rewarded Interstitial ad is not ready yet."));
    f.manager->send(rovanta::msg::RequestAndLoadRewardedInterstitialAd);
    EXPECT_TRUE(f.logged("Requesting Rewarded Interstitial ad."));
    const engine::AdId ad = f.fakes.ads->latest(AdFormat::rewardedInterstitial);
    // The test unit is used although this test never sets isTesting, and the fixture configures no
    // other unit for this format.
    EXPECT_EQ(f.fakes.ads->requests.back().second.unit, "test-rewarded-inter");
    f.primary(AdEventKind::loaded, ad);
    f.manager->send(rovanta::msg::ShowRewardedInterstitialAd);
    EXPECT_EQ(f.fakes.ads->shown, std::vector<engine::AdId>{ad});
}

TEST(AdsController, TheAdInspectorSaysHowItWent) {
    AdsFixture f;
    f.manager->send(rovanta::msg::OpenAdInspector);
    EXPECT_TRUE(f.logged("Open ad Inspector."));
    EXPECT_EQ(f.fakes.ads->inspectorOpenings, 1);
    // The event concerns no ad, so the id is 0. Without an error it means success, and the same
    // kind with an error gives the failure line below.
    f.primary(AdEventKind::inspectorClosed, 0);
    EXPECT_TRUE(f.logged("Ad Inspector opened successfully."));
    f.fakes.ads->send({.kind = AdEventKind::inspectorClosed, .error = {"1", "Not in test mode."}});
    f.frame();
    EXPECT_TRUE(f.logged("ad Inspector failed to open with error: Not in test mode."));
}

TEST(VideoAdsManager, APlacementThatFailsToLoadSaysWhyAndIsNotShown) {
    AdsFixture f;
    f.started();
    const engine::AdId video = f.secondLatest(AdFormat::interstitial);
    f.second({.kind = AdEventKind::failedToLoad, .ad = video, .error = {"NO_FILL", "No fill."}});
    // The line puts the placement and the error code in brackets and the message after them.
    EXPECT_TRUE(f.logged("Load Failed: [video:NO_FILL] No fill."));
    EXPECT_FALSE(f.video->isInterAdLoaded);
    // The primary's interstitial has not loaded either, so the call falls through to the second
    // network, which can only request the video again.
    f.manager->send(rovanta::msg::ShowInterstitialAd);
    EXPECT_TRUE(f.fakes.secondAds->shown.empty());
    EXPECT_EQ(f.fakes.secondAds->requests.back().second.unit, "video") << "asked to load again";
}

// The networks call back on their own threads; nothing of the game moves until the main thread
// takes the calls at the next frame, and then only there (the thread sanitizer's build runs it).
TEST(AdsController, CallbacksFromTheNetworksThreadsTouchTheGameOnlyOnTheMainThread) {
    AdsFixture f;
    const auto mainThread = std::this_thread::get_id();
    bool elsewhere = false;
    // Replaces the fixture's sink, still feeding `lines` but also noting the thread. Neither
    // variable is locked, which is fine only as long as every line comes from the main thread, the
    // very thing this test checks.
    engine::setLogSink([&](std::string_view line) {
        elsewhere = elsewhere || std::this_thread::get_id() != mainThread;
        f.lines.emplace_back(line);
    });
    std::thread network([&] {
        f.fakes.ads->send(AdEventKind::initialized);
        f.fakes.secondAds->send(AdEventKind::initialized);
    });
    // Joined before the check, so both events have certainly been sent. The requests are still
    // empty because no frame has taken them yet.
    network.join();
    EXPECT_TRUE(f.fakes.ads->requests.empty());
    f.frame();
    ASSERT_EQ(f.fakes.ads->requests.size(), 4u);
    // Both ids are read here on the main thread, so the thread below works with copies and never
    // touches the controller.
    const engine::AdId video = f.secondLatest(AdFormat::rewarded);
    const engine::AdId open = f.ads->appOpenAd.id;
    std::thread later([&] {
        // Repeated so that the sending is likely to overlap with the frames running on the main
        // thread.
        for (int i = 0; i < 50; ++i) f.fakes.ads->send(AdEventKind::impression, open);
        // The load goes out before the return to the foreground, as the ad can be shown only once
        // it is loaded.
        f.fakes.ads->send(AdEventKind::loaded, open);
        f.fakes.secondAds->send(AdEvent{.kind = AdEventKind::loaded, .ad = video});
        f.fakes.ads->send(AdEvent{.kind = AdEventKind::appStateChanged, .foreground = true});
    });
    for (int i = 0; i < 20; ++i) f.frame();  // the main thread runs on meanwhile
    later.join();
    // Takes whatever arrived after the last frame of the loop. The result is the same whether the
    // events came in one frame or were spread over several.
    f.frame();
    EXPECT_EQ(f.fakes.ads->shown, std::vector<engine::AdId>{open});
    f.manager->send(rovanta::msg::ShowRewardedAd);
    std::thread closing([&] { f.fakes.secondAds->send(AdEvent{.kind = AdEventKind::closed, .ad = video}); });
    closing.join();
    // The closing event has been sent and its thread has ended, yet nothing is paid until the next
    // frame handles it.
    EXPECT_EQ(f.rokra(), 0);
    f.frame();
    EXPECT_EQ(f.rokra(), 1000);
    EXPECT_FALSE(elsewhere) << "a line was written off the main thread";
}

}  // namespace

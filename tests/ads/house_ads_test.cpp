// The house network as the game runs it: loads answered on its own thread after the delay,
// filled or not by the fill rate, its cards on its canvas, counted down in real time; and the
// game's ads on it end to end, as the scene sets them up.
#include "ads/house_ads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "ads/ads_controller.h"
#include "ads/house_consent.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/fake_platform.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/stored_keys.h"
#include "scene/ads_set_up.h"

namespace {

using engine::AdEvent;
using engine::AdEventKind;
using engine::AdFormat;
using rovanta::HouseAds;

constexpr float kFrame = 1.0f / 60;

// Frames with a little real time between them, until `done` or five seconds have passed.
bool runUntil(engine::Engine& e, const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        e.runFrame(kFrame);
        // Gives the network's own thread time to answer: with a load delay of 0.02 s that is
        // around ten rounds.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The first child of the canvas whose name starts with the prefix; the rest is left open because a
// card's name ends in its ad's id. "banner" does not find "bigBanner", as the match must begin at
// the first letter. A card already marked for destruction is passed over, and null comes back
// while the canvas does not exist yet.
engine::SceneObject* card(engine::Engine& e, const std::string& canvas, const std::string& prefix) {
    engine::SceneObject* root = e.scene().find(canvas);
    if (!root) return nullptr;
    for (engine::SceneObject* c : root->children()) {
        if (c->name().rfind(prefix, 0) == 0 && !c->destroyPending()) return c;
    }
    return nullptr;
}

bool showing(engine::SceneObject* o) { return o && o->activeInHierarchy(); }

// One house network and what its listener heard, with the thread it heard it on.
struct HouseFixture {
    engine::Engine engine;
    HouseAds network;
    std::mutex lock;
    std::vector<AdEvent> heard;
    // Entry i is the thread on which heard[i] arrived: both lists grow together under the lock.
    std::vector<std::thread::id> threads;

    explicit HouseFixture(float fillRate, float closeAfter = 0.2f, float video = 0.3f)
        : network(engine,
                  {.fillRate = fillRate, .loadSeconds = 0.02f, .closeAfterSeconds = closeAfter, .videoSeconds = video},
                  7, "houseAds") {
        // Events arrive on the network's own thread and also within the caller's show or click, so
        // the lists are guarded. The mutex is not recursive: code that holds it must not show an
        // ad, click a card's button or call kinds, or it locks itself out.
        network.initialize({}, [this](const AdEvent& e) {
            std::lock_guard<std::mutex> hold(lock);
            heard.push_back(e);
            threads.push_back(std::this_thread::get_id());
        });
    }
    std::vector<AdEventKind> kinds(engine::AdId ad) {
        std::lock_guard<std::mutex> hold(lock);
        std::vector<AdEventKind> out;
        for (const AdEvent& e : heard) {
            if (e.ad == ad) out.push_back(e.kind);
        }
        return out;
    }
    bool heardOf(engine::AdId ad, AdEventKind kind) {
        auto k = kinds(ad);
        return std::find(k.begin(), k.end(), kind) != k.end();
    }
    // True once the load is answered either way, a refusal included; false means no answer within
    // runUntil's limit. A test that needs a filled ad gets that from a fill rate of 1.
    bool loaded(engine::AdId ad) {
        return runUntil(engine,
                        [&] { return heardOf(ad, AdEventKind::loaded) || heardOf(ad, AdEventKind::failedToLoad); });
    }
    // Adds up frame steps without sleeping; a card's countdown runs on them even while it holds
    // timeScale at 0. The sum is rounded up to whole frames, so the checks are kept well clear of
    // the moment a countdown ends.
    void realSeconds(float s) {
        for (float t = 0; t < s; t += kFrame) engine.runFrame(kFrame);
    }
};

TEST(HouseAds, LoadsAnswerOnTheNetworksOwnThreadFilledAsTheFillRateSays) {
    for (float fill : {1.0f, 0.0f}) {
        HouseFixture f(fill);
        const engine::AdId ad = f.network.load({.format = AdFormat::interstitial, .unit = "u"});
        ASSERT_TRUE(f.loaded(ad));
        std::lock_guard<std::mutex> hold(f.lock);
        ASSERT_EQ(f.heard.size(), 2u);
        EXPECT_EQ(f.heard[0].kind, AdEventKind::initialized);
        EXPECT_EQ(f.heard[1].kind, fill > 0 ? AdEventKind::loaded : AdEventKind::failedToLoad);
        if (fill == 0) {
            EXPECT_FALSE(f.heard[1].error.message.empty());
        }
        EXPECT_NE(f.threads[1], std::this_thread::get_id()) << "like a real network's";
    }
}

TEST(HouseAds, ALoadedBannerShowsItselfUnlessHiddenAndADestroyedOneIsNeverHeardOf) {
    HouseFixture f(1);
    const engine::AdId top = f.network.load({.format = AdFormat::banner});
    const engine::AdId big =
        f.network.load({.format = AdFormat::mediumRectangle, .position = engine::AdPosition::bottomRight});
    const engine::AdId gone = f.network.load({.format = AdFormat::banner});
    // Both calls come before the loads are answered, so they have to take effect on ads that have
    // no card yet.
    f.network.hide(big);
    f.network.destroy(gone);
    ASSERT_TRUE(f.loaded(top) && f.loaded(big));
    f.realSeconds(0.1f);
    EXPECT_TRUE(showing(card(f.engine, "houseAds", "banner")));
    EXPECT_EQ(card(f.engine, "houseAds", "bigBanner"), nullptr) << "hidden before it loaded";
    f.network.show(big);
    EXPECT_TRUE(showing(card(f.engine, "houseAds", "bigBanner")));
    f.network.hide(top);
    EXPECT_FALSE(showing(card(f.engine, "houseAds", "banner")));
    EXPECT_TRUE(f.kinds(gone).empty());
}

TEST(HouseAds, AnInterstitialClosesOnlyAfterItsWaitInRealTime) {
    HouseFixture f(1, 0.5f);
    const engine::AdId ad = f.network.load({.format = AdFormat::interstitial});
    // A show that comes too early is answered at once and does not use the ad up: the same id is
    // shown successfully below.
    f.network.show(ad);
    EXPECT_TRUE(f.heardOf(ad, AdEventKind::failedToShow)) << "not loaded yet";
    ASSERT_TRUE(f.loaded(ad));
    f.realSeconds(0.05f);
    f.network.show(ad);
    EXPECT_TRUE(f.heardOf(ad, AdEventKind::opened) && f.heardOf(ad, AdEventKind::impression));
    engine::SceneObject* shown = card(f.engine, "houseAds", "interstitial");
    ASSERT_TRUE(showing(shown));
    engine::SceneObject* close = shown->find("panel/close");
    ASSERT_TRUE(close);
    // The game stands still behind it; a resume that sets it going while the card shows (it
    // asks for the ad first) has it going again once the card is closed.
    EXPECT_EQ(f.engine.time().timeScale, 0);
    // At about 0.1 s of the 0.5 s wait the scale is set to 1; by 0.4 s the card has put it back to
    // 0 and the button is still hidden; the next 0.2 s bring the total to 0.6 s and the button
    // appears.
    f.realSeconds(0.1f);
    f.engine.time().timeScale = 1;
    f.realSeconds(0.3f);
    EXPECT_EQ(f.engine.time().timeScale, 0);
    EXPECT_FALSE(close->activeInHierarchy());
    f.realSeconds(0.2f);
    ASSERT_TRUE(close->activeInHierarchy());
    // The closed event is heard during the click, while the card itself is gone after the next
    // frame.
    close->getComponent<engine::UiButton>()->click();
    EXPECT_TRUE(f.heardOf(ad, AdEventKind::closed));
    f.engine.runFrame(kFrame);
    EXPECT_EQ(card(f.engine, "houseAds", "interstitial"), nullptr);
    EXPECT_EQ(f.engine.time().timeScale, 1);
    f.network.show(ad);
    // The list also holds the failedToShow from the early attempt, so the last entry is the one
    // that answers this call.
    EXPECT_TRUE(f.kinds(ad).back() == AdEventKind::failedToShow) << "an ad is shown once";
}

TEST(HouseAds, ARewardedVideoPaysOnceWhenItsCountdownEndsAndThenCloses) {
    // The two waits differ so that the checks can tell them apart: at 0.4 s the 0.2 s close wait
    // is over but the 0.5 s video is not, and there is neither a reward nor a button.
    HouseFixture f(1, 0.2f, 0.5f);
    const engine::AdId ad = f.network.load({.format = AdFormat::rewarded});
    ASSERT_TRUE(f.loaded(ad));
    f.realSeconds(0.05f);
    f.network.show(ad);
    engine::SceneObject* collect = card(f.engine, "houseAds", "rewarded")->find("panel/close");
    f.realSeconds(0.4f);
    EXPECT_FALSE(f.heardOf(ad, AdEventKind::earnedReward));
    EXPECT_FALSE(collect->activeInHierarchy()) << "no skipping a rewarded video";
    // Runs to about 0.9 s, far enough past the end at 0.5 s for a second payment to show up in the
    // count.
    f.realSeconds(0.5f);
    auto k = f.kinds(ad);
    EXPECT_EQ(std::count(k.begin(), k.end(), AdEventKind::earnedReward), 1);
    ASSERT_TRUE(collect->activeInHierarchy());
    collect->getComponent<engine::UiButton>()->click();
    // Locked after the click, since the listener takes the same mutex while the click is handled.
    std::lock_guard<std::mutex> hold(f.lock);
    EXPECT_EQ(f.heard.back().kind, AdEventKind::closed);
    EXPECT_TRUE(f.heard.back().completed);
}

// The game's ads as the scene sets them up on a platform without networks of its own.
struct HouseGame {
    engine::Engine engine;
    engine::MemoryStore& store = engine.addSystem<engine::MemoryStore>();
    engine::Input& input = engine.addSystem<engine::Input>(engine);
    engine::SceneObject* manager = nullptr;

    explicit HouseGame(bool consent = false) {
        engine.config().parse(
            "ads.house = true\nads.house.fillRate = 1\nads.house.loadSeconds = 0.02\n"
            "ads.house.videoSeconds = 0.3\nads.house.closeAfterSeconds = 0.2\n",
            "test");
        if (consent) engine.config().set("ads.house.consentRequired", "true");
        // No ad network and no consent service are put in here, which is the case the house ones
        // are for.
        engine::PlatformServices s;
        s.shareSheet = std::make_unique<engine::FakeShareSheet>();
        s.addressOpener = std::make_unique<engine::FakeAddressOpener>();
        s.vibrator = std::make_unique<engine::FakeVibrator>();
        s.screenSleep = std::make_unique<engine::FakeScreenSleep>();
        s.signIn = std::make_unique<engine::FakeSignIn>();
        s.clock = std::make_unique<engine::FakeClock>();
        s.datagrams = std::make_unique<engine::FakeDatagramNetwork>();
        engine.addSystem<engine::Platform>(engine, std::move(s));
        manager = &rovanta::setUpAds(engine);
    }
    rovanta::AdsController& ads() { return *manager->getComponent<rovanta::AdsController>(); }
};

TEST(HouseAds, TheGamesAdsRunOnItEndToEnd) {
    HouseGame g;
    ASSERT_TRUE(runUntil(g.engine, [&] { return showing(card(g.engine, "houseAds", "banner")); }))
        << "the top banner asked for at start shows itself";
    ASSERT_TRUE(runUntil(g.engine, [&] { return g.ads().rewardedAd.loaded && g.ads().appOpenAd.loaded; }));

    g.manager->send(rovanta::msg::ShowRewardedAd);
    ASSERT_TRUE(showing(card(g.engine, "houseAds", "rewarded")));
    engine::SceneObject* collect = card(g.engine, "houseAds", "rewarded")->find("panel/close");
    ASSERT_TRUE(runUntil(g.engine, [&] { return collect->activeInHierarchy(); }));
    g.engine.runFrame(kFrame);
    // The payment is read before the click on the button: it follows from the countdown's end, not
    // from closing the card.
    EXPECT_EQ(rovanta::keys::read(g.store, rovanta::keys::rokra), 1000) << "the reward's event list pays";
    collect->getComponent<engine::UiButton>()->click();

    // The window loses the focus and gets it back, twice: one app-open card.
    for (int i = 0; i < 2; ++i) {
        // A frame runs between the two changes so that the loss of focus is seen before the
        // return. On the second round the card from the first is still open and must not get
        // another on top.
        g.input.setForeground(false);
        g.engine.runFrame(kFrame);
        g.input.setForeground(true);
        g.engine.runFrame(kFrame);
        g.engine.runFrame(kFrame);
    }
    engine::SceneObject* open = card(g.engine, "houseAds", "appOpen");
    ASSERT_TRUE(showing(open));
    int cards = 0;
    // Counted directly, because card() stops at the first match and would hide a second one.
    for (engine::SceneObject* c : g.engine.scene().find("houseAds")->children())
        cards += c->name().rfind("appOpen", 0) == 0;
    EXPECT_EQ(cards, 1);
    open->find("panel/close")->getComponent<engine::UiButton>()->click();
    EXPECT_TRUE(runUntil(g.engine, [&] { return !g.ads().isShowingAppOpenAd && g.ads().appOpenAd.loaded; }))
        << "dismissed, and another one loaded";
}

TEST(HouseAds, ItsConsentStepNeedsNoFormUnlessTheConfigAsksForOne) {
    for (bool required : {false, true}) {
        HouseGame g(required);
        for (int i = 0; i < 5; ++i) g.engine.runFrame(kFrame);
        // Looked up in two steps, because without a form the canvas may not have been made yet.
        engine::SceneObject* form =
            g.engine.scene().find("houseAds") ? g.engine.scene().find("houseAds")->find("consent") : nullptr;
        ASSERT_EQ(showing(form), required);
        auto* consent = g.engine.system<engine::Platform>()->consent();
        if (!required) {
            EXPECT_EQ(consent->status(), engine::ConsentStatus::notRequired);
            continue;
        }
        form->find("panel/agree")->getComponent<engine::UiButton>()->click();
        EXPECT_EQ(consent->status(), engine::ConsentStatus::obtained);
        g.engine.runFrame(kFrame);
        EXPECT_EQ(g.engine.scene().find("houseAds")->find("consent"), nullptr);
    }
}

}  // namespace

namespace {

TEST(HouseAds, ItsInspectorListsTheAdsAndSaysWhenClosed) {
    HouseGame g;
    std::vector<std::string> lines;
    // The sink is not tied to this engine and holds lines by reference, so it is taken off again
    // below before lines goes out of scope.
    engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(runUntil(g.engine, [&] { return g.ads().interstitialAd.loaded; }));
    g.manager->send(rovanta::msg::OpenAdInspector);
    engine::SceneObject* inspector = g.engine.scene().find("houseAds")->find("inspector");
    ASSERT_TRUE(showing(inspector));
    const std::string listed = inspector->find("panel/ads")->getComponent<engine::UiText>()->text;
    EXPECT_NE(listed.find("interstitial"), std::string::npos) << listed;
    inspector->find("panel/close")->getComponent<engine::UiButton>()->click();
    g.engine.runFrame(kFrame);
    engine::setLogSink({});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Ad Inspector opened successfully."), lines.end());
}

}  // namespace

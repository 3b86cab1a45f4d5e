// The garage's "watch a video for 1000" button on the real menu, with the house network standing
// in for the ad networks as on the desktop: the press reaches the ads controller, the house
// video plays its countdown, and the reward lands in "rokra" once.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ads/ads_controller.h"
#include "ads/house_ad_card.h"
#include "app/session.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/stored_keys.h"
#include "scene/game_scene.h"

namespace {

namespace keys = rovanta::keys;
using engine::SceneObject;

constexpr float kVideoSeconds = 2;

struct HouseAdsMenu {
    engine::Engine engine{7};
    engine::MemoryStore& store;
    std::unique_ptr<app::Session> session;
    rovanta::GameScene scene;

    HouseAdsMenu() : store(engine.addSystem<engine::MemoryStore>()) {
        rovanta::omniReset();
        // Every load fills at once; a short video.
        engine.config().set("ads.house", "true");
        engine.config().set("ads.house.fillRate", "1");
        engine.config().set("ads.house.loadSeconds", "0");
        engine.config().set("ads.house.videoSeconds", std::to_string(kVideoSeconds));
        engine.config().set("ads.house.consentRequired", "false");
        keys::write(store, keys::fstart, 1);
        keys::write(store, keys::rokra, 250);
        // No platform of fakes: the session's desktop platform has no ad networks, so the
        // house network stands in.
        session = std::make_unique<app::Session>(engine, true);
        scene = rovanta::buildGameScene(engine);
        frames(2);
    }
    // Frames with a little real time between them, for the network's thread to answer.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    template <class Done>
    bool until(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    bool click(const std::string& path) {
        SceneObject* o = engine.scene().find(path);
        auto* ui = engine.system<engine::UiSystem>();
        const auto rect = o ? ui->screenRect(*o) : std::nullopt;
        if (!rect || ui->hitTest(rect->center()) != o || !o->getComponent<engine::UiButton>()->interactable)
            return false;
        o->getComponent<engine::UiButton>()->click();
        frames(2);
        return true;
    }
    rovanta::AdsController& ads() { return *engine.scene().find("AdsManager")->getComponent<rovanta::AdsController>(); }
    // The house video card of the primary network ("houseAds") or the second one on screen, or
    // null.
    rovanta::HouseAdCard* videoCard(const char* network = "houseAds") {
        SceneObject* canvas = engine.scene().find(network);
        if (!canvas) return nullptr;
        for (SceneObject* c : canvas->children()) {
            SceneObject* panel = c->activeInHierarchy() ? c->find("panel") : nullptr;
            auto* card = panel ? panel->getComponent<rovanta::HouseAdCard>() : nullptr;
            if (card && card->video) return card;
        }
        return nullptr;
    }
    int cash() { return keys::read(store, keys::rokra); }
};

TEST(GarageVideo, TheHouseVideoPaysExactly1000WhenItCompletes) {
    HouseAdsMenu g;
    // The controller asks for a rewarded video at start; the house network fills it.
    ASSERT_TRUE(g.until([&] { return g.ads().rewardedAd.loaded; }, 600));
    ASSERT_TRUE(g.click("menuKaAzab/mainPanel/garage"));
    g.frames(10);
    ASSERT_TRUE(g.click("menuKaAzab/garagePanel/video"));

    rovanta::HouseAdCard* card = g.videoCard();
    ASSERT_TRUE(card) << "the house video is on screen";
    EXPECT_FALSE(card->close->activeSelf());
    // Not paid while it plays.
    g.frames(static_cast<int>(kVideoSeconds * 60) - 20);
    EXPECT_EQ(g.cash(), 250);
    ASSERT_TRUE(g.until([&] { return g.cash() != 250; }, 120));
    EXPECT_EQ(g.cash(), 1250);

    // Collecting closes it without paying again.
    ASSERT_TRUE(card->close->activeInHierarchy());
    SceneObject* collect = card->close;
    collect->getComponent<engine::UiButton>()->click();
    g.frames(30);
    EXPECT_FALSE(g.videoCard());
    EXPECT_EQ(g.cash(), 1250);
    EXPECT_TRUE(g.engine.scene().find("menuKaAzab/garagePanel")->activeInHierarchy());

    // The primary ad is shown, so the next press plays the second network's video, which
    // pays when it has finished showing.
    ASSERT_TRUE(g.click("menuKaAzab/garagePanel/video"));
    rovanta::HouseAdCard* second = g.videoCard("houseVideoAds");
    ASSERT_TRUE(second) << "the second network's video is on screen";
    EXPECT_FALSE(g.videoCard());
    ASSERT_TRUE(g.until([&] { return second->close->activeInHierarchy(); }, static_cast<int>(kVideoSeconds * 60) + 60));
    second->close->getComponent<engine::UiButton>()->click();
    g.frames(30);
    EXPECT_FALSE(g.videoCard("houseVideoAds"));
    EXPECT_EQ(g.cash(), 2250);
}

}  // namespace

// The house ads in a real window (under Xvfb in CI) over the game's menu, as the game shows
// them: the top banner the controller asks for at start, then an interstitial behind its
// waiting pop-up, closed with its button once it may be.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ads/ads_controller.h"
#include "ads/house_ad_card.h"
#include "ads/house_ads.h"
#include "content/messages.h"
#include "engine/store/memory_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "scene/game_scene.h"
#include "tests/support/window_game.h"

namespace {

using testsupport::Picture;

// Frames with a little real time between them (the house network loads in real time).
bool framesUntil(testsupport::WindowGame& game, const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i) {
        game.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

bool near(engine::Color c, engine::Color want) {
    return std::abs(c.r - want.r) < 0.12f && std::abs(c.g - want.g) < 0.12f && std::abs(c.b - want.b) < 0.12f;
}

TEST(HouseAdsWindow, TheBannerAndTheInterstitialShowOverTheMenu) {
    rovanta::omniReset();
    testsupport::WindowGame game{7};
    game.engine.addSystem<engine::MemoryStore>();
    if (!game.open()) GTEST_SKIP() << "no display";
    game.engine.config().parse(
        "ads.house = true\nads.house.fillRate = 1\nads.house.loadSeconds = 0.1\n"
        "ads.house.closeAfterSeconds = 2\n",
        "test");
    rovanta::GameScene scene = rovanta::buildGameScene(game.engine);
    auto* manager = game.engine.scene().find("AdsManager");
    ASSERT_TRUE(manager);
    auto& ads = *manager->getComponent<rovanta::AdsController>();
    ASSERT_TRUE(framesUntil(game, [&] { return ads.bannerView.loaded && ads.interstitialAd.loaded; }));
    game.frames(2);

    Picture menu = game.screenshot("house_ads_banner");
    ASSERT_TRUE(menu.pixels);
    const engine::Color blue = engine::Color::hex(0x3B82C4);
    auto bluesAcross = [&](float y) {
        int n = 0;
        for (float x = 0.3f; x < 0.7f; x += 0.01f) n += near(menu.at(x, y), blue);
        return n;
    };
    EXPECT_GT(bluesAcross(0.064f), 15) << "the banner strip, 320 of 1280 wide, at the top centre";
    EXPECT_LT(bluesAcross(0.064f), 28);
    EXPECT_EQ(bluesAcross(0.12f), 0) << "and no further down";

    manager->send(rovanta::msg::ShowInterstitialAd);
    game.frames(60);  // 2 s: past the pop-up's 1.5 s
    Picture shown = game.screenshot("house_ads_interstitial");
    ASSERT_TRUE(shown.pixels);
    engine::Color edge = shown.at(0.03f, 0.5f);
    EXPECT_LT(edge.r + edge.g + edge.b, 0.3f) << "the screen dimmed round the card";
    int amber = 0;  // the brand across the card's top
    for (float x = 0.4f; x < 0.6f; x += 0.005f) amber += near(shown.at(x, 0.26f), engine::Color::hex(0xF5A623));
    EXPECT_GT(amber, 3);

    // The close button comes after its wait; a click takes the card away.
    game.frames(45);
    ASSERT_TRUE(game.click("houseAds/interstitial" + std::to_string(ads.interstitialAd.id) + "/panel/close"));
    game.frames(3);
    Picture after = game.screenshot("house_ads_closed");
    EXPECT_GT(after.at(0.03f, 0.5f).r + after.at(0.03f, 0.5f).g + after.at(0.03f, 0.5f).b, edge.r + edge.g + edge.b)
        << "the menu again";
}

// Every promotion on every card: the one-line texts (titles, captions) fit the width they have.
TEST(HouseAdsWindow, EveryCardsLinesFitTheirBoxes) {
    testsupport::WindowGame game{7};
    game.engine.addSystem<engine::MemoryStore>();
    if (!game.open()) GTEST_SKIP() << "no display";
    rovanta::HouseAds network(game.engine, {}, 7, "houseAds");
    engine::SceneObject& canvas = game.engine.scene().create("cards");
    canvas.addComponent<engine::UiRect>();
    canvas.addComponent<engine::Canvas>();
    auto& ui = *game.engine.system<engine::UiSystem>();
    using engine::AdFormat;
    for (const AdFormat format :
         {AdFormat::banner, AdFormat::mediumRectangle, AdFormat::interstitial, AdFormat::rewarded, AdFormat::appOpen}) {
        for (int promo = 0; promo < 8; ++promo) {
            engine::SceneObject& card = rovanta::buildHouseAdCard(network, canvas, 1, {.format = format}, promo);
            game.frames(1);
            for (const engine::UiText* t : card.getComponentsInChildren<engine::UiText>()) {
                const auto rect = ui.screenRect(t->object());
                if (t->wrap || !rect || t->text.empty()) continue;
                const float scale = rect->height / t->object().getComponent<engine::UiRect>()->sizeDelta.y;
                EXPECT_LE(ui.measureText(t->text, t->fontSize, t->bold).x * scale, rect->width + 1)
                    << "\"" << t->text << "\" on the card of format " << static_cast<int>(format);
            }
            card.destroy();
            game.frames(1);
        }
    }
}

}  // namespace

// The house ads in a real window (under Xvfb in CI) over the game's menu, as the game shows
// them: the top banner the controller asks for at start, then an interstitial behind its
// waiting pop-up, closed with its button once it may be.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/ads_controller.h"
#include "content/messages.h"
#include "engine/store/memory_store.h"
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

}  // namespace

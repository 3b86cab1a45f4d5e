// The menu in a real window (under Xvfb in CI) at three window sizes: a player's walk from launch
// to a started race by mouse clicks on the real buttons, with a screenshot of each screen on the
// way (kept in ROVANTA_SHOTS when that names a folder) and, on each, every button's caption inside
// its button, every button inside the window and clear of the screen's other buttons. And the
// same window resized under the open menu, through the three sizes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/config.h"
#include "engine/store/memory_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "scene/game_scene.h"
#include "tests/support/menu_walk.h"
#include "tests/support/window_game.h"

namespace {

struct Size {
    int width, height;
};

std::string sizeName(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

bool apart(const engine::Rect& r, const engine::Rect& q) {
    return r.right() <= q.x + 1 || q.right() <= r.x + 1 || r.bottom() <= q.y + 1 || q.bottom() <= r.y + 1;
}

class MenuWindow : public ::testing::TestWithParam<Size> {};

// Every shown button lies inside the window, and its caption's text inside the button.
void expectLaidOut(testsupport::WindowGame& game, const std::string& screen) {
    auto& ui = *game.engine.system<engine::UiSystem>();
    const float w = static_cast<float>(ui.screenWidth()), h = static_cast<float>(ui.screenHeight());
    for (engine::UiButton* b : game.engine.scene().find("menuKaAzab")->getComponentsInChildren<engine::UiButton>()) {
        const auto rect = ui.screenRect(b->object());
        if (!rect) continue;
        EXPECT_TRUE(rect->x >= -1 && rect->y >= -1 && rect->right() <= w + 1 && rect->bottom() <= h + 1)
            << screen << ": " << b->object().name() << " outside the window";
        const engine::SceneObject* caption = b->object().find("caption");
        auto* text = caption ? caption->getComponent<engine::UiText>() : nullptr;
        if (!text || text->text.empty()) continue;
        const auto scale = rect->height / b->object().getComponent<engine::UiRect>()->sizeDelta.y;
        const engine::Vector2 size = ui.measureText(text->text, text->fontSize, text->bold);
        EXPECT_LE(size.x * scale, rect->width - 4)
            << screen << ": the caption \"" << text->text << "\" is wider than its button";
        // A chosen button's tick stays clear of its caption's letters (centred in the caption), a
        // little space between.
        const engine::SceneObject* tick = b->object().find("tick");
        const auto tickRect = tick ? ui.screenRect(*tick) : std::nullopt;
        const auto captionRect = ui.screenRect(*caption);
        if (tickRect && captionRect) {
            EXPECT_LE(captionRect->center().x + size.x * scale / 2, tickRect->x - 4 * scale)
                << screen << ": the tick of " << b->object().name() << " over its caption";
        }
    }
    // Every shown label keeps its words whole inside its rectangle: a wrapped one breaks only
    // between words, a one-line one fits.
    const engine::SceneObject& menu = *game.engine.scene().find("menuKaAzab");
    const float scale = menu.getComponent<engine::Canvas>()->scaleFactor(ui.screenWidth(), ui.screenHeight());
    for (engine::UiText* t : menu.getComponentsInChildren<engine::UiText>()) {
        const auto rect = ui.screenRect(t->object());
        if (!rect || t->text.empty()) continue;
        std::vector<std::string> pieces;
        if (t->wrap) {
            std::istringstream words(t->text);
            for (std::string word; words >> word;) pieces.push_back(word);
        } else {
            pieces.push_back(t->text);
        }
        for (const std::string& piece : pieces) {
            EXPECT_LE(ui.measureText(piece, t->fontSize, t->bold).x * scale, rect->width + 1)
                << screen << ": \"" << piece << "\" of " << t->object().name() << " is cut";
        }
    }
}

// The shown buttons of one screen (the menu's child at `root`) neither overlap one another
// (a button inside another aside) nor lie under anything else: a click at the middle of each
// usable one reaches it.
void expectClear(testsupport::WindowGame& game, const std::string& screen, const std::string& root) {
    auto& ui = *game.engine.system<engine::UiSystem>();
    const engine::SceneObject* top = game.engine.scene().find(testsupport::kMenu + root);
    ASSERT_TRUE(top) << root;
    std::vector<std::pair<engine::UiButton*, engine::Rect>> shown;
    for (engine::UiButton* b : top->getComponentsInChildren<engine::UiButton>()) {
        if (const auto rect = ui.screenRect(b->object())) shown.emplace_back(b, *rect);
    }
    EXPECT_FALSE(shown.empty()) << screen << ": no button shown on " << root;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& [b, r] = shown[i];
        if (b->interactable) {
            EXPECT_EQ(ui.hitTest(r.center()), &b->object()) << screen << ": " << b->object().name() << " is covered";
        }
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const auto& [c, q] = shown[j];
            if (b->object().isChildOf(c->object()) || c->object().isChildOf(b->object())) continue;
            EXPECT_TRUE(apart(r, q)) << screen << ": " << b->object().name() << " overlaps " << c->object().name();
        }
    }
}

TEST_P(MenuWindow, APlayerClicksFromLaunchToARace) {
    const Size size = GetParam();
    testsupport::WindowGame game{7};
    game.engine.config().set("window.width", std::to_string(size.width));
    game.engine.config().set("window.height", std::to_string(size.height));
    // A name as long and as wide as the name field takes: the plates that show it cut it.
    rovanta::keys::write(game.engine.addSystem<engine::MemoryStore>(), rovanta::keys::naam, std::string(16, 'W'));
    rovanta::GameScene scene;
    if (!testsupport::openMenu(game, scene)) GTEST_SKIP() << "no display";
    const std::string tag = sizeName(size) + "_";
    auto look = [&](const std::string& screen, const std::string& root = {}) {
        testsupport::Picture shot = game.screenshot("menu_" + tag + screen);
        EXPECT_TRUE(shot.ok()) << screen;
        expectLaidOut(game, screen);
        if (!root.empty()) expectClear(game, screen, root);
    };
    auto click = [&](const std::string& path, int after = 8) { return testsupport::menuClick(game, path, after); };

    look("main", "mainPanel");
    ASSERT_TRUE(click("mainPanel/garage"));
    look("garage", "garagePanel");
    ASSERT_TRUE(click("garagePanel/colours/colour1"));
    look("garage_no_cash", "garagePanel/incPanel");
    ASSERT_TRUE(click("garagePanel/incPanel/box/ok"));
    ASSERT_TRUE(click("garagePanel/back"));
    ASSERT_TRUE(click("mainPanel/bottomPanel/b0"));
    look("settings", "settingsPanel");
    ASSERT_TRUE(click("settingsPanel/box/done"));
    ASSERT_TRUE(click("mainPanel/profile"));
    look("profile", "profilePanel");
    ASSERT_TRUE(click("profilePanel/box/done"));
    ASSERT_TRUE(click("mainPanel/bottomPanel/b5"));
    look("quit", "quitPanel");
    ASSERT_TRUE(click("quitPanel/box/no"));

    ASSERT_TRUE(click("mainPanel/play"));
    look("countries", "mulkPanel");
    ASSERT_TRUE(click("mulkPanel/tab1"));
    look("countries_europe", "mulkPanel");
    ASSERT_TRUE(click("mulkPanel/tab2"));
    look("countries_africa_americas", "mulkPanel");
    ASSERT_TRUE(click("mulkPanel/page2/samerica/11"));
    look("tracks");
    ASSERT_TRUE(click("trackPanel/track2"));
    look("levels", "lvlPanel");
    ASSERT_TRUE(click("lvlPanel/back"));
    ASSERT_TRUE(click("trackPanel/track0"));
    look("laps", "lapPanel");
    ASSERT_TRUE(click("lapPanel/laps2", 36));
    look("pre_race", "ftSettings");
    ASSERT_TRUE(click("ftSettings/start", 36));
    look("instructions", "sukhiLoading");
    ASSERT_TRUE(game.click(std::string(testsupport::kMenu) + testsupport::kRide));
    // The track is built behind the loading view over a few frames, with its colliders' trees on
    // worker threads: a loaded machine takes more frames for it.
    for (int frame = 0; frame < 300 && scene.camSet->meraSkootar.get() != scene.bikes[0]; ++frame) game.frames(1);
    game.frames(10);
    ASSERT_EQ(scene.camSet->meraSkootar.get(), scene.bikes[0]) << "the race started";
    EXPECT_FALSE(scene.menu.root->activeInHierarchy());
    EXPECT_TRUE(game.screenshot("menu_" + tag + "race").ok());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuWindow, ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{800, 600}),
                         [](const ::testing::TestParamInfo<Size>& p) { return sizeName(p.param); });

// The window resized under the open menu, as a player drags it, through the three sizes and back:
// at each the UI takes the new size, the picture is drawn at it, and the main panel and the
// garage are laid out as at launch, the banner across the top clear of the header and the
// panel's title.
TEST(MenuWindowResize, TheMenuKeepsItsLayoutAsTheWindowIsResized) {
    testsupport::WindowGame game{7};
    game.engine.config().set("window.width", "1280");
    game.engine.config().set("window.height", "720");
    game.engine.config().set("ads.house", "true");  // the house network, every ad there at once
    game.engine.config().set("ads.house.fillRate", "1");
    game.engine.config().set("ads.house.loadSeconds", "0");
    rovanta::GameScene scene;
    if (!testsupport::openMenu(game, scene)) GTEST_SKIP() << "no display";
    // Other tests' windows on the shared X server take the focus and give it back, which is no
    // player coming back to the game: no app-open ad over the menu.
    game.input().setAppStateHook({});
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_TRUE(window);
    auto& ui = *game.engine.system<engine::UiSystem>();
    // Back from the quit panel the main panel asks for the banner: the first time it loads, the
    // second it shows.
    for (int ask = 0; ask < 2; ++ask) {
        ASSERT_TRUE(testsupport::menuClick(game, "mainPanel/bottomPanel/b5"));
        ASSERT_TRUE(testsupport::menuClick(game, "quitPanel/box/no", 20));
    }
    auto banner = [&]() -> const engine::SceneObject* {
        const engine::SceneObject* ads = game.engine.scene().find("houseAds");
        if (!ads) return nullptr;
        for (const engine::SceneObject* o : ads->children()) {
            if (o->name().starts_with("banner") && o->activeInHierarchy()) return o;
        }
        return nullptr;
    };
    for (int frame = 0; frame < 60 && !banner(); ++frame) game.frames(1);
    ASSERT_TRUE(banner()) << "the banner shows over the main panel";
    for (const Size size : {Size{1920, 1080}, Size{800, 600}, Size{1280, 720}}) {
        SDL_SetWindowSize(window, size.width, size.height);
        game.frames(3);
        const std::string tag = "menu_resized_" + sizeName(size) + "_";
        ASSERT_EQ(ui.screenWidth(), size.width) << "the UI follows the window";
        ASSERT_EQ(ui.screenHeight(), size.height);
        for (const auto& [screen, button] : {std::pair{"main", "mainPanel/garage"}, {"garage", "garagePanel/back"}}) {
            const testsupport::Picture shot = game.screenshot(tag + screen);
            ASSERT_TRUE(shot.ok()) << screen;
            EXPECT_EQ(shot.width, size.width) << screen;
            EXPECT_EQ(shot.height, size.height) << screen;
            expectLaidOut(game, tag + screen);
            expectClear(game, tag + screen, std::string(screen) + "Panel");
            const auto top = ui.screenRect(*banner());
            ASSERT_TRUE(top);
            for (const char* below :
                 {"mainPanel/header", "mainPanel/dummyPanel", "garagePanel/rider", "garagePanel/title"}) {
                const engine::SceneObject* o = game.engine.scene().find(std::string(testsupport::kMenu) + below);
                if (const auto r = o ? ui.screenRect(*o) : std::nullopt) {
                    EXPECT_TRUE(apart(*top, *r)) << tag << screen << ": the banner covers " << below;
                }
            }
            ASSERT_TRUE(testsupport::menuClick(game, button, 8)) << tag << screen;
        }
    }
}

}  // namespace

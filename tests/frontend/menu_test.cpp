// The real menu of the game's scene, headless: the buttons pressed where a player's pointer
// would press them (the button must be shown, on top and usable), the back key released, and
// what the menu shows and stores afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/session.h"
#include "content/menu_screens.h"
#include "content/track_decor.h"
#include "engine/audio/audio_system.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/fake_platform.h"
#include "engine/platform/local_date.h"
#include "engine/render/material.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "frontend/daily_date.h"
#include "frontend/ik_wala_kaam.h"
#include "frontend/menu_ka_azab.h"
#include "frontend/rateus.h"
#include "frontend/utm_link.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "scene/game_scene.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/message_log.h"

namespace {

namespace keys = rovanta::keys;
using engine::SceneObject;

// Runs the whole menu on a headless engine with a memory store and fake platform services. The
// constructor's order matters: shared values are reset, the config and the stored values are put
// in place, and only then are the session and the scene built, since they are meant to start from
// them. Tests then press buttons by path with click(), let frames pass, and look at panels, stored
// keys and the ads log. engine is declared first because the store and the rest live in it or are
// built from it, and it is destroyed last.
struct MenuGame {
    engine::Engine engine{7};
    engine::MemoryStore& store;
    engine::FakeServices fakes;
    std::unique_ptr<app::Session> session;
    rovanta::GameScene scene;
    testsupport::MessageLog* ads = nullptr;

    // `stored` writes what an earlier run left before the game starts.
    explicit MenuGame(const std::function<void(engine::MemoryStore&)>& stored = {})
        : store(engine.addSystem<engine::MemoryStore>()), fakes(engine::addFakePlatform(engine)) {
        // The omni values are not members of the game, so without this reset one test's choices
        // would still be there in the next.
        rovanta::omniReset();
        engine.config().set("store.gamePage", "https://rovanta.test/game");
        engine.config().set("store.developerPage", "https://rovanta.test/developer");
        engine.config().set("store.appDetails", "https://rovanta.test/details?id=");
        engine.config().set("app.identifier", "com.rovanta.test");
        // One comma has a space after it and the other doesn't; the promotion tile is expected to
        // end up with three clean names either way.
        engine.config().set("promotion.games", "com.maker.one, com.maker.two,com.maker.three");
        // Most tests pass no function, and calling an empty std::function throws.
        if (stored) stored(store);
        session = std::make_unique<app::Session>(engine, true);
        scene = rovanta::buildGameScene(engine);
        // The log is attached after the scene exists and before its first frame, so ad messages
        // sent as the menu starts are in it. A test that wants later ones empties it first with
        // adsSaid().
        ads = &testsupport::hearAds(engine.scene());
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60.0f);
    }
    // Paths count from the menu's root object, and a path that leads nowhere gives null.
    SceneObject* at(const std::string& path) { return engine.scene().find("menuKaAzab/" + path); }
    // An object that is active itself but has a hidden parent counts as not shown, and so does a
    // path that finds nothing.
    bool shown(const std::string& path) {
        SceneObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    // A press and release at the button's middle, as a finger's; false when a player could not
    // press it there (hidden, covered or unusable). Then the menu's short waits pass.
    bool click(const std::string& path, int framesAfter = 12) {
        SceneObject* o = at(path);
        auto* ui = engine.system<engine::UiSystem>();
        // There is no rectangle for a missing object or one that is hidden. The check below stops
        // at the first thing that is wrong, so the rectangle and the button are read only once
        // they are known to be there.
        const auto rect = o ? ui->screenRect(*o) : std::nullopt;
        if (!rect || ui->hitTest(rect->center()) != o || !o->getComponent<engine::UiButton>()->interactable)
            return false;
        // No pointer is moved: the hit test has shown that a finger would reach the button, and
        // its click is then called directly. The usual 12 frames are 0.2 s.
        o->getComponent<engine::UiButton>()->click();
        frames(framesAfter);
        return true;
    }
    // The menu acts when the key comes up, so the press and the release each get a frame of their
    // own.
    void backKey() {
        auto& input = *engine.system<engine::Input>();
        input.setKey("escape", true);
        frames(1);
        input.setKey("escape", false);
        frames(1);
    }
    int get(keys::IntKey key) { return keys::read(store, key); }
    // Reading also empties the log, so each call returns what was said since the one before. Tests
    // call it once with the result unused to drop earlier messages.
    std::string adsSaid() {
        std::string said = ads->said();
        ads->calls.clear();
        return said;
    }
    // Back from a race as the bike sends it: the menu shown, then the track panel 0.2 s later.
    void backFromRace(rovanta::msg::Message which) {
        // The order matters: the first message brings the menu back, the second picks the panel to
        // show. The 20 frames after them, a third of a second, outlast the 0.2 s the panel takes.
        scene.rig->send(rovanta::msg::disableAi);
        scene.rig->send(which);
        frames(20);
    }
};

// Marks the game as one in which a race has been started. Tests that aren't about the first run
// use it so that play goes straight to the tracks.
void raced(engine::MemoryStore& s) { keys::write(s, keys::fstart, 1); }

TEST(Menu, FirstPlayAsksTheCountryThenLeadsToTheTracks) {
    MenuGame g;
    EXPECT_TRUE(g.shown("mainPanel")) << "the game starts at the main panel";
    ASSERT_TRUE(g.click("mainPanel/play"));
    EXPECT_TRUE(g.shown("mulkPanel")) << "a first run asks the country";
    EXPECT_FALSE(g.shown("trackPanel"));
    ASSERT_TRUE(g.click("mulkPanel/page0/asia/5"));
    // The entry's name is the country's number, and the same number picks the flag: entry 5 stores
    // 5 and shows jhanday[5].
    EXPECT_EQ(g.get(keys::mulk), 5);
    EXPECT_EQ(rovanta::omni::chooran, g.scene.camSet->jhanday[5]) << "the results board's flag";
    EXPECT_TRUE(g.shown("trackPanel"));
    EXPECT_FALSE(g.shown("mulkPanel"));

    // Still no race started: the next play asks again.
    g.backFromRace(rovanta::msg::b2);
    // Brings the main panel back in place of the tracks. The country is stored by now, but that
    // isn't what play looks at: fstart is still unset, so the question comes again.
    g.scene.rig->send(rovanta::msg::disableAi);
    g.frames(1);
    ASSERT_TRUE(g.click("mainPanel/play"));
    EXPECT_TRUE(g.shown("mulkPanel"));
}

TEST(Menu, AfterARacePlayGoesStraightToTheTracksAndTheProfileChangesTheCountry) {
    MenuGame g{raced};
    ASSERT_TRUE(g.click("mainPanel/play"));
    EXPECT_TRUE(g.shown("trackPanel"));
    EXPECT_FALSE(g.shown("mulkPanel"));
    EXPECT_FALSE(g.shown("mainPanel"));

    g.scene.rig->send(rovanta::msg::disableAi);
    g.frames(1);
    ASSERT_TRUE(g.click("mainPanel/profile"));
    ASSERT_TRUE(g.click("profilePanel/box/country"));
    // The countries are numbered on across the pages, so europe's entries on the second page carry
    // on with numbers such as 49 and 50.
    ASSERT_TRUE(g.click("mulkPanel/tab1"));
    EXPECT_TRUE(g.shown("mulkPanel/page1"));
    EXPECT_FALSE(g.shown("mulkPanel/page0"));
    ASSERT_TRUE(g.click("mulkPanel/page1/europe/50"));
    EXPECT_EQ(g.get(keys::mulk), 50);
    EXPECT_TRUE(g.shown("mainPanel")) << "from the profile the choice returns to the main panel";
    EXPECT_FALSE(g.shown("profilePanel"));
    EXPECT_FALSE(g.shown("trackPanel"));
    EXPECT_EQ(g.scene.menu.headerFlag->sprite, g.scene.camSet->jhanday[50]) << "the header shows the new flag";
    // The card shows the new flag, and the list marks the chosen country the next time it shows.
    ASSERT_TRUE(g.click("mainPanel/profile"));
    EXPECT_EQ(g.scene.menu.cardFlag->sprite, g.scene.camSet->jhanday[50]);
    ASSERT_TRUE(g.click("profilePanel/box/country"));
    EXPECT_TRUE(g.shown("mulkPanel/page1/europe/50/chosen"));
    EXPECT_FALSE(g.shown("mulkPanel/page1/europe/49/chosen"));
    int marked = 0;  // on all three pages, in all six groups
    for (const engine::ObjectRef& group : g.scene.menu.continents) {
        // An entry's third child is its mark. activeSelf looks at the mark alone, so one left on
        // behind a page that isn't showing is counted too, and each bool adds 0 or 1.
        for (SceneObject* entry : group->children()) marked += entry->child(2)->activeSelf();
    }
    EXPECT_EQ(marked, 1) << "one mark on the whole list";
}

TEST(Menu, TracksLeadToLapsOrLevelsAndTheLapButtonsPassTheLapSetting) {
    MenuGame g{raced};
    ASSERT_TRUE(g.click("mainPanel/play"));
    // The lock lies over the card, so the hit test finds something else there and click() gives
    // false.
    EXPECT_FALSE(g.click("trackPanel/track1")) << "track 2 is locked until bought";
    ASSERT_TRUE(g.click("trackPanel/track0"));
    EXPECT_EQ(g.get(keys::trackk), 0);
    EXPECT_TRUE(g.shown("lapPanel"));
    EXPECT_EQ(g.at("lapPanel/laps1/caption")->getComponent<engine::UiText>()->text, "1 LAP");
    // The interstitial and the screen after it need longer than the usual wait: 70 frames are a
    // little over a second.
    ASSERT_TRUE(g.click("lapPanel/laps1", 70));
    EXPECT_EQ(g.get(keys::langar), 2) << "one lap: two crossings of the line";
    EXPECT_TRUE(g.shown("ftSettings")) << "the pre-race screen after the interstitial";
    EXPECT_NE(g.adsSaid().find("ShowInterstitialAd"), std::string::npos);

    g.backKey();
    EXPECT_TRUE(g.shown("trackPanel")) << "back from the pre-race screen to the tracks";
    // Track 2 is the challenge track: it asks for a level where track 0 asks for laps.
    ASSERT_TRUE(g.click("trackPanel/track2"));
    EXPECT_EQ(g.get(keys::trackk), 2);
    EXPECT_TRUE(g.shown("lvlPanel"));
    EXPECT_FALSE(g.shown("lapPanel"));
}

TEST(Menu, TheLevelPanelOpensPassedLevelsAndShowsTheirObjectives) {
    MenuGame g{[](engine::MemoryStore& s) {
        raced(s);
        // Levels 0 and 1 are stored as passed, which opens level 2 as well. The 6 is a leftover
        // choice that has to be gone once the panel shows.
        s.setInt("aalvl0", 1);
        s.setInt("aalvl1", 1);
        keys::write(s, keys::bwglvl, 6);
    }};
    ASSERT_TRUE(g.click("mainPanel/play"));
    ASSERT_TRUE(g.click("trackPanel/track2"));
    EXPECT_EQ(g.get(keys::bwglvl), 0) << "showing the levels resets the stored one";
    for (int level = 0; level < 10; ++level) {
        const std::string path = "lvlPanel/level" + std::to_string(level);
        // The two passed levels and the one after them: 0, 1 and 2 are open, 3 to 9 locked.
        const bool open = level <= 2;
        EXPECT_EQ(g.shown(path + "/open"), open) << level;
        EXPECT_EQ(g.shown(path + "/locked"), !open) << level;
        EXPECT_EQ(g.at(path)->getComponent<engine::UiButton>()->interactable, open) << level;
    }
    ASSERT_TRUE(g.click("lvlPanel/level2"));
    EXPECT_EQ(g.get(keys::bwglvl), 2);
    EXPECT_EQ(g.scene.menu.objNum->text, "Objective # : 3");
    EXPECT_EQ(g.scene.menu.objText->text, "Complete the lap in 130 Sec");
    ASSERT_TRUE(g.click("lvlPanel/level0"));
    EXPECT_EQ(g.scene.menu.objNum->text, "Objective # : 1");
    EXPECT_EQ(g.scene.menu.objText->text, "Complete the lap in 140 Sec");
    EXPECT_FALSE(g.click("lvlPanel/level9"));
    // A locked level can't be clicked, so the message its button would send goes to the menu
    // directly. Levels count from 0 and objectives from 1, so level 9 reads as 10.
    g.scene.menu.root->send(rovanta::msg::lvlSelect, 9);
    EXPECT_EQ(g.scene.menu.objNum->text, "Objective # : 10");
    EXPECT_EQ(g.scene.menu.objText->text, "Complete the lap without colliding any Cars");
}

// The cash at the start, and whether it is enough to be offered the colour.
struct ColourCase {
    int cash;
    bool offered;
};
class MenuColour : public ::testing::TestWithParam<ColourCase> {};

// Follows one colour from the click to the purchase. With too little cash the test ends at the
// notice; otherwise it buys colour 2, switches to colour 0 and comes back, checking the markers on
// the way.
TEST_P(MenuColour, AColourIsOfferedFromItsPriceAndBoughtAtTheConfirmation) {
    const ColourCase c = GetParam();
    MenuGame g{[&](engine::MemoryStore& s) { keys::write(s, keys::rokra, c.cash); }};
    ASSERT_TRUE(g.click("mainPanel/garage"));
    ASSERT_TRUE(g.click("garagePanel/colours/colour2"));
    EXPECT_EQ(g.shown("garagePanel/aysPanel"), c.offered);
    // One of the two dialogs shows, never both and never neither.
    EXPECT_EQ(g.shown("garagePanel/incPanel"), !c.offered);
    if (!c.offered) {
        EXPECT_EQ(g.get(keys::rokra), c.cash) << "nothing is stored";
        EXPECT_EQ(g.store.getInt("piyaRang2"), 0);
        return;
    }
    ASSERT_TRUE(g.click("garagePanel/aysPanel/box/yes"));
    EXPECT_FALSE(g.shown("garagePanel/aysPanel"));
    // The case that gets here starts with exactly the price, 1000, and is left with 0. Choosing
    // the owned colour at the end therefore has to work with no money at all.
    EXPECT_EQ(g.get(keys::rokra), c.cash - 1000);
    EXPECT_EQ(g.store.getInt("piyaRang2"), 1);
    EXPECT_EQ(g.get(keys::meraRang), 2);
    EXPECT_TRUE(g.shown("garagePanel/colours/colour2/chosen"));
    const auto tints = rovanta::bikeColourTints();
    auto* a = g.scene.menu.root->getComponent<rovanta::menuKaAzab>();
    // The tints are in the same order as the colours, so colour 2 takes the third one.
    EXPECT_EQ(a->tpMat->tint, tints[2]) << "the show bike wears it";

    // Choosing another colour: its tick, and owned or buy markers on the rest.
    ASSERT_TRUE(g.click("garagePanel/colours/colour0"));
    EXPECT_EQ(g.get(keys::meraRang), 0);
    // Colour 0 is the chosen one now and is left out. Of the other five, colour 2 is owned and the
    // rest are for sale.
    for (int i = 1; i <= 5; ++i) {
        const std::string p = "garagePanel/colours/colour" + std::to_string(i);
        EXPECT_FALSE(g.shown(p + "/chosen")) << i;
        EXPECT_EQ(g.shown(p + "/owned"), i == 2) << i;
        EXPECT_EQ(g.shown(p + "/buy"), i != 2) << i;
    }
    // The owned colour again costs nothing and asks nothing.
    const int before = g.get(keys::rokra);
    ASSERT_TRUE(g.click("garagePanel/colours/colour2"));
    EXPECT_EQ(g.get(keys::rokra), before);
    EXPECT_FALSE(g.shown("garagePanel/aysPanel"));
    EXPECT_EQ(g.get(keys::meraRang), 2);
}

// Both sides of the price: 1000 is just enough, 999 one short.
INSTANTIATE_TEST_SUITE_P(Cash, MenuColour, ::testing::Values(ColourCase{1000, true}, ColourCase{999, false}));

TEST(Menu, TheLockedTrackIsBoughtForTenThousand) {
    // One short of the price. This game is finished with before the next is built, because
    // building a game resets the omni values they would share.
    MenuGame poor{[](engine::MemoryStore& s) {
        raced(s);
        keys::write(s, keys::rokra, 9999);
    }};
    ASSERT_TRUE(poor.click("mainPanel/play"));
    ASSERT_TRUE(poor.click("trackPanel/taala/unlock"));
    EXPECT_TRUE(poor.shown("trackPanel/incTrack"));
    EXPECT_FALSE(poor.shown("trackPanel/aysss"));

    MenuGame g{[](engine::MemoryStore& s) {
        raced(s);
        keys::write(s, keys::rokra, 10000);
    }};
    ASSERT_TRUE(g.click("mainPanel/play"));
    ASSERT_TRUE(g.click("trackPanel/taala/unlock"));
    ASSERT_TRUE(g.click("trackPanel/aysss/box/yes"));
    EXPECT_EQ(g.get(keys::rokra), 0);
    // lvl222 is what opens the track from now on; the lock over the card goes with it.
    EXPECT_EQ(g.get(keys::lvl222), 1);
    EXPECT_FALSE(g.shown("trackPanel/taala"));
    ASSERT_TRUE(g.click("trackPanel/track1")) << "the card takes the click once the lock is gone";
    EXPECT_EQ(g.get(keys::trackk), 1);
}

TEST(Menu, UpgradesAreOfferedFromTheirPriceAndTheConfirmationBuysAndChoosesThem) {
    // One below the first engine's price. No race is needed in the store, since the garage opens
    // from the main panel without asking for a country.
    MenuGame g{[](engine::MemoryStore& s) { keys::write(s, keys::rokra, 2499); }};
    ASSERT_TRUE(g.click("mainPanel/garage"));
    ASSERT_TRUE(g.click("garagePanel/upgrades/ENGINE1"));
    EXPECT_TRUE(g.shown("garagePanel/shopIncPanel"));
    EXPECT_FALSE(g.shown("garagePanel/shopAysPanel"));
    ASSERT_TRUE(g.click("garagePanel/shopIncPanel/box/ok"));

    // The balance is read from the store when the button is clicked, so raising it here is enough
    // and the menu needn't be rebuilt.
    keys::write(g.store, keys::rokra, 2500);
    ASSERT_TRUE(g.click("garagePanel/upgrades/ENGINE1"));
    ASSERT_TRUE(g.shown("garagePanel/shopAysPanel"));
    EXPECT_EQ(g.get(keys::engane2x), 0) << "nothing before the yes";
    ASSERT_TRUE(g.click("garagePanel/shopAysPanel/box/yes"));
    EXPECT_EQ(g.get(keys::rokra), 0);
    // Two values with two jobs: engane2x says the level is owned, engane which level is fitted.
    // Going back to ENGINE0 below sets engane to 0 and leaves ENGINE1 owned, so returning to it is
    // free.
    EXPECT_EQ(g.get(keys::engane2x), 1);
    EXPECT_EQ(g.get(keys::engane), 1);
    EXPECT_TRUE(g.shown("garagePanel/upgrades/ENGINE1/chosen"));
    EXPECT_TRUE(g.shown("garagePanel/upgrades/ENGINE0/owned"));
    EXPECT_TRUE(g.shown("garagePanel/upgrades/ENGINE2/buy"));

    // Owned and stock levels switch at once, free.
    ASSERT_TRUE(g.click("garagePanel/upgrades/ENGINE0"));
    EXPECT_EQ(g.get(keys::engane), 0);
    EXPECT_TRUE(g.shown("garagePanel/upgrades/ENGINE1/owned"));
    ASSERT_TRUE(g.click("garagePanel/upgrades/ENGINE1"));
    EXPECT_EQ(g.get(keys::engane), 1);
    EXPECT_FALSE(g.shown("garagePanel/shopAysPanel"));

    // Nitro's own prices.
    keys::write(g.store, keys::rokra, 1999);
    // 1999 is too little for the second nitro but covers the first, which costs 1000 and leaves
    // 999.
    ASSERT_TRUE(g.click("garagePanel/upgrades/NITRO2"));
    EXPECT_TRUE(g.shown("garagePanel/shopIncPanel"));
    ASSERT_TRUE(g.click("garagePanel/shopIncPanel/box/ok"));
    ASSERT_TRUE(g.click("garagePanel/upgrades/NITRO1"));
    ASSERT_TRUE(g.click("garagePanel/shopAysPanel/box/yes"));
    EXPECT_EQ(g.get(keys::rokra), 999);
    EXPECT_EQ(g.get(keys::noss), 1);
    EXPECT_EQ(g.get(keys::engane), 1) << "the engine is left as it was";
}

// The stored control doesn't always survive the menu being shown. In the simple mode osc goes from
// 1 to 0; in VR it goes from 0 to 1, in line with the stored fazulControl. Each mode also has one
// control that can't be chosen.
TEST(Menu, ShowingTheMenuRewritesTheSimpleModesControlAndKeepsTheVrOne) {
    MenuGame simple{[](engine::MemoryStore& s) {
        keys::write(s, keys::vMode, 0);
        keys::write(s, keys::osc, 1);
    }};
    EXPECT_EQ(simple.get(keys::osc), 0);
    const auto& m = simple.scene.menu;
    EXPECT_TRUE(m.cTeer[2]->activeSelf());
    EXPECT_TRUE(m.c2Teer[2]->activeSelf());
    EXPECT_FALSE(m.controls[1]->interactable);

    MenuGame vr{[](engine::MemoryStore& s) {
        keys::write(s, keys::vMode, 1);
        keys::write(s, keys::fazulControl, 1);
        keys::write(s, keys::osc, 0);
    }};
    EXPECT_EQ(vr.get(keys::osc), 1);
    EXPECT_EQ(vr.get(keys::fazulControl), 1);
    EXPECT_TRUE(vr.scene.menu.cTeer[0]->activeSelf());
    EXPECT_TRUE(vr.scene.menu.mTeer[1]->activeSelf());
    EXPECT_FALSE(vr.scene.menu.controls[2]->interactable);
}

TEST(Menu, TheGamepadIsChosenOnlyWhenOneIsConnected) {
    MenuGame g{raced};
    ASSERT_TRUE(g.click("mainPanel/play"));
    ASSERT_TRUE(g.click("trackPanel/track0"));
    ASSERT_TRUE(g.click("lapPanel/laps2", 70));
    ASSERT_TRUE(g.click("ftSettings/control/control0"));
    // The click itself works, so the button isn't disabled; the choice is refused with a toast,
    // and osc keeps its 0.
    EXPECT_TRUE(g.shown("toaster")) << "no gamepad";
    EXPECT_EQ(g.get(keys::osc), 0);
    // 200 frames are 3.3 s, longer than the toast stays.
    g.frames(200);
    EXPECT_FALSE(g.shown("toaster")) << "the toast goes by itself";

    g.engine.system<engine::Input>()->connectScriptedGamepad("Test Pad");
    // A frame for the input module to have the gamepad before the menu is asked to choose it.
    g.frames(1);
    ASSERT_TRUE(g.click("ftSettings/quick/chip2"));
    EXPECT_EQ(g.get(keys::osc), 1);
    EXPECT_TRUE(g.scene.menu.cTeer[0]->activeSelf());
    EXPECT_FALSE(g.scene.menu.c2Teer[2]->activeSelf());
    // With the gamepad the simple start skips the instructions: the race 2 s on.
    ASSERT_TRUE(g.click("ftSettings/start", 60));
    // One second into a two-second wait, so no bike has been handed over yet. The 70 frames below
    // bring it to 2.2 s.
    EXPECT_EQ(g.scene.camSet->meraSkootar.get(), nullptr);
    g.frames(70);
    EXPECT_EQ(g.scene.camSet->meraSkootar.get(), g.scene.bikes[0]);
}

TEST(Menu, TheBackKeyFollowsItsTable) {
    MenuGame g{raced};
    // Drops what was said while the menu started, so the next reading holds the messages of the
    // back key alone.
    g.adsSaid();
    g.backKey();
    EXPECT_TRUE(g.shown("quitPanel"));
    EXPECT_FALSE(g.shown("mainPanel"));
    // The banners swap as the panel opens and swap back as it closes. The whole text is compared,
    // so the order of the messages is part of the check.
    EXPECT_EQ(g.adsSaid(), "HideBannerAd ShowBigBannerAd ");
    g.backKey();
    EXPECT_TRUE(g.shown("mainPanel"));
    EXPECT_FALSE(g.shown("quitPanel"));
    EXPECT_EQ(g.adsSaid(), "ShowBannerAd HideBigBannerAd ");

    ASSERT_TRUE(g.click("mainPanel/garage"));
    ASSERT_TRUE(g.click("garagePanel/colours/colour3"));  // no cash: its notice
    g.backKey();
    EXPECT_TRUE(g.shown("mainPanel"));
    EXPECT_FALSE(g.shown("garagePanel"));
    EXPECT_TRUE(g.shown("mainPanel/dummyPanel/MAIN MENU")) << "the resting indicator";
    // Asks for null rather than for hidden: no object of that name is left under the panel once
    // the garage is closed.
    EXPECT_FALSE(g.at("mainPanel/dummyPanel/GARAGE"));

    ASSERT_TRUE(g.click("mainPanel/profile"));
    ASSERT_TRUE(g.click("profilePanel/box/country"));
    g.backKey();  // the country list first, and the profile with it
    EXPECT_FALSE(g.shown("mulkPanel"));
    EXPECT_FALSE(g.shown("profilePanel"));
    EXPECT_TRUE(g.shown("mainPanel"));

    ASSERT_TRUE(g.click("mainPanel/play"));
    ASSERT_TRUE(g.click("trackPanel/track0"));
    g.backKey();
    EXPECT_TRUE(g.shown("trackPanel")) << "laps back to the tracks";
    g.backKey();
    EXPECT_TRUE(g.shown("mainPanel")) << "tracks back to the main panel";
    EXPECT_FALSE(g.shown("trackPanel"));

    ASSERT_TRUE(g.click("mainPanel/bottomPanel/b0"));
    g.adsSaid();
    g.backKey();
    EXPECT_FALSE(g.shown("settingsPanel"));
    // Leaving the settings hides the big banner first and then shows the small one, the reverse of
    // the order when the quit panel closes.
    EXPECT_EQ(g.adsSaid(), "HideBigBannerAd ShowBannerAd ");
}

TEST(Menu, SoundMutedAtLaunchStaysSilentUntilSwitchedOn) {
    // sond is stored the other way round: 1 is silent, 0 is sound on.
    MenuGame g{[](engine::MemoryStore& s) { keys::write(s, keys::sond, 1); }};
    auto* audio = g.engine.system<engine::AudioSystem>();
    EXPECT_EQ(audio->listenerVolume(), 0);
    ASSERT_TRUE(g.click("mainPanel/bottomPanel/b0"));
    EXPECT_TRUE(g.shown("settingsPanel/box/soff"));
    EXPECT_FALSE(g.shown("settingsPanel/box/son"));
    ASSERT_TRUE(g.click("settingsPanel/box/soundOn"));
    EXPECT_EQ(g.get(keys::sond), 0);
    EXPECT_EQ(audio->listenerVolume(), 1);
    EXPECT_TRUE(g.shown("settingsPanel/box/son"));
    ASSERT_TRUE(g.click("settingsPanel/box/soundOff"));
    EXPECT_EQ(g.get(keys::sond), 1);
    EXPECT_EQ(audio->listenerVolume(), 0);
}

TEST(Menu, SharingOpensTheShareSheetAndTheDailyShareAddsAHundredOnce) {
    // Last shared the day before: today's daily share is open.
    MenuGame g{[](engine::MemoryStore& s) {
        // A starting balance other than 0 shows that the share adds to it: 50 + 100 = 150.
        keys::write(s, keys::rokra, 50);
        keys::write(s, keys::tareekh, "2025-03-13 20:00:00");
    }};
    const std::string text = "Rovanta:\nhttps://rovanta.test/game";
    ASSERT_TRUE(g.click("mainPanel/bottomPanel/b1"));
    EXPECT_EQ(g.get(keys::rokra), 50) << "the plain share pays nothing";
    ASSERT_TRUE(g.click("mainPanel/bottomPanel/b2"));
    EXPECT_EQ(g.get(keys::rokra), 150);
    // The share stores the clock's time as the new date. That closes it for the rest of the day,
    // which is why the second click on b2 is refused.
    EXPECT_EQ(keys::read(g.store, keys::tareekh), engine::formatDateTime(g.fakes.clock->time));
    // Both buttons open the share sheet; what sets the daily one apart is the reward and the
    // stored date.
    ASSERT_EQ(g.fakes.shareSheet->shared.size(), 2u);
    EXPECT_EQ(g.fakes.shareSheet->shared[1], (std::pair<std::string, std::string>{"Rovanta", text}));
    EXPECT_FALSE(g.click("mainPanel/bottomPanel/b2")) << "unusable once shared";
    EXPECT_EQ(g.get(keys::rokra), 150);

    ASSERT_TRUE(g.click("mainPanel/bottomPanel/b3", 30));
    ASSERT_EQ(g.fakes.addressOpener->opened.size(), 1u);
    EXPECT_EQ(g.fakes.addressOpener->opened[0], "https://rovanta.test/developer");
}

TEST(Menu, TheCashShowsEightDigitsAndThePurchaseHookAddsToIt) {
    MenuGame g{[](engine::MemoryStore& s) { keys::write(s, keys::rokra, 7); }};
    EXPECT_EQ(g.scene.menu.cash->text, "00000007");
    // The shown cash is refreshed on a timer and not by the purchase, so the test waits 70 frames,
    // more than a second, for 7 + 1000 to appear.
    ASSERT_TRUE(g.click("mainPanel/bottomPanel/b4", 70));
    EXPECT_EQ(g.get(keys::rokra), 1007);
    EXPECT_EQ(g.scene.menu.cash->text, "00001007") << "refreshed within a second";
}

TEST(Menu, TheNameIsStoredTrimmedWhenSavedAndAnEmptyOneKeepsTheStored) {
    MenuGame g{raced};
    ASSERT_TRUE(g.click("mainPanel/profile"));
    ASSERT_TRUE(g.click("profilePanel/box/rename"));
    // Spaces alone trim down to nothing, and an empty name leaves the stored one as it was, here
    // the default.
    g.scene.menu.nameField->setText("   ");
    ASSERT_TRUE(g.click("naamPanel/box/save"));
    EXPECT_EQ(keys::read(g.store, keys::naam), "Player");
    EXPECT_TRUE(g.shown("mulkPanel")) << "the save moves on to the countries";
    g.backKey();

    ASSERT_TRUE(g.click("mainPanel/profile"));
    ASSERT_TRUE(g.click("profilePanel/box/rename"));
    // The spaces go first and the cut comes after: "Zartash Khan Zada" has 17 characters and loses
    // its last to fit 16. Cut first, the leading spaces would have cost two more letters.
    g.scene.menu.nameField->setText("  Zartash Khan Zada  ");
    ASSERT_TRUE(g.click("naamPanel/box/save"));
    EXPECT_EQ(keys::read(g.store, keys::naam), "Zartash Khan Zad");
    g.backKey();
    // The header has less room than the store, so it shows twelve characters and an ellipsis while
    // the stored name keeps all 16.
    EXPECT_EQ(g.scene.menu.headerName->text, "Zartash Khan\u2026") << "cut to the header's plate";

    ASSERT_TRUE(g.click("mainPanel/profile"));
    EXPECT_EQ(g.scene.menu.cardName->text, "Zartash Khan Zad") << "the profile card";
    EXPECT_EQ(g.scene.menu.cardSex->text, "Male");
    ASSERT_TRUE(g.click("profilePanel/box/female"));
    EXPECT_EQ(g.get(keys::mf), 1);
    EXPECT_EQ(g.scene.menu.cardSex->text, "Female") << "the card's gender word follows the choice";
}

TEST(Menu, TheWholeRoadFromPlayToARaceAndBackToTheTracks) {
    MenuGame g;
    ASSERT_TRUE(g.click("mainPanel/play"));
    ASSERT_TRUE(g.click("mulkPanel/page0/asia/0"));
    ASSERT_TRUE(g.click("trackPanel/track0"));
    ASSERT_TRUE(g.click("lapPanel/laps2", 70));
    ASSERT_TRUE(g.click("ftSettings/mode/mode0"));
    ASSERT_TRUE(g.click("ftSettings/start", 70));
    EXPECT_TRUE(g.shown("sukhiLoading")) << "touch and tilt: the instructions with their start";
    EXPECT_EQ(g.scene.camSet->meraSkootar.get(), nullptr);
    // Two frames are enough here: this start goes into the race without the two-second wait.
    ASSERT_TRUE(g.click("sukhiLoading/start", 2));
    EXPECT_EQ(g.scene.camSet->meraSkootar.get(), g.scene.bikes[0]);
    EXPECT_FALSE(g.scene.menu.root->activeInHierarchy());
    // Two laps are stored as three crossings of the line. fstart below is written by the start of
    // the race, so from now on play no longer asks for the country.
    EXPECT_EQ(g.get(keys::langar), 3);
    EXPECT_EQ(g.get(keys::fstart), 1);

    g.backFromRace(rovanta::msg::b2);
    EXPECT_TRUE(g.shown("trackPanel"));
    EXPECT_FALSE(g.shown("mainPanel"));
    // The message decides where the rider comes out: b2 leads to the tracks, b1 to the levels.
    g.backFromRace(rovanta::msg::b1);
    EXPECT_TRUE(g.shown("lvlPanel"));
    EXPECT_FALSE(g.shown("trackPanel"));
}

TEST(Menu, TheQuitConfirmationQuitsOrStays) {
    MenuGame g;
    ASSERT_TRUE(g.click("mainPanel/bottomPanel/b5"));
    g.adsSaid();
    ASSERT_TRUE(g.click("quitPanel/box/no"));
    EXPECT_EQ(g.adsSaid(), "ShowBannerAd HideBigBannerAd ") << "the big banner goes with the panel";
    EXPECT_FALSE(g.shown("quitPanel"));
    EXPECT_TRUE(g.shown("mainPanel"));
    EXPECT_FALSE(g.engine.quitRequested());
    ASSERT_TRUE(g.click("mainPanel/bottomPanel/b5"));
    // No frames are run after the click, so the request to quit has to be there at once.
    ASSERT_TRUE(g.click("quitPanel/box/yes", 0));
    EXPECT_TRUE(g.engine.quitRequested());
    EXPECT_EQ(g.store.getInt("piyaRang0"), 0) << "quitting buys nothing";
}

// --- the daily reward and the small screens ------------------------------------------------------

// The fake clock stands at 2025-03-14 09:30. The reward comes 3 s after the menu shows; the share
// button's availability is set as the main panel shows, from the same stored date.
TEST(Menu, TheDailyRewardAndShareComeOnceOnEachLaterCalendarDay) {
    // The date an earlier run stored, and whether today's hundred is still to be had.
    struct Case {
        const char* stored;
        bool paid;
    };
    const Case cases[] = {
        {"", false},                     // fresh install: the date is only written
        {"2025-03-13 23:59:00", true},   // the next calendar day, a few minutes later
        {"2025-03-14 00:00:00", false},  // a second launch the same day
        {"2025-03-20 00:00:00", false},  // the clock set back
        {"14.03.2025", true},            // an unreadable text: the earliest date
        {"3/13/2025 8:00:00 PM", true},  // an older launch's form still reads
    };
    // First round: the share is taken right at launch, before the reward's 3 s are up. It stores
    // today's date, so when the reward's turn comes there is nothing left and the cash stays at
    // 150, not 250.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MenuGame g{[&](engine::MemoryStore& s) {
            keys::write(s, keys::rokra, 50);
            keys::write(s, keys::tareekh, c.stored);
        }};
        EXPECT_EQ(g.click("mainPanel/bottomPanel/b2", 0), c.paid) << "the daily share's availability";
        if (c.paid) {
            EXPECT_EQ(g.get(keys::rokra), 150) << "the share pays";
        }
        g.frames(200);
        EXPECT_EQ(g.get(keys::rokra), c.paid ? 150 : 50) << "the share and the reward use each other up";
        EXPECT_FALSE(g.shown("rewardScreen")) << "shared first: nothing left to announce";
        // Today's date, unless the stored one is later (the clock set back): that one stays.
        const std::string stored = keys::read(g.store, keys::tareekh);
        // The later of the two dates has to be stored. For 2025-03-13 that is the clock's day, the
        // 14th; for 2025-03-20 the stored day stays, so turning the clock back and forth earns
        // nothing.
        EXPECT_EQ(engine::parseDateTime(stored)->date(),
                  std::max(rovanta::readTareekh(c.stored), g.fakes.clock->time.date()))
            << stored;
    }
    // Second round: the share is left alone, so the reward itself has to pay and announce it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("no share: ") + c.stored);
        MenuGame g{[&](engine::MemoryStore& s) { keys::write(s, keys::tareekh, c.stored); }};
        // With the two frames from the constructor this is 172 frames, 2.9 s, just short of the
        // reward. The next 20 bring it to 3.2 s.
        g.frames(170);
        EXPECT_EQ(g.get(keys::rokra), 0) << "not before 3 s";
        g.frames(20);
        EXPECT_EQ(g.get(keys::rokra), c.paid ? 100 : 0);
        EXPECT_EQ(g.shown("rewardScreen"), c.paid);
        if (c.paid) {
            ASSERT_TRUE(g.click("rewardScreen/box/ok"));
        }
        EXPECT_FALSE(g.shown("rewardScreen"));
        if (c.paid) {
            EXPECT_TRUE(g.click("mainPanel/bottomPanel/b2", 0)) << "shown usable, it stays so";
        }
    }
}

TEST(Menu, TheRateUsStarsLightUpToTheOneTappedAndFourOrMoreOpenTheStore) {
    MenuGame g;
    auto lit = [&] {
        // Looks at each star's picture and writes the row as text, a * for a lit one. Tapping
        // star2 lights the stars 0 to 2 and reads as "***..".
        auto* rate = g.at("rateusPanel/box")->getComponent<rovanta::Rateus>();
        std::string seen;
        for (auto* star : rate->stars) seen += star->sprite == rate->starOn ? '*' : '.';
        return seen;
    };
    ASSERT_TRUE(g.click("mainPanel/bottomPanel/b0"));
    ASSERT_TRUE(g.click("settingsPanel/box/rate"));
    EXPECT_EQ(lit(), ".....");
    ASSERT_TRUE(g.click("rateusPanel/box/star2"));
    EXPECT_EQ(lit(), "***..");
    ASSERT_TRUE(g.click("rateusPanel/box/rate", 30));
    // Below four stars the dialog just closes, and no address is opened.
    EXPECT_FALSE(g.shown("rateusPanel")) << "three stars: the dialog closes";
    EXPECT_TRUE(g.fakes.addressOpener->opened.empty());

    ASSERT_TRUE(g.click("settingsPanel/box/rate"));
    EXPECT_EQ(lit(), ".....") << "shown again, nothing lit";
    ASSERT_TRUE(g.click("rateusPanel/box/star4"));
    // The later tap counts, even when it is lower: five stars go back to four.
    ASSERT_TRUE(g.click("rateusPanel/box/star3"));
    EXPECT_EQ(lit(), "****.");
    // After 0.2 s the store must not be open yet; the 8 frames below take it to a third of a
    // second, when it is.
    ASSERT_TRUE(g.click("rateusPanel/box/rate", 12));
    EXPECT_TRUE(g.fakes.addressOpener->opened.empty()) << "the click sounds first";
    g.frames(8);
    ASSERT_EQ(g.fakes.addressOpener->opened.size(), 1u);
    EXPECT_EQ(g.fakes.addressOpener->opened[0], "https://rovanta.test/game");
    EXPECT_TRUE(g.shown("rateusPanel")) << "the dialog stays";
    ASSERT_TRUE(g.click("rateusPanel/box/later"));
    EXPECT_FALSE(g.shown("rateusPanel"));
}

TEST(Menu, ThePromotionTileCyclesThroughTheGamesEveryThreeSecondsAndOpensTheShownOne) {
    MenuGame g;
    auto* tile = g.at("mainPanel/promotion")->getComponent<rovanta::UtmLink>();
    ASSERT_EQ(tile->Info.size(), 3u);
    EXPECT_EQ(tile->currlink, "com.maker.one") << "the first entry from the start";
    EXPECT_EQ(tile->AdIcon->sprite, nullptr) << "its icon only 3 s after it is shown";
    // The first entry is the link from the start and still is after the first three seconds, when
    // its icon appears. The tile moves on from the second round, and the fourth wraps around to
    // the first game.
    const char* order[] = {"com.maker.one", "com.maker.two", "com.maker.three", "com.maker.one"};
    for (int step = 0; step < 4; ++step) {
        g.frames(180);
        const auto& game = tile->Info[static_cast<std::size_t>(step % 3)];
        EXPECT_EQ(tile->AdIcon->sprite, game.gameIcon) << step;
        EXPECT_EQ(tile->currlink, order[step]) << step;
    }
    ASSERT_TRUE(g.click("mainPanel/promotion"));
    ASSERT_EQ(g.fakes.addressOpener->opened.size(), 1u);
    // The address is put together from the configured details page, the shown game's identifier
    // and this app's own identifier as the source.
    EXPECT_EQ(g.fakes.addressOpener->opened[0],
              "https://rovanta.test/details?id=com.maker.one&referrer=utm_source=com.rovanta.test");
}

}  // namespace

namespace orbit {

SceneObject* track(MenuGame& g, int t) { return g.scene.world.tracks[static_cast<std::size_t>(t)].root; }
// Goes through the scene's top objects by name and gives null if none is the orbit camera, which
// the test checks once before using it.
SceneObject* cam(MenuGame& g) {
    for (SceneObject* r : g.engine.scene().roots()) {
        if (r->name() == "ghoomoCam") return r;
    }
    return nullptr;
}
// Tells whether either of the two traffic groups is switched off itself. A group under a hidden
// track doesn't count as held, so the answer holds for tracks that aren't showing, and a track
// without these groups gives false.
bool trafficHeld(MenuGame& g, int t) {
    for (const char* group : {"janayWaliTraffic", "aanayWaliTraffic"}) {
        if (SceneObject* o = track(g, t)->find(group); o && !o->activeSelf()) return true;
    }
    return false;
}

}  // namespace orbit

// Behind the track panel the last chosen track turns under an orbiting camera; leaving the panel
// brings the garage back, and a race started afterwards finds its track and traffic as built.
TEST(Menu, TheTrackPanelOrbitsTheChosenTrackAndLeavesTheSceneAsItWas) {
    MenuGame g{[](engine::MemoryStore& s) {
        raced(s);
        keys::write(s, keys::trackk, 2);
    }};
    SceneObject* garage = g.scene.world.garage.root;
    ASSERT_TRUE(orbit::cam(g) && garage && orbit::track(g, 2));
    // The stored track is 2, but its orbit has to wait for the track panel.
    EXPECT_FALSE(orbit::cam(g)->activeInHierarchy()) << "no orbit behind the main panel";

    ASSERT_TRUE(g.click("mainPanel/play"));
    ASSERT_TRUE(g.shown("trackPanel"));
    ASSERT_TRUE(orbit::cam(g)->activeInHierarchy());
    EXPECT_TRUE(orbit::track(g, 2)->activeInHierarchy());
    EXPECT_FALSE(orbit::track(g, 0)->activeInHierarchy());
    EXPECT_FALSE(garage->activeInHierarchy());
    EXPECT_TRUE(orbit::trafficHeld(g, 2)) << "the challenge's actors stay parked while the menu shows";
    auto* decor = orbit::track(g, 2)->getComponent<rovanta::TrackDecor>();
    ASSERT_TRUE(decor);
    EXPECT_TRUE(decor->built());

    // 8 degrees a second about the track's middle, climbing 0.1 a second: over 3 s, 24 degrees.
    SceneObject* centre = orbit::track(g, 2)->find("ghoomoCentre");
    ASSERT_TRUE(centre);
    const engine::Vector3 c = centre->position();
    const engine::Vector3 before = orbit::cam(g)->position();
    g.frames(180);
    const engine::Vector3 after = orbit::cam(g)->position();
    EXPECT_NEAR(after.y - before.y, 0.3f, 0.01f);
    // The heights are left out, so the angle and the distance are measured on the ground and the
    // climb doesn't disturb them.
    const engine::Vector3 a{before.x - c.x, 0, before.z - c.z}, b{after.x - c.x, 0, after.z - c.z};
    EXPECT_NEAR(a.length(), b.length(), 0.05f) << "an orbit keeps its distance";
    // Rounding can push the cosine just past 1, where acos gives no number, so it is clamped
    // first. 57.2958 turns radians into degrees.
    const float turned = std::acos(std::clamp(engine::dot(a, b) / (a.length() * b.length()), -1.0f, 1.0f)) * 57.2958f;
    EXPECT_NEAR(turned, 24, 0.3f);
    const engine::Vector3 facing = orbit::cam(g)->rotation() * engine::Vector3{0, 0, 1};
    // Forward is the z axis. A dot product above 0.9 means the view is within about 26 degrees of
    // the track's middle.
    EXPECT_GT(engine::dot(facing, (c - after) * (1 / (c - after).length())), 0.9f) << "still looking at the track";

    g.backKey();
    EXPECT_TRUE(g.shown("mainPanel"));
    EXPECT_FALSE(orbit::cam(g)->activeInHierarchy());
    EXPECT_FALSE(orbit::track(g, 2)->activeInHierarchy());
    EXPECT_TRUE(garage->activeInHierarchy());
    // The track is hidden again, but its traffic has to be switched back on too, or a later race
    // on it would start with the cars still parked.
    EXPECT_FALSE(orbit::trafficHeld(g, 2));
    EXPECT_FALSE(decor->built()) << "built for the orbit, let go with it: a race builds it as before";

    // The menu still works, and the race on another track is not touched by the orbit.
    ASSERT_TRUE(g.click("mainPanel/play"));
    ASSERT_TRUE(g.click("trackPanel/track0"));
    EXPECT_TRUE(g.shown("lapPanel"));
    // Choosing a track leaves the track panel, so the orbit ends here and the garage is back
    // behind the lap panel.
    EXPECT_FALSE(orbit::cam(g)->activeInHierarchy());
    EXPECT_TRUE(garage->activeInHierarchy());
    ASSERT_TRUE(g.click("lapPanel/laps2", 70));
    ASSERT_TRUE(g.click("ftSettings/mode/mode0"));
    ASSERT_TRUE(g.click("ftSettings/start", 70));
    ASSERT_TRUE(g.click("sukhiLoading/start", 2));
    EXPECT_EQ(g.scene.camSet->meraSkootar.get(), g.scene.bikes[0]);
    EXPECT_TRUE(orbit::track(g, 0)->activeInHierarchy());
    EXPECT_FALSE(orbit::track(g, 2)->activeInHierarchy());
    // The race's own track has its traffic running, although a track panel was open on the way to
    // it.
    EXPECT_FALSE(orbit::trafficHeld(g, 0));
    EXPECT_FALSE(garage->activeInHierarchy());
    EXPECT_FALSE(orbit::cam(g)->activeInHierarchy());

    // Back from the race onto the track panel: the orbit of the track just raced.
    g.backFromRace(rovanta::msg::b2);
    EXPECT_TRUE(g.shown("trackPanel"));
    EXPECT_TRUE(orbit::cam(g)->activeInHierarchy());
    // Choosing track 0 for the race stored it, so the orbit is now of that one and no longer of
    // track 2.
    EXPECT_TRUE(orbit::track(g, 0)->activeInHierarchy());
    EXPECT_TRUE(orbit::trafficHeld(g, 0));
}

// The rider behind the garage's bike, off the turntable: at every angle of its turn the whole bike
// is nearer the menu's camera than he is, so he never hides it, and his head follows the tank as
// the bike turns; the garage's plate shows his name and flag and the helmet of the profile's
// gender.
TEST(Menu, TheGarageRiderStandsBehindTheBikeAtEveryAngleAndWearsThePlayersLook) {
    MenuGame g{[](engine::MemoryStore& s) {
        raced(s);
        keys::write(s, keys::naam, std::string("Noor"));
        keys::write(s, keys::mf, 1);
        keys::write(s, keys::mulk, 7);
    }};
    SceneObject* rider = g.scene.world.garage.root->find("garageRider");
    SceneObject* bike = g.scene.world.garage.bikeSpot->find("showBike");
    ASSERT_TRUE(rider && bike);
    auto& aim = *rider->getComponent<rovanta::ikWalaKaam>();
    SceneObject* head = rider->find("torso/head");
    ASSERT_TRUE(head && aim.lookObj);
    const engine::Vector3 eye = g.scene.rig->position();
    // How well an axis of one object points at another, as a cosine: 1 is straight at it, 0 is
    // square to it. The two must not be in the same place, since the distance is divided by.
    auto along = [](SceneObject& from, engine::Vector3 axis, const SceneObject& to) {
        const engine::Vector3 d = to.position() - from.position();
        return engine::dot(from.rotation() * axis, d * (1 / d.length()));
    };
    // The bike's far ends: the tyres' outer rims and the bars.
    const auto bikeFarthest = [&] {
        float far = 0;
        // The front axle is looked for both on the bike and under the steering. A part that isn't
        // found is skipped, so the measure rests on those that are.
        for (const char* part : {"axleFront", "steer/axleFront", "axleBack", "steer"}) {
            if (const SceneObject* p = bike->find(part)) far = std::max(far, engine::distance(eye, p->position()));
        }
        return far + 0.35f;  // a wheel's radius
    };
    const auto riderNearest = [&] {
        float near = 1e9f;
        // Here each part is read without a check, so all seven have to exist on the rider.
        for (const SceneObject* p : {rider, rider->find("torso"), head, rider->find("torso/armLeft"),
                                     rider->find("torso/armRight"), rider->find("legLeft"), rider->find("legRight")})
            near = std::min(near, engine::distance(eye, p->position()));
        return near - 0.25f;  // the body's half depth
    };
    float turned = 0;
    // 60 steps of half a second at 12 degrees a second are 6 degrees each and one full turn
    // together.
    for (int step = 0; step < 60; ++step) {
        g.frames(30);  // the turntable turns on, 12 degrees a second
        turned += 6;
        // The bike's farthest point against the rider's nearest, each with its allowance added
        // against the test: if this holds, no part of him is in front of any measured part of the
        // bike.
        EXPECT_LT(bikeFarthest(), riderNearest()) << "the rider in front of the bike at " << turned << " degrees";
        // 0.999 allows the head to be about 2.5 degrees off the tank.
        EXPECT_GT(along(*head, {0, 0, 1}, *aim.lookObj.get()), 0.999f) << "the head looks at the tank";
    }
    EXPECT_GE(turned, 360);
    aim.ikActive = false;
    g.frames(2);
    // Switching the aim off brings its weight down to 0 within two frames.
    EXPECT_EQ(aim.lookAtWeight, 0);

    EXPECT_TRUE(rider->find("torso/head/helmetPonytail")->activeSelf()) << "behind the main panel at launch";
    ASSERT_TRUE(g.click("mainPanel/garage"));
    EXPECT_TRUE(rider->find("torso/head/helmetPonytail")->activeSelf());
    EXPECT_FALSE(rider->find("torso/head/helmet")->activeSelf());
    EXPECT_EQ(g.scene.menu.riderName->text, "Noor");
    EXPECT_EQ(g.scene.menu.riderFlag->sprite, g.scene.camSet->jhanday[7]);

    // A change of gender in the profile shows on the rider when the main panel is back.
    ASSERT_TRUE(g.click("garagePanel/back"));
    ASSERT_TRUE(g.click("mainPanel/profile"));
    ASSERT_TRUE(g.click("profilePanel/box/male"));
    ASSERT_TRUE(g.click("profilePanel/box/done"));
    // The stored 1 gave the helmet with the ponytail; choosing male swaps the two, and one of them
    // is on at a time.
    EXPECT_TRUE(rider->find("torso/head/helmet")->activeSelf());
    EXPECT_FALSE(rider->find("torso/head/helmetPonytail")->activeSelf());
}

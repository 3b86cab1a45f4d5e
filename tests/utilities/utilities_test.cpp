// The small components of the race scene and its screens, and the ragdoll's camera and the
// bump triggers' holder.
#include "utilities/utilities.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/fake_platform.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/stored_keys.h"
#include "route/laash.h"
#include "route/phuddu_khata.h"
#include "tests/support/component_fixture.h"

namespace rovanta {
namespace {

using engine::SceneObject;

using Utilities = testsupport::ComponentTest;

// The two waits add up to 3.1 s and stop 0.1 s either side of the limit, so rounding in the frame
// steps cannot tip either check.
TEST_F(Utilities, ANoticeGoesAfterThreeSeconds) {
    auto& t = made<toaster>();
    seconds(2.9f);
    EXPECT_TRUE(t.object().activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(t.object().activeSelf());
}

TEST_F(Utilities, TextsAreCopiedAndNumberSpritesFadeWithTheComponent) {
    SceneObject& ui = engine.scene().create("ui");
    auto& from = ui.addComponent<engine::UiText>();
    auto& to = engine.scene().create("copy").addComponent<engine::UiText>();
    made<naqalMaaro>([&](naqalMaaro& n) {
        n.cTxt = &from;
        n.pTxt = &to;
    });
    // The text is set only after the component exists, so a copy made once at creation would miss
    // it; the frame that follows has to carry it over.
    from.text = "2/3";
    engine.runFrame(0.02f);
    EXPECT_EQ(to.text, "2/3");

    auto& one = engine.scene().create("one").addComponent<engine::UiImage>();
    // Starting at alpha 0 with red at 1 tells the two effects apart: enabling must raise alpha to
    // 1, and a component that wrote a whole new colour would lose the red-only tint.
    one.color = engine::Color(1, 0, 0, 0);
    auto& sprites = made<muftKaSyapaa>([&](muftKaSyapaa& m) { m.aikNumber = &one; });
    EXPECT_EQ(one.color.a, 1);
    EXPECT_EQ(one.color.r, 1) << "its colour kept";
    sprites.setEnabled(false);
    // No frame runs after the disable, so the fade has to happen within that call.
    EXPECT_EQ(one.color.a, 0);
}

TEST_F(Utilities, TheLockBadgeShowsUntilTheTrackIsBought) {
    SceneObject& badge = engine.scene().create("taala");
    auto& lock = made<rolayNaiMukde>([&](rolayNaiMukde& r) { r.taala = &badge; });
    EXPECT_TRUE(badge.activeSelf());
    keys::write(store, keys::lvl222, 1);
    // Off and on again gives the component a new enable, where it picks up the key written after
    // the badge was first shown.
    lock.setEnabled(false);
    lock.setEnabled(true);
    EXPECT_FALSE(badge.activeSelf());
}

TEST_F(Utilities, TheFirstDateIsStoredOnce) {
    engine::addFakePlatform(engine);
    made<timeMecho>();
    seconds(3.1f);
    const std::string first = keys::read(store, keys::tareekh);
    EXPECT_FALSE(first.empty());
    // A date the clock would not give marks the stored value: if the second component wrote again,
    // this text would be replaced. It gets the same 3.1 s that was enough for the first one to
    // write.
    keys::write(store, keys::tareekh, "2020-01-01 00:00:00");
    made<timeMecho>();
    seconds(3.1f);
    EXPECT_EQ(keys::read(store, keys::tareekh), "2020-01-01 00:00:00") << "kept once set";
}

TEST_F(Utilities, TheStartUpKeepsTheScreenAwakeAndHasNoSceneToLoad) {
    engine::FakeServices fake = engine::addFakePlatform(engine);
    std::vector<std::string> lines;
    engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    made<aagayBarho>();
    EXPECT_FALSE(fake.screenSleep->keepAwake()) << "not before its first frame";
    engine.runFrame(0.02f);
    // The sink holds a reference to the local `lines`, so it is removed before that vector goes
    // out of scope.
    engine::setLogSink({});
    EXPECT_TRUE(fake.screenSleep->keepAwake());
    // Comparing the whole list also fails on any extra line logged meanwhile.
    EXPECT_EQ(lines, std::vector<std::string>{"lodo: the game's one scene is loaded already"});
}

TEST_F(Utilities, TheRagdollBringsTheCameraOfTheDisplayMode) {
    for (int mode : {0, 1}) {
        // Stored before the component is made, so the mode is already there when it first reads
        // it.
        keys::write(store, keys::vMode, mode);
        SceneObject& flat = engine.scene().create("saadaCam");
        SceneObject& vr = engine.scene().create("vrCam");
        made<laash>([&](laash& l) {
            l.saadaCam = &flat;
            l.vrCam = &vr;
        });
        EXPECT_EQ(flat.activeSelf(), mode == 0);
        EXPECT_EQ(vr.activeSelf(), mode != 0);
    }
}

TEST_F(Utilities, TheBumpsMoveUnderManjiWhereTheyStand) {
    SceneObject& manji = engine.scene().create("manji");
    manji.setPosition({10, 0, 0});
    SceneObject& holder = engine.scene().create("bumps");
    // Inactive until `manji` is assigned, so the component does not start without its target.
    holder.setActive(false);
    for (const char* name : {"phudduKhaata00", "phudduKhaata01"})
        engine.scene().create(name, &holder).setPosition({0, 0, 5});
    holder.addComponent<phudduKhata>().manji = &manji;
    holder.setActive(true);
    engine.runFrame(0.02f);
    EXPECT_EQ(holder.childCount(), 0u);
    ASSERT_EQ(manji.childCount(), 2u);
    // Taking the last child each time moves 01 first, to index 0, then 00 to index 1.
    EXPECT_EQ(manji.child(0)->name(), "phudduKhaata01") << "the last first";
    // The world position is kept: under a parent at x = 10, keeping the local one would give (10,
    // 0, 5).
    EXPECT_EQ(manji.child(0)->position(), engine::Vector3(0, 0, 5));
}

}  // namespace
}  // namespace rovanta

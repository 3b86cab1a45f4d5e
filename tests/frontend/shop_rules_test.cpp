// The menu's and the shop's pure rules, as tables.
#include "frontend/shop_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace rovanta;

// Each paid level is tried one unit below its price and exactly at it, which pins the comparison:
// 2499 is too poor for the engine's level 1, 2500 gets the offer. Ownership counts per level and
// is settled before cash, so an owned level is chosen with 0. Levels outside 0 to 2 do nothing
// however much cash there is.
TEST(ShopRules, UpgradePressesChooseOfferOrTurnAway) {
    const UpgradeRow& engineRow = kUpgrades[0];
    const UpgradeRow& nitro = kUpgrades[2];
    struct Case {
        int level;
        bool owned1, owned2;
        int cash;
        const UpgradeRow& row;
        Press expected;
    } cases[] = {
        {0, false, false, 0, engineRow, Press::choose},  // stock is free
        {1, false, false, 2499, engineRow, Press::tooPoor},   {1, false, false, 2500, engineRow, Press::offer},
        {2, false, false, 5499, engineRow, Press::tooPoor},   {2, false, false, 5500, engineRow, Press::offer},
        {1, true, false, 0, engineRow, Press::choose},  // owned: no charge
        {2, false, true, 0, engineRow, Press::choose},        {1, false, false, 999, nitro, Press::tooPoor},
        {1, false, false, 1000, nitro, Press::offer},         {2, false, false, 1999, nitro, Press::tooPoor},
        {2, false, false, 2000, nitro, Press::offer},         {3, false, false, 99999, engineRow, Press::nothing},
        {-1, false, false, 99999, engineRow, Press::nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(upgradePress(c.level, c.owned1, c.owned2, c.cash, c.row), c.expected) << c.level << " " << c.cash;
    EXPECT_EQ(kUpgrades[1].price, (std::array<int, 2>{2500, 5500})) << "handling costs as the engine";
}

// A colour already owned is chosen without looking at the cash. The track's rule takes only the
// cash, so ownership is not part of its answer.
TEST(ShopRules, ColoursAndTheTrackCostTheirPriceExactly) {
    EXPECT_EQ(colourPress(false, 1000), Press::offer);
    EXPECT_EQ(colourPress(false, 999), Press::tooPoor);
    EXPECT_EQ(colourPress(true, 0), Press::choose);
    EXPECT_EQ(trackPress(10000), Press::offer);
    EXPECT_EQ(trackPress(9999), Press::tooPoor);
}

TEST(ShopRules, MarkersShowChosenOwnedOrBuy) {
    using M = Markers;
    // The three flags of a marker are chosen, owned and buy, and one of them is set in each case
    // here. Stock has no owned flag to pass in: it shows as owned as soon as another level is
    // chosen.
    EXPECT_EQ(upgradeMarkers(0, false, false),
              (std::array<M, 3>{M{true, false, false}, M{false, false, true}, M{false, false, true}}));
    EXPECT_EQ(upgradeMarkers(1, true, false),
              (std::array<M, 3>{M{false, true, false}, M{true, false, false}, M{false, false, true}}));
    EXPECT_EQ(upgradeMarkers(2, true, true),
              (std::array<M, 3>{M{false, true, false}, M{false, true, false}, M{true, false, false}}));
    // Being the chosen colour outranks the owned flag, which is false here and still gives no buy
    // marker.
    EXPECT_EQ(colourMarkers(3, 3, false), (M{true, false, false}));
    EXPECT_EQ(colourMarkers(2, 3, true), (M{false, true, false}));
    EXPECT_EQ(colourMarkers(4, 3, false), (M{false, false, true}));
}

TEST(ShopRules, TheBackKeyTakesTheFirstShownPanelOfItsTable) {
    // Sets one flag per named row, indexed by the row's enum value, so the order in which a case
    // lists its rows cannot influence the answer.
    auto only = [](std::initializer_list<BackRow> rows) {
        std::array<bool, kBackRows> shown{};
        for (BackRow r : rows) shown[static_cast<std::size_t>(r)] = true;
        return backRow(shown);
    };
    EXPECT_EQ(only({}), BackRow::none);
    EXPECT_EQ(only({BackRow::mainPanel}), BackRow::mainPanel);
    // A panel over the main panel goes first; the order is the table's, not the drawing's.
    EXPECT_EQ(only({BackRow::mainPanel, BackRow::mulkPanel, BackRow::profilePanel}), BackRow::mulkPanel);
    EXPECT_EQ(only({BackRow::ftSettings, BackRow::trackPanel, BackRow::lapPanel}), BackRow::ftSettings);
    EXPECT_EQ(only({BackRow::lapPanel, BackRow::lvlPanel}), BackRow::lapPanel);
    EXPECT_EQ(only({BackRow::quitPanel, BackRow::profilePanel, BackRow::mainPanel}), BackRow::quitPanel);
    EXPECT_EQ(only({BackRow::privacyPanel, BackRow::settingsPanel, BackRow::mainPanel}), BackRow::privacyPanel);
    EXPECT_EQ(only({BackRow::settingsPanel, BackRow::garagePanel}), BackRow::settingsPanel);
    EXPECT_EQ(only({BackRow::garagePanel, BackRow::mainPanel}), BackRow::garagePanel);
}

// The tick arrays hold one slot per choice. The first control slot stays usable in both modes,
// while the second and third swap: simple mode shuts the second, VR the third.
TEST(ShopRules, ModeAndControlChoices) {
    // Simple mode: touch and tilt ticked, the VR control unusable, "osc" back to 0.
    const PreRace simple = modeChoice(0, 1);
    EXPECT_EQ(simple.modeTick, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(simple.controlTick, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(simple.controlUsable, (std::array<bool, 3>{true, false, true}));
    // The result follows the mode and not the second argument: simple mode is given 1 and returns
    // 0, and the VR case given 0 returns 1 further down.
    EXPECT_EQ(simple.osc, 0);
    // VR mode keeps the stored VR control; touch and tilt unusable; "osc" 1.
    const PreRace vrPad = modeChoice(1, 1), vrHead = modeChoice(1, 0);
    EXPECT_EQ(vrPad.controlTick, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(vrHead.controlTick, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(vrPad.controlUsable, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(vrHead.osc, 1);
    EXPECT_EQ(modeChoice(7, 0).modeTick, (std::array<bool, 2>{false, true})) << "any other mode is VR";

    // A first argument of 1 ticks the first slot; with 0 the second argument decides between the
    // second slot and the third.
    EXPECT_EQ(controlTicks(1, false), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(controlTicks(0, true), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(controlTicks(0, false), (std::array<bool, 3>{false, false, true}));
}

// Nine passed flags give ten open levels, because the first needs no flag and level i looks only
// at flag i - 1. With flags 0 and 1 set, levels 0, 1 and 2 are open.
TEST(ShopRules, LevelsOpenOneAfterEachPassedLevel) {
    const auto open = openLevels({1, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(open, (std::array<bool, 10>{true, true, true, false, false, false, false, false, false, false}));
    EXPECT_FALSE(openLevels({2, 0, 0, 0, 0, 0, 0, 0, 0})[1]) << "only exactly 1 opens";
    EXPECT_TRUE(openLevels({0, 0, 0, 0, 0, 0, 0, 0, 1})[9]) << "a gap does not close a later level";
    EXPECT_EQ(objectiveNumber(0), "Objective # : 1");
    EXPECT_EQ(objectiveNumber(9), "Objective # : 10");
    EXPECT_STREQ(kObjectives[0], "Complete the lap in 140 Sec");
    EXPECT_STREQ(kObjectives[9], "Complete the lap without colliding any Cars");
}

// Eight is a minimum width, not a limit: 123456789 keeps all nine digits. A minus sign stands in
// front of the eight digits, so -5 takes nine characters.
TEST(ShopRules, CashShowsEightDigits) {
    const std::pair<int, const char*> cases[] = {
        {0, "00000000"},       {7, "00000007"},        {10, "00000010"},         {12345, "00012345"},
        {9999999, "09999999"}, {10000000, "10000000"}, {123456789, "123456789"}, {-5, "-00000005"}};
    for (auto [cash, text] : cases) EXPECT_EQ(cashText(cash), text) << cash;
}

// The end has to be trimmed after the cut: the first 16 characters of "Sardar Muhammad Ali" end in
// a space, leaving 15. In UTF-8 each Ç and ğ takes two bytes, so a cut at 16 bytes would keep only
// "ÇağlarÇağlar", 12 characters. A name of exactly 16 passes unchanged, and one of spaces alone
// becomes empty.
TEST(ShopRules, TheStoredNameIsTrimmedAndAtMostSixteenCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Ayesha  ", "Ayesha"},
        {"", ""},
        {"   ", ""},
        {"Sardar Muhammad Ali", "Sardar Muhammad"},   // cut at 16, the trailing space trimmed
        {"ÇağlarÇağlarÇağlarX", "ÇağlarÇağlarÇağl"},  // characters, not bytes
        {"0123456789abcdef", "0123456789abcdef"},
    };
    for (auto [typed, stored] : cases) EXPECT_EQ(storedName(typed), stored) << typed;
}

}  // namespace

/*
 * Tests the race state kept in global omni fields: access by racer index 0 to 7, the lookup from a
 * bike's name to that index, and the resets on creating, enabling and disabling a bike and for the
 * whole state. As the fields outlive a test, those that change them call omniReset before they
 * end. The reset tests first fill the fields with known values, then check both what was cleared
 * and what had to survive.
 */
#include "game/omni.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace rovanta {
namespace {

// Gives racer k the lap and live position k + 1 and the finish position 8 - k, so racer 0 has 1, 1
// and 8. None of them is zero, so a zero read later can only come from a reset.
void dirty() {
    omni::mBool = false;
    omni::waqaiRace = true;
    omni::dis = 3;
    for (int k = 0; k < 8; ++k) {
        omni::setLap(k, k + 1);
        omni::setLivePosition(k, k + 1);
        omni::setFinishPosition(k, 8 - k);
    }
}

TEST(Omni, ArraysStartEmptyAndRacerFieldsFollowTheRacerIndex) {
    for (const auto& n : omni::naamKiList) EXPECT_TRUE(n.empty());
    for (const auto& f : omni::chanday) EXPECT_EQ(f, nullptr);
    omni::setLivePosition(0, 4);
    omni::setLivePosition(3, 6);
    omni::setFinishPosition(7, 2);
    omni::setLap(7, 5);
    // The named fields and the indexed setters share their storage: momo is racer 0's live
    // position, koko racer 3's, and lap8 belongs to index 7.
    EXPECT_EQ(omni::momo, 4);
    EXPECT_EQ(omni::koko, 6);
    EXPECT_EQ(omni::myMomo2, 2);
    EXPECT_EQ(omni::lap8, 5);
    omniReset();
}

TEST(Omni, RacerIndexOfANameInBothOrders) {
    struct Case {
        const char* name;
        int positions, lapLine;
        const char* why;
    };
    // A key matches anywhere in the name, and the first match in the chosen order wins. Only names
    // holding two keys can tell the orders apart.
    const Case cases[] = {
        {"myBike", 0, 0, "the player"},
        {"myBike(Clone)", 0, 0, "a name that contains it"},
        {"aiBike1", 1, 1, ""},
        {"aiBike4", 4, 4, ""},
        {"aiBike7", 7, 7, ""},
        {"aiBike8", -1, -1, "no eighth rival"},
        {"Player", -1, -1, "no row"},
        {"", -1, -1, "empty"},
        {"myBike aiBike4", 0, 4, "positions test myBike before aiBike4, the lap line after"},
        {"aiBike2 myBike", 2, 2, "aiBike2 comes first in both"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(racerIndex(c.name, RacerOrder::positions), c.positions) << c.name << " " << c.why;
        EXPECT_EQ(racerIndex(c.name, RacerOrder::lapLine), c.lapLine) << c.name << " " << c.why;
    }
}

TEST(Omni, AnIndexOutOfRangeIsIgnoredWithALogLine) {
    omniReset();
    std::vector<std::string> lines;
    engine::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    // -1 and 8 lie just outside the two ends of the valid range.
    for (int racer : {-1, 8, 100}) {
        omni::setLivePosition(racer, 3);
        omni::setFinishPosition(racer, 3);
        omni::setLap(racer, 3);
        EXPECT_EQ(omni::livePosition(racer), 0);
        EXPECT_EQ(omni::lap(racer), 0);
    }
    // The sink refers to the local list of lines, so it has to be taken out before the test
    // returns.
    engine::setLogSink({});
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(omni::livePosition(k), 0) << k;
        EXPECT_EQ(omni::finishPosition(k), 0) << k;
        EXPECT_EQ(omni::lap(k), 0) << k;  // a lap count of 3 would have ended the player's race
    }
    // Three bad indexes times three setters; the out-of-range reads return 0 and log nothing.
    EXPECT_EQ(lines.size(), 9u);
}

TEST(Omni, BikeResetsClearOnlyTheirFields) {
    dirty();
    omniBikeCreated();
    EXPECT_TRUE(omni::mBool);
    EXPECT_FALSE(omni::waqaiRace);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(omni::lap(k), 0);
    EXPECT_EQ(omni::momo, 1);  // positions survive creation

    dirty();
    omniBikeEnabled();
    // Enabling sets this to 1, whereas the full reset sets it to 0.
    EXPECT_EQ(omni::dis, 1);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(omni::livePosition(k), 0);
        EXPECT_EQ(omni::finishPosition(k), 0);
    }
    EXPECT_TRUE(omni::waqaiRace);  // the race flag survives enabling
    // Laps survive enabling too: racer 1 still has the 2 that dirty() gave it.
    EXPECT_EQ(omni::lap2, 2);

    dirty();
    omniBikeDisabled();
    EXPECT_FALSE(omni::waqaiRace);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(omni::lap(k), 0);
    EXPECT_FALSE(omni::mBool);  // the link host's clock direction stays
    // Racer 0's finish position, still 8 as dirty() left it: disabling clears laps but not
    // positions.
    EXPECT_EQ(omni::myMomo, 8);
    omniReset();
}

TEST(Omni, ResetPutsEveryFieldBackToItsStart) {
    dirty();
    // The fields that dirty() leaves alone are set here one by one. A field added to the full
    // reset needs a value here and a check below.
    omni::naamKiList[3] = "Tomas";
    omni::mulk[3] = 2;
    omni::chanday[3] = std::make_shared<const engine::Texture>();
    // Both pointers share one texture, so the reset has to clear both before it can be freed.
    omni::chooran = omni::chanday[3];
    omni::meriSpeet = 120;
    omni::yAngle = 5;
    omni::zang = 40;
    omni::conter = 7;
    omni::conter2 = 9;
    omniReset();
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(omni::naamKiList[static_cast<std::size_t>(k)].empty());
        EXPECT_EQ(omni::mulk[static_cast<std::size_t>(k)], 0);
        EXPECT_EQ(omni::chanday[static_cast<std::size_t>(k)], nullptr);
        EXPECT_EQ(omni::livePosition(k), 0);
        EXPECT_EQ(omni::finishPosition(k), 0);
        EXPECT_EQ(omni::lap(k), 0);
    }
    EXPECT_EQ(omni::chooran, nullptr);
    EXPECT_FALSE(omni::waqaiRace);
    EXPECT_FALSE(omni::mBool);
    EXPECT_EQ(omni::meriSpeet, 0);
    EXPECT_EQ(omni::yAngle, 0);
    EXPECT_EQ(omni::dis, 0);
    EXPECT_EQ(omni::zang, 0);
    EXPECT_EQ(omni::conter, 0);
    EXPECT_EQ(omni::conter2, 0);
}

}  // namespace
}  // namespace rovanta

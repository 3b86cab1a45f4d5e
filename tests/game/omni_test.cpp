#include "game/omni.h"

#include <gtest/gtest.h>

namespace rovanta {
namespace {

void dirty() {
    omni::mBool = false;
    omni::waqaiRace = true;
    omni::dis = 3;
    for (int k = 0; k < 8; ++k) {
        omni::lap(k) = k + 1;
        omni::livePosition(k) = k + 1;
        omni::finishPosition(k) = 8 - k;
    }
}

TEST(Omni, ArraysStartEmptyAndRacerFieldsFollowTheRacerIndex) {
    for (const auto& n : omni::naamKiList) EXPECT_TRUE(n.empty());
    for (const auto& f : omni::chanday) EXPECT_EQ(f, nullptr);
    omni::livePosition(0) = 4;
    omni::livePosition(3) = 6;
    omni::finishPosition(7) = 2;
    omni::lap(7) = 5;
    EXPECT_EQ(omni::momo, 4);
    EXPECT_EQ(omni::koko, 6);
    EXPECT_EQ(omni::myMomo2, 2);
    EXPECT_EQ(omni::lap8, 5);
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
    EXPECT_EQ(omni::dis, 1);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(omni::livePosition(k), 0);
        EXPECT_EQ(omni::finishPosition(k), 0);
    }
    EXPECT_TRUE(omni::waqaiRace);  // the race flag survives enabling
    EXPECT_EQ(omni::lap2, 2);

    dirty();
    omniBikeDisabled();
    EXPECT_FALSE(omni::waqaiRace);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(omni::lap(k), 0);
    EXPECT_FALSE(omni::mBool);  // the link host's clock direction stays
    EXPECT_EQ(omni::myMomo, 8);
}

}  // namespace
}  // namespace rovanta

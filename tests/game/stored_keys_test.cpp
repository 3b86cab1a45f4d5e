/*
 * Checks the stored settings against a fresh in-memory store: an unwritten key reads as its own
 * default, a written value lands under the key's plain name, and numbered keys are made by
 * appending the index.
 */
#include "game/stored_keys.h"

#include <gtest/gtest.h>

#include "engine/store/memory_store.h"

namespace rovanta {
namespace {

TEST(StoredKeys, FreshInstallReadsTheDefaults) {
    engine::MemoryStore store;
    EXPECT_EQ(keys::read(store, keys::trackk), 0);
    EXPECT_EQ(keys::read(store, keys::langar), 3);
    EXPECT_EQ(keys::read(store, keys::engane), 0);
    EXPECT_EQ(keys::read(store, keys::removeAd), 0);
    EXPECT_EQ(keys::read(store, keys::naam), "Player");
    EXPECT_EQ(keys::read(store, keys::tareekh), "");
}

TEST(StoredKeys, WrittenValuesReadBackUnderTheirNames) {
    engine::MemoryStore store;
    keys::write(store, keys::langar, 5);
    keys::write(store, keys::naam, "Zara");
    EXPECT_EQ(store.getInt("langar"), 5);
    EXPECT_EQ(store.getString("naam"), "Zara");
}

TEST(StoredKeys, RunTimeFamiliesAppendPlainDecimals) {
    EXPECT_EQ(keys::aalvl(3), "aalvl3");
    EXPECT_EQ(keys::aalvl(0), "aalvl0");
    EXPECT_EQ(keys::piyaRang(5), "piyaRang5");
    // Two digits go in whole, with no padding or separator.
    EXPECT_EQ(keys::aalvl(10), "aalvl10");
}

}  // namespace
}  // namespace rovanta

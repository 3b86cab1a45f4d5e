/*
 * Checks the typed keys against an in-memory store: what a read gives before any write, what a
 * write leaves behind, and how one payment moves several values. Each test builds its own store,
 * so nothing carries over. Some checks go straight to the store by name, which pins the stored
 * names too.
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

TEST(StoredKeys, ALapSettingTheMenuDoesNotOfferReadsAsTheDefault) {
    struct Row {
        int stored, read;
        const char* why;
    } rows[] = {
        {2, 2, "one lap"},
        {4, 4, "three laps"},
        {1, 3, "no lap to race"},
        {5, 3, "more than the menu offers"},
        {-7, 3, "would pay less than nothing"},
    };
    for (const Row& r : rows) {
        engine::MemoryStore store;
        // Stored by name, past keys::write, so the result rests on the read alone: 5 comes back as
        // 3, just as from an empty store.
        store.setInt("langar", r.stored);
        EXPECT_EQ(keys::read(store, keys::langar), r.read) << r.why;
    }
}

TEST(StoredKeys, ARewardRaisesTheCashAndTheLifetimeTotalAndPassesTheLevel) {
    engine::MemoryStore store;
    keys::write(store, keys::rokra, 400);
    keys::write(store, keys::pakkiRozi, 9000);
    keys::pay(store, 1100);
    // Both payments count in both sums: 400 + 1100 + 858 = 2358 and 9000 + 1100 + 858 = 10958.
    keys::pay(store, 858, 6);
    EXPECT_EQ(keys::read(store, keys::rokra), 2358);
    EXPECT_EQ(keys::read(store, keys::pakkiRozi), 10958);
    EXPECT_EQ(store.getInt(keys::aalvl(6)), 1);
    // The first payment named no level, and that must not pass for level 0.
    EXPECT_FALSE(store.has(keys::aalvl(0)));
}

TEST(StoredKeys, RunTimeFamiliesAppendPlainDecimals) {
    EXPECT_EQ(keys::aalvl(3), "aalvl3");
    EXPECT_EQ(keys::aalvl(0), "aalvl0");
    EXPECT_EQ(keys::piyaRang(5), "piyaRang5");
    EXPECT_EQ(keys::aalvl(10), "aalvl10");
}

}  // namespace
}  // namespace rovanta

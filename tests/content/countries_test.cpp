/*
 * Checks the country table, the flag pictures drawn from it and the lists of rider names. Flags
 * are drawn to pixels and compared as pictures, so two different descriptions that look the same
 * still count as a clash. Countries and name rows are matched by position alone, which is why the
 * first entries of both tables are pinned here.
 */
#include "content/countries.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace rovanta;

namespace {

// The picture is stored row by row with four bytes a pixel, and the fourth, the alpha, is left out
// of the result. Both x and y must lie inside the picture, as nothing checks them here.
std::uint32_t rgbAt(const std::vector<std::uint8_t>& px, int x, int y) {
    const auto* p = &px[static_cast<std::size_t>((y * kFlagWidth + x) * 4)];
    return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
}

TEST(Countries, SixtyFourNamedWithDistinctFlags) {
    const auto& all = countries();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kCountryCount));
    // Sets drop duplicates, so a size equal to the table's at the end proves that all entries
    // differ.
    std::set<std::string> names;
    std::set<std::vector<std::uint8_t>> pictures;
    for (const Country& c : all) {
        EXPECT_FALSE(c.name.empty());
        names.insert(c.name);
        ASSERT_FALSE(c.flag.stripes.empty()) << c.name;
        const auto px = drawFlag(c.flag);
        ASSERT_EQ(px.size(), static_cast<std::size_t>(kFlagWidth * kFlagHeight * 4));
        std::set<std::uint32_t> colours;
        // Every third pixel in both directions is enough to find a second colour without reading
        // the whole picture.
        for (int y = 0; y < kFlagHeight; y += 3)
            for (int x = 0; x < kFlagWidth; x += 3) colours.insert(rgbAt(px, x, y));
        EXPECT_GE(colours.size(), 2u) << c.name << " is a blank picture";
        EXPECT_EQ(px[3], 255) << c.name;
        pictures.insert(px);
    }
    EXPECT_EQ(names.size(), all.size());
    EXPECT_EQ(pictures.size(), all.size()) << "two countries share a flag picture";
    // The order the name table follows.
    EXPECT_EQ(all[0].name, "Afghanistan");
    EXPECT_EQ(all[1].name, "Albania");
    EXPECT_EQ(all[2].name, "Argentina");
}

TEST(Countries, FlagsLookLikeTheirCountries) {
    // Places are fractions of the flag's width and height, so the probes don't depend on the
    // picture's size. y runs down from the top: Germany is black at 0.1 and gold at 0.9. A
    // fraction below 1 always lands inside the picture.
    struct Probe {
        const char* country;
        float x, y;
        std::uint32_t rgb;
    };
    const Probe probes[] = {
        {"Japan", 0.5f, 0.5f, 0xbc002d},     {"Japan", 0.05f, 0.05f, 0xffffff}, {"Germany", 0.5f, 0.1f, 0x000000},
        {"Germany", 0.5f, 0.9f, 0xffce00},   {"France", 0.1f, 0.5f, 0x0055a4},  {"France", 0.9f, 0.5f, 0xef4135},
        {"Denmark", 0.36f, 0.1f, 0xffffff},  {"Denmark", 0.8f, 0.1f, 0xc8102e}, {"Pakistan", 0.1f, 0.5f, 0xffffff},
        {"Pakistan", 0.95f, 0.9f, 0x01411c},
    };
    for (const Probe& p : probes) {
        const Country* c = nullptr;
        for (auto& k : countries()) {
            if (k.name == p.country) c = &k;
        }
        // A name that is not in the table stops the test here, before the null pointer is used.
        ASSERT_NE(c, nullptr) << p.country;
        const auto px = drawFlag(c->flag);
        EXPECT_EQ(rgbAt(px, static_cast<int>(p.x * kFlagWidth), static_cast<int>(p.y * kFlagHeight)), p.rgb)
            << p.country << " at " << p.x << "," << p.y;
    }
}

TEST(RiderNames, TwentyPerCountryAndTheFirstRowsAsWritten) {
    const auto& rows = riderNames();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const char* n : rows[r]) {
            // A row that is too short ends in null pointers. This has to stop the test before the
            // next line, because a std::string must not be built from null.
            ASSERT_NE(n, nullptr) << "row " << r << " has fewer than 20 names";
            EXPECT_GT(std::string(n).size(), 1u) << "row " << r;
        }
    }
    // These rows belong to Afghanistan, Albania and Argentina, in the order checked above. A row
    // inserted or moved at the start would give countries the wrong names.
    const std::vector<std::vector<std::string>> expected = {
        {"Aazar", "Amooz",   "Asadi", "Imam",    "Isfandiyar", "Khan Zada", "Mursalin", "Naseefa", "Shahu",  "Tabsheer",
         "Wamiq", "Zartash", "Zemar", "Amardad", "Azoom",      "Bahiri",    "Farzaad",  "Jabroot", "Jammas", "Pazir"},
        {"Arian",   "Bashkim", "Besart", "Besnik",  "Edvin",   "Endrit",   "Erion", "Erminus", "Fatmir", "Finuala",
         "Liridon", "Minaz",   "Mirash", "Savaric", "Surroje", "Afrodita", "Drita", "Manjola", "Nora",   "Sihana"},
        {"Franco", "Lucas",  "Santiago", "Federico", "Martin",   "Agustin", "Pablo",   "Tomas", "Fernando", "Gabriel",
         "Ilan",   "Manuel", "Sergio",   "Seba",     "Emiliano", "Mateo",   "Segundo", "Alejo", "Gino",     "Milton"},
    };
    for (std::size_t r = 0; r < expected.size(); ++r) {
        for (std::size_t i = 0; i < expected[r].size(); ++i)
            EXPECT_EQ(rows[r][i], expected[r][i]) << "row " << r << " name " << i;
    }
}

}  // namespace

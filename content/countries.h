// The 64 countries a rider can ride for, in their fixed order (the country index stored as the
// player's "mulk" and drawn for the rivals), each with a display name and a simple flag.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rovanta {

constexpr int kCountryCount = 64;
constexpr int kNamesPerCountry = 20;
constexpr int kFlagWidth = 64;
constexpr int kFlagHeight = 40;

// A flag is a field of stripes with marks painted over it, in order. Positions are fractions of
// the flag's width (x) and height (y), y down; sizes of discs and bars are fractions of the
// height.
enum class FlagMarkKind {
    disc,      // a = centre x, b = centre y, c = radius
    cross,     // a = x of the upright, b = y of the bar, c = thickness
    saltire,   // c = thickness
    rect,      // a, b = top-left; c, d = bottom-right
    triangle,  // from the hoist side, tip at x = a, mid-height
    diamond,   // corners a (fraction of the width) in from the edges
};

struct FlagMark {
    FlagMarkKind kind = FlagMarkKind::disc;
    float a = 0, b = 0, c = 0, d = 0;
    std::uint32_t rgb = 0;
};

struct FlagStripe {
    std::uint32_t rgb = 0;
    int weight = 1;
};

struct FlagDesign {
    bool vertical = false;  // stripes side by side (true) or stacked (false)
    std::vector<FlagStripe> stripes;
    std::vector<FlagMark> marks;
};

struct Country {
    std::string name;  // the flag picture's name, shown to the player
    FlagDesign flag;
};

const std::vector<Country>& countries();

// RGBA pixels, rows from the top, 4 bytes a pixel; edges smoothed by 4x supersampling.
std::vector<std::uint8_t> drawFlag(const FlagDesign& flag, int width = kFlagWidth, int height = kFlagHeight);

// The rider-name table: one row of 20 first names per country index.
using NameRow = std::array<const char*, kNamesPerCountry>;
const std::array<NameRow, kCountryCount>& riderNames();

}  // namespace rovanta

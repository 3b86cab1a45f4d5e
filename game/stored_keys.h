// Every key of the stored settings, with its type and the value a reader gets when it is
// missing. Readers go through read()/write() so the default is passed the same way everywhere.
#pragma once

#include <climits>
#include <string>
#include <string_view>

namespace engine {
class Store;
}

namespace rovanta::keys {

// A stored value outside [least, most] reads as the fallback, as a missing one does.
struct IntKey {
    std::string_view name;
    int fallback = 0;
    int least = INT_MIN, most = INT_MAX;
};
struct StringKey {
    std::string_view name;
    std::string_view fallback;
};

// Race and mode choices.
inline constexpr IntKey trackk{"trackk", 0};              // 0, 1 lap-race tracks; 2 level challenges
inline constexpr IntKey langar{"langar", 3, 2, 4};        // lap-line crossings that end a race (the menu offers 2 to 4)
inline constexpr IntKey bwglvl{"bwglvl", 0};              // current challenge level 0..9
inline constexpr IntKey vMode{"vMode", 0};                // 0 simple, 1 VR
inline constexpr IntKey osc{"osc", 0};                    // simple mode: 0 on-screen buttons, 1 gamepad
inline constexpr IntKey fazulControl{"fazulControl", 0};  // VR: 0 head pitch, 1 gamepad
inline constexpr IntKey fpc{"fpc", 0};                    // 1 third-person camera active (written only)
inline constexpr IntKey sond{"sond", 0};                  // 1 muted

// Progress and money.
inline constexpr IntKey rokra{"rokra", 0};          // cash
inline constexpr IntKey pakkiRozi{"pakkiRozi", 0};  // lifetime earnings, never decreased
inline constexpr IntKey engane{"engane", 0};        // chosen engine level 0..2
inline constexpr IntKey engane2x{"engane2x", 0};
inline constexpr IntKey engane4x{"engane4x", 0};
inline constexpr IntKey handling{"handling", 0};  // chosen handling level 0..2
inline constexpr IntKey handling2x{"handling2x", 0};
inline constexpr IntKey handling4x{"handling4x", 0};
inline constexpr IntKey noss{"noss", 0};  // chosen nitro level 0..2
inline constexpr IntKey noss2x{"noss2x", 0};
inline constexpr IntKey noss4x{"noss4x", 0};
inline constexpr IntKey meraRang{"meraRang", 0};  // chosen bike colour 0..5
inline constexpr IntKey lvl222{"lvl222", 0};      // 1 the locked track is bought
inline constexpr IntKey fstart{"fstart", 0};      // 1 once a race has been set up
// Date of the last daily reward or share, in the platform's date-and-time text form.
inline constexpr StringKey tareekh{"tareekh", ""};

// Profile.
inline constexpr IntKey mulk{"mulk", 0};  // country index
inline constexpr IntKey mf{"mf", 0};      // 0 male, otherwise female
inline constexpr StringKey naam{"naam", "Player"};

// Advertising.
inline constexpr IntKey removeAd{"removeAd", 0};  // nonzero: no ad requests

// Keys built at run time: the prefix and a plain decimal number. 1 = that level passed /
// that colour owned; missing = 0.
std::string aalvl(int level);
std::string piyaRang(int colour);

// A reward: the cash and the lifetime earnings go up by `amount` together (one write, onto what
// is stored now), with the level marked passed in the same write when one is given.
void pay(engine::Store& store, int amount, int passedLevel = -1);

int read(engine::Store& store, IntKey key);
void write(engine::Store& store, IntKey key, int value);
std::string read(engine::Store& store, StringKey key);
void write(engine::Store& store, StringKey key, std::string_view value);

}  // namespace rovanta::keys

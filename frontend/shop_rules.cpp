/*
 * Turns values the caller has already read into decisions, markers and texts. No function here
 * touches the store or keeps state, so the same input gives the same answer. Paying and saving
 * after a result are left to the caller.
 */
#include "frontend/shop_rules.h"

#include <fmt/format.h>

namespace rovanta {

Press upgradePress(int level, bool owned1, bool owned2, int cash, const UpgradeRow& row) {
    if (level == 0) return Press::choose;
    if (level != 1 && level != 2) return Press::nothing;
    if (level == 1 ? owned1 : owned2) return Press::choose;
    // Prices start at level 1, hence level - 1. Exact cash is enough: engine level 2 at 5500 is
    // offered with 5500 and refused with 5499.
    return cash < row.price[static_cast<std::size_t>(level - 1)] ? Press::tooPoor : Press::offer;
}

Press colourPress(bool owned, int cash) {
    if (owned) return Press::choose;
    return cash < kColourPrice ? Press::tooPoor : Press::offer;
}

Press trackPress(int cash) { return cash < kTrackPrice ? Press::tooPoor : Press::offer; }

std::array<Markers, 3> upgradeMarkers(int level, bool owned1, bool owned2) {
    const std::array<bool, 3> owned{true, owned1, owned2};
    std::array<Markers, 3> m;
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i == level) {
            m[k] = {true, false, false};
        } else {
            // Level 0 counts as owned, so its buy marker never appears.
            m[k] = {false, owned[k], !owned[k]};
        }
    }
    return m;
}

Markers colourMarkers(int colour, int chosen, bool owned) {
    if (colour == chosen) return {true, false, false};
    return {false, owned, !owned};
}

BackRow backRow(const std::array<bool, kBackRows>& shown) {
    for (int i = 0; i < kBackRows; ++i) {
        if (shown[static_cast<std::size_t>(i)]) return static_cast<BackRow>(i);
    }
    return BackRow::none;
}

PreRace modeChoice(int mode, int fazulControl) {
    PreRace p;
    if (mode != 0) {
        p.osc = 1;
        p.modeTick = {false, true};
        p.controlUsable = {true, true, false};
        // VR keeps a gamepad choice (nonzero) and otherwise ticks its own control; simple mode
        // below ignores fazulControl.
        p.controlTick =
            fazulControl != 0 ? std::array<bool, 3>{true, false, false} : std::array<bool, 3>{false, true, false};
    } else {
        p.osc = 0;
        p.modeTick = {true, false};
        p.controlUsable = {true, false, true};
        p.controlTick = {false, false, true};
    }
    return p;
}

std::array<bool, 3> controlTicks(int choice, bool vr) {
    if (choice == 1) return {true, false, false};
    return {false, vr, !vr};
}

std::array<bool, kLevels> openLevels(const std::array<int, kLevels - 1>& passed) {
    std::array<bool, kLevels> open{};
    open[0] = true;
    // Shifted by one: passed[0] == 1 opens level 1. Each entry stands alone, so a later level can
    // be open while an earlier one is locked.
    for (std::size_t p = 0; p < passed.size(); ++p) open[p + 1] = passed[p] == 1;
    return open;
}

std::string objectiveNumber(int level) { return fmt::format("Objective # : {}", level + 1); }

// Widened before negating because the lowest int has no positive counterpart; -250 gives
// -00000250.
std::string cashText(int cash) {
    // Negative balances (a purchase confirmed twice) keep their sign in front of the digits.
    if (cash < 0) return fmt::format("-{:08}", -static_cast<long long>(cash));
    return fmt::format("{:08}", cash);
}

std::string storedName(std::string_view typed) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!typed.empty() && space(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && space(typed.back())) typed.remove_suffix(1);
    std::string out;
    int characters = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const auto byte = static_cast<unsigned char>(typed[i]);
        // UTF-8 continuation bytes (10xxxxxx) are copied uncounted, so the limit stops the loop
        // only before the 17th character's first byte and never splits a character.
        if ((byte & 0xC0) != 0x80 && ++characters > kNameLimit) break;  // a code point's first byte
        out += typed[i];
    }
    while (!out.empty() && space(out.back())) out.pop_back();  // a cut may end on a space
    return out;
}

}  // namespace rovanta

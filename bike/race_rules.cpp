/*
 * Computes race rewards, clock allowances and board rows from plain numbers and formats them as
 * text. The functions keep no state and do not call one another, so they can be used in any order.
 */
#include "bike/race_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace rovanta {

int lapReward(int laps, int place) { return 100 * (laps - place) + 800; }

// Finishers claim their rows first, then those still riding fill the gaps. If the player finished
// 1st and riders 1 and 2 have live places 3 and 1, the player gets row 0, rider 2 row 1 and rider
// 1 row 2.
std::array<int, 8> resultRows(const std::array<int, 8>& finish, const std::array<int, 8>& live) {
    auto placed = [](int place) { return place >= 1 && place <= 8; };
    std::array<int, 8> rows{};
    rows.fill(-1);
    std::array<bool, 8> taken{};
    std::array<int, 8> riding{};
    int ridingCount = 0;
    for (int k = 0; k < 8; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (placed(finish[i])) {
            rows[i] = finish[i] - 1;
            taken[static_cast<std::size_t>(rows[i])] = true;
        } else if (finish[i] == 0 && placed(live[i])) {
            riding[static_cast<std::size_t>(ridingCount++)] = k;
        }
    }
    // Only the filled front of the array is sorted; equal live places keep racer order, so the
    // board does not flicker between ties.
    std::stable_sort(riding.begin(), riding.begin() + ridingCount, [&](int a, int b) {
        return live[static_cast<std::size_t>(a)] < live[static_cast<std::size_t>(b)];
    });
    std::size_t free = 0;
    for (int n = 0; n < ridingCount; ++n) {
        while (free < 8 && taken[free]) ++free;
        if (free == 8) break;
        rows[static_cast<std::size_t>(riding[static_cast<std::size_t>(n)])] = static_cast<int>(free++);
    }
    return rows;
}

std::string clockText(float seconds) {
    // Part seconds are dropped, so 65.9 still reads 01:05.
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    const int minutes = whole / 60, rest = whole % 60;
    return fmt::format("0{}{}{}", minutes, rest < 10 ? ":0" : ":", rest);
}

float lapAllowance(int track, int lap1, float current) {
    constexpr float kBase[] = {133, 153, 143};
    if (track < 0 || track > 2) return current;
    // Track 1 after three crossings allows 153 - 14 = 139 s.
    return kBase[track] - static_cast<float>(lap1 * 7 - 7);
}

int positionFromText(std::string_view text) {
    // The empty test must come first, because text[0] may not be read on an empty view. Only one
    // digit is taken, enough for places up to 8.
    if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
    return text[0] - '0';
}

std::string placeText(int place) {
    const int lastTwo = place % 100;
    const char* suffix = "th";
    // 11, 12 and 13 take "th" despite their last digit, and so does 112; 21 goes on to the switch
    // and gets "st".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (place % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return fmt::format("{}{}", place, suffix);
}

std::string linkResultText(float place) { return fmt::format("your position : {:g}", place); }

std::string raceTimeText(float seconds) {
    // Rounding to whole hundredths before splitting carries over properly: 59.996 becomes 6000 and
    // reads 1:00.00, not 0:60.00.
    const long hundredths = std::lround(std::max(0.0f, seconds) * 100);
    return fmt::format("{}:{:02}.{:02}", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

std::string lapRewardText(int reward) { return fmt::format("+ {} coins", reward); }

}  // namespace rovanta

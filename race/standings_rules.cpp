/*
 * Stateless helpers that turn scores and time stamps into a race position, and positions and lap
 * counts into the text and colour shown for them.
 */
#include "race/standings_rules.h"

#include <fmt/format.h>

#include <algorithm>

namespace rovanta {

int rankOf(std::size_t i, const std::vector<int>& points, const std::vector<float>& timeStamps) {
    // Starts from last place and moves up one for each rider beaten; rider i never beats itself,
    // so the best result is 1. With points {1005, 2003, 1005} and stamps {4, 9, 6}, rider 0 beats
    // only rider 2 and gets 3 - 1 = 2.
    int pos = static_cast<int>(points.size());
    for (std::size_t j = 0; j < points.size(); ++j) {
        if (points[i] > points[j]) {
            --pos;
        } else if (points[i] == points[j] && timeStamps[i] < timeStamps[j]) {
            --pos;
        }
    }
    return pos;
}

std::string positionLabel(int position, bool player) {
    return player ? fmt::format("{}/8", position) : fmt::format("{}", position);
}

// The finish crossing is one more than the laps: it still reads the last lap, not "3/2".
std::string lapLabel(int laps, int lapSetting) {
    return fmt::format("{}/{}", std::min(laps, lapSetting - 1), lapSetting - 1);
}

std::string boardLabel(int position, std::string_view name) { return fmt::format("{}. {}", position, name); }

engine::Color plateColour(int playerPosition) {
    if (playerPosition <= 2) return {0, 1, 0, 1};
    if (playerPosition > 5) return {1, 0, 0, 1};
    return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
}

}  // namespace rovanta

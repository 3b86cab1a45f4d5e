/*
 * Looks up the reach radii and turn divisor by track index, nothing if unknown.
 */
#include "route/route_assist_rules.h"

namespace rovanta {

std::optional<AssistTuning> assistTuning(int track) {
    switch (track) {
        case 0:
        case 2: return AssistTuning{20, 30, 40};
        case 1: return AssistTuning{10, 10, 15};
        default: return std::nullopt;
    }
}

}  // namespace rovanta

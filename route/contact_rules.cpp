/*
 * Settles a touch by lean: rolls of 350 and 5 fold to -10 and 5, so the player is at fault; equal
 * leans blame nobody.
 */
#include "route/contact_rules.h"

#include <cmath>

namespace rovanta {

AtFault leanContest(float meraAngle, float teraAngle) {
    const float mine = std::abs(foldRoll(meraAngle)), theirs = std::abs(foldRoll(teraAngle));
    if (mine > theirs) return AtFault::player;
    if (mine < theirs) return AtFault::other;
    return AtFault::nobody;
}

}  // namespace rovanta

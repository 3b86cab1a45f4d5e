// The player's contact rules that need no scene: the lean contest, the crash sound's volume
// and the near-miss pay. Speeds in the bike speed unit (m/s x 2.7), angles in degrees.
#pragma once

namespace rovanta {

// A roll angle read back in 0..360 as a lean in -90..270: above 270 it is a slight lean the
// other way (359 is -1, 271 is -89).
inline float foldRoll(float roll) { return roll > 270 ? roll - 360 : roll; }

enum class AtFault { nobody, player, other };
// Who is punished for a touch: the one leaning more (folded rolls compared by size).
AtFault leanContest(float meraAngle, float teraAngle);

// The crash sound's volume at the player's speed: full from 100 on.
inline float crashVolume(float meriSpeet) { return meriSpeet / 100 > 1 ? 1 : (meriSpeet < 0 ? 0 : meriSpeet / 100); }

// A near miss pays a quarter of the speed, truncated toward zero.
inline int nearMissPay(float meriSpeet) { return static_cast<int>(meriSpeet * 0.25f); }

}  // namespace rovanta

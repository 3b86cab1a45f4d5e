// `--quick-race TRACK[,LAPS]`: the game's scene with the menu skipped. After the first frame
// (which shows the menu, as always) it stores "trackk" (and "langar") and sends "sMode", or
// "vrMode" when the stored "vMode" is VR (which `vr` stores first), as the shop's start button
// would; on autopilot the player's bike rides itself from the go signal.
// It keeps the race's result as the race goes and, when `endsRun` (headless runs), ends the run
// when all eight have finished and the results show, the results send the game back to the
// menu, or a head-on crash ended the player's race.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "race/race_result.h"

namespace rovanta {

struct GameScene;

class QuickRace : public engine::Component {
public:
    int track = 0;
    std::optional<int> laps;
    std::optional<int> level;  // track 2: stored as "bwglvl" before the start
    bool autopilot = false;
    bool vr = false;
    bool endsRun = true;
    engine::ObjectRef rig, bike;
    QuickRaceResult result;

    void onFrame() override;

private:
    bool started_ = false, released_ = false, left_ = false, hideBanner_ = false;
    double goAt_ = 0;
    double allFinishedAt_ = -1;
    double gameOverAt_ = -1;
};

// Sets the quick race up in the built scene; null when that track cannot be raced.
QuickRace* startQuickRace(GameScene& scene, int track, std::optional<int> laps, bool autopilot, bool endsRun = true);

}  // namespace rovanta

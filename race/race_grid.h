// A race of the computer riders without the race flow around it (the game's races, with their
// countdown, race set-up object and results, are set up by startingCamSet): the shown track's
// race pieces, the race blackboard cleared, the seven computer riders of track 0 or 1 on its grid
// with their route, names and flags, and the start signal. The free ride on autopilot stands on
// it (`--free-ride --autopilot`, the lap benchmark, the race scenario test); the game's races
// enter the player's bike in the standings with enterPlayer too.
#pragma once

#include <array>

#include "content/world.h"
#include "engine/core/component.h"

namespace rovanta {

struct RaceGrid {
    engine::SceneObject* group = nullptr;          // "fullAiMahol1" or "fullAiMahol2"
    std::array<engine::SceneObject*, 7> riders{};  // aiBike1 .. aiBike7
};

// Gives the shown track its race pieces and, on tracks 0 and 1 (track 2 has no rivals), puts
// the seven riders on the grid. Called before the player's bike is placed: it clears the race
// blackboard.
RaceGrid putRidersOnGrid(engine::Engine& engine, const WorldObjects& world, int track);

// Publishes the player's speed in the race blackboard each frame, which the riders' pace cap
// follows, whatever the bike is doing: the bike itself publishes it only through the race flow's
// steps in simple mode and, once its race runs, its player's frames.
class PlayerPace : public engine::Component {
public:
    void onFrame() override;
};

// The player's bike takes part in the standings and sets the pace of the race.
void enterPlayer(engine::SceneObject& bike);

// The start signal of every computer rider on the grid: they drive off.
void releaseRiders(const RaceGrid& grid);

}  // namespace rovanta

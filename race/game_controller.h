// Ranks the riders (every active object tagged "Player") by their progress every half second
// of real time, so the standings also settle while the game is paused, and hands each its
// position.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace rovanta {

class GameController : public engine::Behaviour<GameController> {
public:
    std::vector<engine::ObjectRef> players_;
    std::vector<int> positions_;  // each rider's points at the last ranking
    float timer_ = 0;             // real seconds until the next ranking

    void AssignPosition();

    void onFrame() override;
};

}  // namespace rovanta

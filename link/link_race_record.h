// What the link races of a run showed the player, for the run's report: each remote rider that
// came on (by its identity text, "Player_1") with the number of positions relayed to it (counted
// once a frame: two in one frame count once) and the farthest it rode from its slot's spawn
// point, and the text of the link race's result panel each time the panel came up. It sits on
// the host's object and looks once a frame.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {
class Engine;
class UiText;
}  // namespace engine

namespace rovanta {

class NetworkHandler;

class LinkRaceRecord : public engine::Behaviour<LinkRaceRecord> {
public:
    static void describe(engine::Handlers<LinkRaceRecord>&) {}

    // --- scene values ----------------------------------------------------------------------
    const NetworkHandler* host = nullptr;
    engine::ObjectRef resultPanel;               // the link race's result panel (mpGoObj)
    const engine::UiText* resultText = nullptr;  // its place line (posInfoGO)

    // --- state -------------------------------------------------------------------------------
    struct Rider {
        int positions = 0;
        engine::Vector3 target;  // the last relayed position
        float farthest = 0;      // metres from the spawn point
    };
    std::map<std::string, Rider> riders;  // by identity text
    std::vector<std::string> results;     // the panel's place line, each time it came up

    void onFrame() override;

    // {"riders": {"Player_1": {"positions": 40, "farthest": 31.2}}, "results": ["your position : 2"]}
    std::string json() const;

private:
    bool panelShown_ = false;
};

// The record of the game's link, if the scene has one.
const LinkRaceRecord* findLinkRaceRecord(engine::Engine& engine);

}  // namespace rovanta

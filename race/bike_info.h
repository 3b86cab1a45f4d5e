// A rider's standings record, on the rider's root object: its progress score from checkpoints
// and laps, its race position (published in the race blackboard), its name and position labels
// and its flag. It also keeps the rider's pitch within 15 degrees.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class UiText;
class UiImage;
}  // namespace engine

namespace rovanta {

class BikeInfo : public engine::Behaviour<BikeInfo> {
public:
    static void describe(engine::Handlers<BikeInfo>& h);

    // --- scene values ----------------------------------------------------------------------
    std::string player_name;
    std::vector<engine::UiText*> text_Person_name;      // name labels (may be empty)
    std::vector<engine::UiText*> text_Person_position;  // position labels (may be empty)
    engine::UiImage* jhanda = nullptr;                  // the rider's flag

    // --- state -------------------------------------------------------------------------------
    int position_ = 0;     // 1 = leading; 0 before the first ranking
    int points_ = 0;       // last checkpoint + 1000 x laps
    float timeStamp_ = 0;  // game clock when points_ was last set
    int n_t_index = 0, p_t_index = 0;
    int lap_count = 0;
    float angle_x = 0;  // the rider's pitch in -180..180

    void SetPoints(int pts_);
    void lapCount() { lap_count += 1; }
    void SetPosition(int pos_);
    void SetPlayerName(std::string_view name_);
    void SetTextName(engine::UiText* text_n);
    void SetTextPosition(engine::UiText* text_p);

    void onEnable() override;
    void onStart() override;
    void onFrame() override;

private:
    // By name a UI text arrives as its scene object.
    void textNameOn(engine::SceneObject* label);
    void textPositionOn(engine::SceneObject* label);
};

}  // namespace rovanta

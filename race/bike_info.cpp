/*
 * Keeps one rider's score, place and labels up to date. Messages bring in checkpoints, laps, names
 * and label objects; the score and its time stamp are what GameController ranks by, and the
 * resulting place comes back through SetPosition to the race blackboard and the labels. Each frame
 * the rider's pitch is limited as well.
 */
#include "race/bike_info.h"

#include "bike/bike_control.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "race/standings_rules.h"

namespace rovanta {

namespace {

// Fills the slots in turn and wraps round: with two slots a third text replaces the first. An
// empty list drops the text.
void putInSlot(std::vector<engine::UiText*>& slots, int& next, engine::UiText* text) {
    if (slots.empty()) return;
    if (next >= static_cast<int>(slots.size()) || next < 0) next = 0;
    slots[static_cast<std::size_t>(next)] = text;
    ++next;
}

}  // namespace

void BikeInfo::describe(engine::Handlers<BikeInfo>& h) {
    h.on(msg::SetPoints, &BikeInfo::SetPoints)
        .on(msg::lapCount, &BikeInfo::lapCount)
        .on(msg::SetPosition, &BikeInfo::SetPosition)
        .on(msg::SetPlayerName, &BikeInfo::SetPlayerName)
        .on(msg::SetTextName, &BikeInfo::textNameOn)
        .on(msg::SetTextPosition, &BikeInfo::textPositionOn);
}

void BikeInfo::textNameOn(engine::SceneObject* label) {
    if (label) SetTextName(label->getComponent<engine::UiText>());
}

void BikeInfo::textPositionOn(engine::SceneObject* label) {
    if (label) SetTextPosition(label->getComponent<engine::UiText>());
}

// Uses the laps counted so far, so checkpoint 5 after two laps gives 2005.
void BikeInfo::SetPoints(int pts_) {
    points_ = progressPoints(pts_, lap_count);
    timeStamp_ = static_cast<float>(engine().time().time);
}

void BikeInfo::SetPosition(int pos_) {
    // An unchanged place ends here, so a label put in later stays as it is until the place next
    // changes.
    if (pos_ == position_) return;
    const bool player = object().name().find("myBike") != std::string::npos;
    const int racer = racerIndex(object().name(), RacerOrder::positions);
    if (racer >= 0) omni::setLivePosition(racer, pos_);
    position_ = pos_;
    // The shared position lives on after the finish; the rider's labels keep the finish place.
    if (const auto* bike = object().getComponent<BikeControl>(); bike && bike->gEnd) return;
    for (engine::UiText* label : text_Person_position) {
        if (label) label->text = positionLabel(pos_, player);
    }
}

void BikeInfo::SetPlayerName(std::string_view name_) {
    player_name = std::string(name_);
    for (engine::UiText* label : text_Person_name) {
        if (label) label->text = player_name;
    }
}

void BikeInfo::SetTextName(engine::UiText* text_n) {
    putInSlot(text_Person_name, n_t_index, text_n);
    if (text_n) text_n->text = player_name;
}

void BikeInfo::SetTextPosition(engine::UiText* text_p) { putInSlot(text_Person_position, p_t_index, text_p); }

// Every enabling starts the score from nothing but leaves position_ alone.
void BikeInfo::onEnable() {
    points_ = 0;
    timeStamp_ = 0;
    lap_count = 0;
}

void BikeInfo::onStart() {
    const int racer = racerIndex(object().name(), RacerOrder::positions);
    if (racer < 1) return;  // the player's bike and unnamed riders get nothing here
    SetPlayerName(omni::naamKiList[static_cast<std::size_t>(racer)]);
    if (jhanda) jhanda->sprite = omni::chanday[static_cast<std::size_t>(racer)];
}

void BikeInfo::onFrame() {
    engine::Vector3 e = object().localEulerAngles();
    // Angles above 180 become negative, so 340 reads as -20 and is limited to -15, while 350 reads
    // as -10 and stays.
    angle_x = e.x > 180 ? e.x - 360 : e.x;
    const float clamped = engine::clamp(angle_x, -15.0f, 15.0f);
    if (clamped != angle_x) object().setLocalEulerAngles({clamped, e.y, e.z});
}

}  // namespace rovanta

// The player's stored name on a one-line label of the menu (the header, the garage's plate, the
// profile card): a name too long for the label is cut with an ellipsis, as the race's board
// cuts its names, instead of running past the plate.
#pragma once

namespace engine {
class Engine;
class UiText;
}  // namespace engine

namespace rovanta {

void showPlayerName(engine::Engine& engine, engine::UiText& label);

}  // namespace rovanta

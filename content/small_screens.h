// The menu's small screens: the daily reward's announcement, the rate-us dialog with its five
// stars, and the cross-promotion tile with its game icons; and the lap timer on the bars, a
// second display of the race's clock and lap. Data and construction only; the components that drive them
// (the daily reward, Rateus, UtmLink, the copy of the HUD's texts) are put on them by the scene.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object_ref.h"

namespace engine {
class SceneObject;
class UiImage;
class UiText;
struct Texture;
}  // namespace engine

namespace rovanta {

// Hidden; its OK hides it again (through the panel switch on `menuObject`).
engine::SceneObject& buildRewardScreen(engine::SceneObject& menuObject);

struct RateUsDialog {
    engine::ObjectRef root;  // the dialog, hidden
    engine::ObjectRef box;   // its panel: the stars and buttons send to it
    std::vector<engine::UiImage*> stars;
    std::shared_ptr<const engine::Texture> starOn, starOff;
};
RateUsDialog buildRateUsDialog(engine::SceneObject& menuObject);

struct PromotionTile {
    engine::ObjectRef tile;  // a button that sends to itself
    engine::UiImage* icon = nullptr;
};
PromotionTile buildPromotionTile(engine::SceneObject& parent);
// The icon of a promoted game: a card in the entry's colour with its initial's bars.
std::shared_ptr<const engine::Texture> promotionIcon(std::string_view link, int index);

// A lap timer on the bars the rider sees in first person, in the axes of `firstPersonBody`
// (the eye's): a small housing with a world canvas on its face, the clock over the lap.
struct LapTimer {
    engine::ObjectRef root;
    engine::UiText* taem = nullptr;
    engine::UiText* lap = nullptr;
};
LapTimer buildLapTimer(engine::SceneObject& firstPersonBody);

}  // namespace rovanta

// The rate-us dialog, on its panel: stars lit up to the one tapped; rating the fourth star or
// better opens the game's store page (the dialog stays), a lower rating just closes it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class UiImage;
struct Texture;
}  // namespace engine

namespace rovanta {

class Rateus : public engine::Behaviour<Rateus> {
public:
    static void describe(engine::Handlers<Rateus>& h);

    std::shared_ptr<const engine::Texture> starOn, starOff;
    std::vector<engine::UiImage*> stars;
    bool gostore = false;

    void DefaultView();
    void OnClickStar(int star);
    void OnClickRateUs();
    void OnLater();
    void BtnSoundWait();
    void onEnable() override { DefaultView(); }
};

}  // namespace rovanta

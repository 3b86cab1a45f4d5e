// The cross-promotion tile: every 3 s while shown it moves on to the next of the maker's other
// games, and its button opens that game's store page with this game as the referrer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class UiImage;
struct Texture;
}  // namespace engine

namespace rovanta {

struct PromotionGameInfo {
    std::string link;  // the game's package identifier on the app store
    std::shared_ptr<const engine::Texture> gameIcon;
};

class UtmLink : public engine::Behaviour<UtmLink> {
public:
    static void describe(engine::Handlers<UtmLink>& h);

    std::vector<PromotionGameInfo> Info;
    engine::UiImage* AdIcon = nullptr;
    std::string currlink;
    int counter = 0;

    void GetLink();
    engine::Sequence ChangeImages();
    void onEnable() override;
};

}  // namespace rovanta

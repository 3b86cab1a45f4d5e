// The player's name and flag in the main menu's header, refreshed each time the header shows
// (after a country change the profile has the flag looked up anew before the main panel
// comes back).
#pragma once

#include "engine/core/component.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace rovanta {

class menuKaKamal : public engine::Component {
public:
    engine::UiText* mmName = nullptr;
    engine::UiImage* mmMulk = nullptr;
    engine::ObjectRef mmMale, mmFemale, meraCode;  // not used by its operations

    void onEnable() override;
};

}  // namespace rovanta

// The player's name and flag in the main menu's header (and on the profile card, where it also
// marks the gender). Refreshed when shown, and on "cftn" after the country changes: then it
// first asks the race set-up to look the flag up anew.
#pragma once

#include "engine/core/component.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace rovanta {

class menuKaKamal : public engine::Behaviour<menuKaKamal> {
public:
    static void describe(engine::Handlers<menuKaKamal>& h);

    engine::UiText* mmName = nullptr;
    engine::UiImage* mmMulk = nullptr;
    engine::ObjectRef mmMale, mmFemale;  // gender marks, when the card has them
    engine::ObjectRef meraCode;          // the race set-up object

    void onEnable() override { refresh(); }
    void cftn();

private:
    void refresh();
};

}  // namespace rovanta

// The player's name, flag and gender picture where they are shown outside the profile. Shown:
// all three refreshed; on "cftn" (the country changed) only the flag.
#pragma once

#include "engine/core/component.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace rovanta {

class naamJaadu : public engine::Behaviour<naamJaadu> {
public:
    static void describe(engine::Handlers<naamJaadu>& h);

    engine::UiText* naam = nullptr;
    engine::ObjectRef male, female;
    engine::ObjectRef item;  // the race set-up object
    engine::UiImage* mulk = nullptr;

    void onEnable() override;
    void cftn();
};

}  // namespace rovanta

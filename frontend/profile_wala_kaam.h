// The profile's identity line: the player's flag, name and gender word, refreshed when shown and
// on "cftn" after a country change (the race set-up first looks the flag up anew).
#pragma once

#include "engine/core/component.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace rovanta {

class profileWalaKaam : public engine::Behaviour<profileWalaKaam> {
public:
    static void describe(engine::Handlers<profileWalaKaam>& h);

    engine::ObjectRef item;  // the race set-up object
    engine::UiText* naam = nullptr;
    engine::UiText* sex = nullptr;
    engine::UiImage* mulk = nullptr;

    void onEnable() override { cftn(); }
    void cftn();
};

}  // namespace rovanta

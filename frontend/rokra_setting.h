// The cash display: the balance in eight digits, read again every second while shown.
#pragma once

#include "engine/core/component.h"

namespace engine {
class UiText;
}

namespace rovanta {

class rokraSetting : public engine::Behaviour<rokraSetting> {
public:
    static void describe(engine::Handlers<rokraSetting>& h);

    engine::UiText* rokra = nullptr;
    int pop = 0;  // the cash at the last refresh

    void refresh();
    void onEnable() override;
    void onDisable() override;
};

}  // namespace rovanta

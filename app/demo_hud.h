// The demo's HUD: a title, live frame figures, and a button bound by name to "toggleSlowMotion"
// on the HUD's own object, which switches the time scale between 1 and 0.25.
#pragma once

#include "content/messages.h"
#include "engine/core/component.h"

namespace engine {
class Engine;
class UiText;
}  // namespace engine

namespace app {

class DemoHud : public engine::Behaviour<DemoHud> {
public:
    engine::UiText* figures = nullptr;
    engine::UiText* buttonLabel = nullptr;
    int clicks = 0;

    static void describe(engine::Handlers<DemoHud>& h) {
        h.on(rovanta::msg::toggleSlowMotion, &DemoHud::toggleSlowMotion);
    }
    void toggleSlowMotion();
    void onFrame() override;

private:
    float smoothedFrame_ = 1.0f / 60.0f;
};

// Builds the HUD canvas; returns its component (on the canvas object).
DemoHud& buildDemoHud(engine::Engine& engine);

}  // namespace app

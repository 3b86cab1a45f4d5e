// Where the player hears from: sounds of 3D blend are heard from the enabled listener's object
// (the game camera carries one). The last one enabled is the one heard from; disabling it
// leaves the world's origin until another is enabled.
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine

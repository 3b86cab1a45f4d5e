// GDPRScript: the consent step on its first frame. It asks the consent network for the player's
// consent information (the under-age tag off; the debug geography in the European Economic
// Area for the one test device), loads the form when there is one, shows it when consent is
// required, and loads a fresh form for later once it is closed. An error is logged and ends
// the step. Every answer is handed to the main thread first.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"

namespace rovanta {

class GDPRScript : public engine::Behaviour<GDPRScript> {
public:
    std::string testDeviceHashedId;  // a setting

    void onStart() override;

private:
    void infoUpdated(std::optional<std::string> error);
    void formLoaded(std::optional<std::string> error);
    void formClosed(std::optional<std::string> error);
    void laterFormLoaded(std::optional<std::string> error);
};

}  // namespace rovanta

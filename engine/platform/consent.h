// The consent step before personalised ads: the network says whether the player must be asked,
// and shows its own form to ask.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class ConsentStatus { unknown, notRequired, required, obtained };

struct ConsentRequest {
    bool underAge = false;    // tag the player as under the age of consent
    std::string testDevice;   // a device hash that gets the debug geography below; may be empty
    bool debugInEea = false;  // treat the test device as in the European Economic Area
};

// The error's message, or none when the step succeeded.
using ConsentDone = std::function<void(std::optional<std::string> error)>;

// Every `done` may run on the network's own thread: hand it to the main thread
// (Engine::mainThreadCalls) before touching game state.
class Consent {
public:
    virtual ~Consent() = default;
    // Asks the network for the player's consent information.
    virtual void requestInfo(const ConsentRequest& request, ConsentDone done) = 0;
    // After requestInfo: whether the network has a form for this player.
    virtual bool formAvailable() const = 0;
    virtual ConsentStatus status() const = 0;
    virtual void loadForm(ConsentDone done) = 0;
    // Shows the loaded form; `done` when the player closes it, the status then updated.
    virtual void showForm(ConsentDone done) = 0;
};

}  // namespace engine

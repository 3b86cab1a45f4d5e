// The house network's cards: what each of its ad formats looks like on screen, and the card
// component that counts down an interstitial's close button and a rewarded video.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/platform/ad_network.h"

namespace engine {
class SceneObject;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace rovanta {

class HouseAds;

// One of the game's own features a house ad tells of.
struct HousePromo {
    const char* title;
    const char* line;
    const char* slogan;  // the line, short enough for a banner
};
// Any index: the promotions come round again.
const HousePromo& housePromo(int index);

// The card of an ad on the house canvas: its root, shown.
engine::SceneObject& buildHouseAdCard(HouseAds& network, engine::SceneObject& canvas, engine::AdId ad,
                                      const engine::AdRequest& request, int promo);
// The inspector: the network's ads, one a line, and a close button.
engine::SceneObject& buildHouseInspector(HouseAds& network, engine::SceneObject& canvas, const std::string& title,
                                         const std::string& listing);

// Counts a full-screen card's time on screen in real time (the game may be paused behind it):
// an interstitial's close button comes after the network's wait; a rewarded video pays when its
// countdown ends and only then can be closed; an app-open card's comes at once. Once its close
// button shows, Enter or the gamepad's south button (the UI's submit) presses it too: the focus
// reaches no card hung in VR mode's headset, and on the flat screen the first press would only
// give the button the focus.
//
// The game stands still behind the card, as a phone's game does behind a real network's
// full-screen ad: the time scale is held at 0 while it shows, and the scale the game set
// meanwhile (a resume asks for its ad before it sets the race going again) is put back when it
// goes.
class HouseAdCard : public engine::Component {
public:
    HouseAds* network = nullptr;
    engine::AdId ad = 0;
    bool video = false;     // a rewarded video; otherwise an interstitial or an app-open card
    float waitSeconds = 0;  // until the close button (interstitial) or the reward (video)
    engine::UiText* countdown = nullptr;
    engine::SceneObject* close = nullptr;  // hidden until it may be pressed
    engine::UiImage* progress = nullptr;   // video: the bar filling up
    engine::SceneObject* wheel = nullptr;  // video: turns while it plays

    void onEnable() override;
    void onFrame() override;
    void onDisable() override;

private:
    void closeOnSubmit();
    void holdTheGame();

    float gameScale_ = 1;  // the time scale to put back
    float elapsed_ = 0;
    bool done_ = false;
};

}  // namespace rovanta

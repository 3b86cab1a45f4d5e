// The pause and the on-screen buttons, on the race set-up object beside startingCamSet. It
// pauses and resumes a race (the time scale, the master volume, the pause screen, the ads),
// leaves a paused race for the menu through an interstitial, and relays the driving buttons to
// the player's bike of the current race. The race set-up tells it which bike that is ("ppp",
// "ddd", "ttt") as it builds a race against computer riders.
//
// Besides the design's operations it pauses a race against computer riders when the window
// loses the focus (pauseOnFocusLoss, from the config), never a link race: the other riders
// would go on without us.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/sequence.h"
#include "game/ads_type.h"

namespace engine {
class AudioSource;
}

namespace rovanta {

class onScreenControls : public engine::Behaviour<onScreenControls> {
public:
    static void describe(engine::Handlers<onScreenControls>& h);

    // --- scene values ------------------------------------------------------------------------
    std::array<engine::ObjectRef, 3> tamamSkootars;  // the player's bike of track 0, 1, 2
    engine::ObjectRef loading;                       // the cover of the way back to the menu
    engine::ObjectRef adsManager;                    // the object "AdsManager", looked up until found
    engine::ObjectRef pauseScreen;
    engine::AudioSource* btnSfx = nullptr;  // the button click
    bool pauseOnFocusLoss = true;

    // --- state -------------------------------------------------------------------------------
    engine::ObjectRef meraSkootar;  // the player's bike of the current race: the relays' target
    bool isgp = false;              // paused

    void kuchHua();  // the back key: resume when paused, else pause a race against computer riders
    void pause();
    void resume();
    void menu();
    void restart() {}  // the pause screen's restart goes to the race set-up's restartGame
    void ppp();
    void ddd();
    void ttt();
    void ShowAds(int kind);
    engine::Sequence WaitToShowAd(std::string kind);

    // The relays: each sends its one message to meraSkootar.
    void rrrr();
    void rroo();
    void rree();
    void bbbb();
    void bboo();
    void ssss();
    void ssoo();
    void ccam();
    void mko();

    void onStart() override;
    void onFrame() override;

private:
    bool raceAgainstRiders() const;
    void leavePause();  // the race set-up restarts the race: it runs again once rebuilt
    void relay(std::string_view message);
    void ask(AdsType kind) { ShowAds(static_cast<int>(kind)); }
    bool simpleMode() const;

    std::uint64_t focusLossesSeen_ = 0;
    // The back key resumes on its press (the pause screen's back button) and the bike sends
    // "kuchHua" on its release: that release ends the same keystroke and must not pause again.
    bool backKeyResumed_ = false;
};

}  // namespace rovanta

// The race set-up on the camera rig (whose child 1 is the game camera): it decides which part of
// the one scene is live. The menu state shows the menu and the garage and switches every race
// object off; a race against computer riders shows the chosen track with its player's bike and
// a clone of its group of seven riders, named and flagged anew; a link race shows the track for
// the controller app's riders. Restarts and the way back to the menu pass through an ad pause.
// It also moves the rig between first person (on the rider anchor) and third person (the chase
// camera).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/messages.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/sequence.h"
#include "game/omni.h"

namespace engine {
class UiText;
}

namespace rovanta {

class startingCamSet : public engine::Behaviour<startingCamSet> {
public:
    static void describe(engine::Handlers<startingCamSet>& h);

    // --- scene values ------------------------------------------------------------------------
    engine::ObjectRef track1, track2, track3;                          // roots of tracks 0, 1, 2
    engine::ObjectRef ppp1, ppp2, ppp3;                                // rider anchors of the player's bikes
    engine::ObjectRef apnaSkootar1, apnaSkootar2, apnaSkootar3;        // the player's bike of each track
    std::shared_ptr<const engine::Prefab> fullAiMahol1, fullAiMahol2;  // rider groups of tracks 0, 1
    engine::ObjectRef wps1, wps2;                                      // their routes
    std::vector<engine::ObjectRef> thakkarAwam;                        // track 2's actors
    engine::ObjectRef gpUIvr, gpUIs;                                   // race HUD of VR and simple mode
    engine::ObjectRef mmUI;                                            // the menu object
    engine::ObjectRef pappuGarage;
    engine::ObjectRef goPanel;
    engine::ObjectRef vrCam, saadaCam;
    engine::UiText* rokra = nullptr;   // cash in the menu
    std::vector<FlagPicture> jhanday;  // flags by country index
    engine::ObjectRef loading;         // cover of the ad pauses

    // --- state -------------------------------------------------------------------------------
    engine::ObjectRef ppp;           // the current rider anchor (first-person seat)
    engine::ObjectRef meraSkootar;   // the player's bike of the current race
    engine::ObjectRef PfullAiMahol;  // the current race's clone of the rider group
    int xcxc = 0;
    bool linkRace = false;  // the race is the controller app's, never paused
    // First names by country index (the rows of the flag table), 20 per row.
    std::vector<std::vector<std::string>> naamHiNaam;

    // Where the rig sits on the rider anchor.
    static constexpr engine::Vector3 kSeat{0, 0.3f, -0.3f};

    void disableAi();        // the menu state
    void sMode();            // a race against computer riders, simple mode
    void vrMode();           // the same in VR mode
    void fullMultiplayer();  // a link race
    void mmUIon();
    void gpUIon();
    void restartGame();
    void gotoMenu();
    void b1();
    void b2();
    void pehchaanBatao();
    void bandayGhero();
    engine::Sequence AdWait(std::string kind);  // "menu" or "restart", in real time
    void bandayDaPutarBan();                    // first person
    void laawaris();                            // third person

    void onCreate() override;
    void onStart() override;

private:
    void fullAi();
    void seatRig();
    void followSound();  // the listener volume after "sond"
    engine::Sequence toMenuLater(msg::Message message);
};

}  // namespace rovanta

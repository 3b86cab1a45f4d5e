// The main menu and the garage, on the menu object beside `menu` (the two talk by named
// messages to their own object). It walks the panels and the back key, leads from the play
// button through the track, lap or level choice and the pre-race screen to a started race,
// brings the player back to the track or level panel after one, sells and applies the bike's
// colours and the locked track, shows the owned and chosen upgrades, and switches the sound.
// Its ad requests go to the "AdsManager" object's controller, found each frame while missing.
#pragma once

#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace engine {
class UiButton;
class UiText;
struct Material;
struct Texture;
}  // namespace engine

namespace rovanta {

class menuKaAzab : public engine::Behaviour<menuKaAzab> {
public:
    static void describe(engine::Handlers<menuKaAzab>& h);

    using Objects3 = std::array<engine::ObjectRef, 3>;
    using Objects6 = std::array<engine::ObjectRef, 6>;

    // --- scene values ------------------------------------------------------------------------
    engine::ObjectRef meraCode;  // the race set-up object
    engine::ObjectRef mainPanel, garagePanel, settingsPanel, profilePanel, quitPanel, trackPanel, lapPanel, lvlPanel;
    engine::ObjectRef bottomPanel, privacyPanel, rateusPanel, mulkPanel, naamPanel;
    engine::ObjectRef dummyPanel;                    // four children; resting: child 0 alone shown
    engine::ObjectRef ftSettings;                    // the pre-race screen
    std::array<engine::ObjectRef, 2> mTeer, m2Teer;  // mode ticks: simple, VR
    Objects3 cTeer, c2Teer;                          // control ticks: gamepad, VR's own, touch and tilt
    std::array<engine::UiButton*, 3> controls{}, c0ntrols{};
    Objects3 eTeer, eeTeer, eeeTeer;                       // engine: chosen, owned, buy markers by level
    Objects3 hTeer, hhTeer, hhhTeer;                       // handling
    Objects3 nTeer, nnTeer, nnnTeer;                       // nitro
    Objects6 sTeer, ssTeer, sssTeer;                       // colours: chosen, owned, buy (1 to 5 driven)
    engine::ObjectRef aysPanel, incPanel, incPanelSimple;  // colour confirmation, its cash notice
    engine::ObjectRef incTrack, aysss, taala;              // the locked track: cash notice, confirmation, lock
    engine::ObjectRef loding, sukhiLoading, vrLoding;
    engine::ObjectRef toaster;
    engine::ObjectRef adsManager;  // the ads controller's object
    std::shared_ptr<engine::Material> fpMat, tpMat;
    std::array<std::shared_ptr<const engine::Texture>, 6> fpBike{};
    std::array<engine::Color, 6> tpBike{};
    engine::ObjectRef buyAlert, cashAlert, stickeralert;
    engine::UiText* objText = nullptr;
    engine::UiText* objNum = nullptr;
    engine::ObjectRef soff, son, btnSfx;
    engine::UiButton* shareWala = nullptr;
    std::array<std::string, 10> lvlText;

    // --- state -------------------------------------------------------------------------------
    bool btc = false;  // a gamepad was connected at the last check
    int kapraModel = 0;

    // --- operations --------------------------------------------------------------------------
    void playBtn();
    void trackSelect(int track);
    void lapSelect(int laps);
    void lvlSelect(int level);
    void aakhriPlay();
    void modeSelection(int mode);
    void controlSelection(int choice);
    void meharbaniGameShuruKaro();
    void taalaKholo();
    void plzTaalaKholo();
    void kapreBadlo(int colour);
    void haan();
    void kapreInit(int colour);
    void sond(bool on);
    void saadaShare();
    void keemayWalaShare();
    void MoreGame();
    void BtnSoundWait();
    void OnShowBanner();
    void OnHideBanner();
    void OnClickShowBigBanner();
    void OnHideBigBanner();
    void OnGarage();
    void OnInnappPurchase(int amount);
    void bahali1();
    void bahali2();
    void OffLoading();
    void cBT();
    void ShowAds(int kind);
    void ShowRewardedAd();  // the garage's video button, handed on to the ads controller
    void CheckStore() {}
    void OnSetting() {}
    void engineSetting();
    void handlingSetting();
    void nosSetting();

    engine::Sequence PlayingWait();
    engine::Sequence trackSelectWait(int track);
    engine::Sequence raceLod();
    engine::Sequence bwgLod();
    engine::Sequence vrMode();
    engine::Sequence simpleMode();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;

private:
    void back();
    void hideSixPanels(bool butMain);
    void restingIndicator();
    void applyColour(int colour);
    void markUpgrades(int row, const Objects3& chosen, const Objects3& owned, const Objects3& buy);
    void setSound(bool on);
    void share();
};

}  // namespace rovanta

// The menu object's screens, on one canvas under the menu object: the main panel with its header
// and bottom bar, the garage, settings, profile and name entry, the country list on three tabs,
// the track, lap and level choices, the pre-race screen, the instruction screens, the loading
// cover, the quit confirmation, the purchase confirmations and cash notices, and the toast. And
// the show bike that stands on the garage's turntable. Data and construction only: the
// buttons' bindings name the operations of the menu object's components (the main menu and
// garage, the profile and shop), which the scene puts on it.
//
// The layout keeps to 1100 x 720 canvas units round the middle (anchored to the edges where it
// belongs there), which a 4:3 window still shows whole.
#pragma once

#include <array>
#include <memory>

#include "content/small_screens.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {
class SceneObject;
class UiButton;
class UiImage;
class UiInputField;
class UiText;
struct Material;
struct Texture;
}  // namespace engine

namespace rovanta {

inline constexpr int kBikeColours = 6;

struct UpgradeMarkers {
    std::array<engine::ObjectRef, 3> chosen, owned, buy;  // by level 0..2
};

struct MenuScreens {
    engine::ObjectRef root;  // the menu object: its canvas
    engine::ObjectRef mainPanel, bottomPanel, garagePanel, settingsPanel, profilePanel, quitPanel, trackPanel, lapPanel,
        lvlPanel, privacyPanel, rateusPanel, mulkPanel, naamPanel, dummyPanel, ftSettings;
    std::array<engine::ObjectRef, 2> mTeer, m2Teer;
    std::array<engine::ObjectRef, 3> cTeer, c2Teer;
    std::array<engine::UiButton*, 3> controls{}, c0ntrols{};
    UpgradeMarkers engine, handling, nitro;
    std::array<engine::ObjectRef, kBikeColours> sTeer, ssTeer, sssTeer;
    engine::ObjectRef colourConfirm, colourNoCash, upgradeConfirm, upgradeNoCash, incPanelSimple;
    engine::ObjectRef incTrack, aysss, taala, lockedTrack;  // lockedTrack: the card the lock sits on
    engine::ObjectRef loding, sukhiLoading, vrLoding, toaster, btnSfx;
    engine::ObjectRef soff, son;
    engine::UiText* objText = nullptr;
    engine::UiText* objNum = nullptr;
    engine::UiButton* shareWala = nullptr;
    std::array<engine::UiButton*, 10> levels{};
    std::array<engine::ObjectRef, 3> countryPages, countryTabs;
    // The country list's groups: Asia, Europe, Oceania, Africa, North and South America.
    std::array<engine::ObjectRef, 6> continents;
    engine::UiInputField* nameField = nullptr;
    // The header's and the profile card's name and flag, and the card's gender word.
    engine::UiText* headerName = nullptr;
    engine::UiImage* headerFlag = nullptr;
    engine::UiText* cardName = nullptr;
    engine::UiImage* cardFlag = nullptr;
    engine::UiText* cardSex = nullptr;
    engine::UiText* cash = nullptr;
    // The small screens: the daily reward's, the rate-us dialog, the promotion tile on the main
    // panel; and the garage's rewarded video.
    engine::ObjectRef rewardScreen;
    RateUsDialog rateUs;
    PromotionTile promotion;
    engine::UiButton* videoButton = nullptr;
    // The garage's plate with the rider's name and flag.
    engine::UiText* riderName = nullptr;
    engine::UiImage* riderFlag = nullptr;
};

// Everything under `menuObject` (which gets the canvas); the buttons send to `menuObject`.
MenuScreens buildMenuScreens(engine::SceneObject& menuObject);

// The bike colours: the show bike's tint in third person, and the first-person texture.
std::array<engine::Color, kBikeColours> bikeColourTints();
std::array<std::shared_ptr<const engine::Texture>, kBikeColours> bikeColourTextures();

struct ShowBike {
    engine::ObjectRef root;
    std::shared_ptr<engine::Material> bodyMaterial;   // takes the colour's tint
    std::shared_ptr<engine::Material> steerMaterial;  // bars and dash: the colour's texture
};
// A bike to look at (meshes only, no physics) standing on `spot`.
ShowBike buildShowBike(engine::SceneObject& spot);

// The rider standing on `floor` behind the turntable, in the race's rider look: his limbs (as the
// rider animator takes them; his arms hang along their own down axis), the helmet's two looks
// (the female one with a ponytail, hidden), and on the show bike the tank he looks at.
struct GarageRider {
    engine::ObjectRef root, torso, head, armLeft, armRight, legLeft, legRight;
    engine::ObjectRef male, female;
    engine::ObjectRef tank;
};
GarageRider buildGarageRider(engine::SceneObject& floor, const ShowBike& bike);

}  // namespace rovanta

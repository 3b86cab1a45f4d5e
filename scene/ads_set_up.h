// The ads of the one scene: the object "AdsManager" with AdsController, VideoAdsManager and
// GDPRScript, their settings from the config, and the pop-up shown while an interstitial is
// about to appear. Where the platform brings no ad networks and the config's "ads.house" is on,
// the game's house network stands in for both networks and its consent step for the consent
// network, and hears of the window going to the background and coming back.
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace rovanta {

engine::SceneObject& setUpAds(engine::Engine& engine);

// VR mode's ads, on the headset's rig `vrCam` (after setUpAds): while it is on, the house
// network's ads hang in the headset, drawn in both eyes where the gaze presses their buttons,
// nearer than the race's screens and the pause screen; and no app-open ad comes up, since VR
// mode shows no ad while riding or paused. The banner a VR restart asks for shows there.
void adsInTheHeadset(engine::Engine& engine, engine::SceneObject& vrCam);

// Hides the top banner, as the menu's VR instruction screen does on its way to a VR race, once
// the ads' start-up has asked for one; false while it has not.
bool hideStartUpBanner();

}  // namespace rovanta

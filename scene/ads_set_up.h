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

}  // namespace rovanta

// Small components of the race scene and its screens.
#pragma once

#include <array>

#include "content/messages.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
class AudioSource;
class MeshRenderer;
class UiImage;
class UiText;
}  // namespace engine

namespace rovanta {

// A notice that goes by itself: 3 s after it is enabled ("bassKaro") its object hides.
class toaster : public engine::Behaviour<toaster> {
public:
    static void describe(engine::Handlers<toaster>& h) { h.on(msg::bassKaro, &toaster::bassKaro); }
    void bassKaro();
    void onEnable() override { callLater(msg::bassKaro, 3); }
};

// Copies the text of `cTxt` into `pTxt` each frame.
class naqalMaaro : public engine::Component {
public:
    engine::UiText* cTxt = nullptr;
    engine::UiText* pTxt = nullptr;
    void onFrame() override;
};

// Shows its two number sprites while enabled (alpha 1) and hides them when disabled (alpha 0),
// keeping their colour.
class muftKaSyapaa : public engine::Component {
public:
    engine::UiImage* aikNumber = nullptr;
    engine::UiImage* doNumber = nullptr;
    void onEnable() override { setAlpha(1); }
    void onDisable() override { setAlpha(0); }

private:
    void setAlpha(float a);
};

// Shows the locked track's lock badge until the track is bought (stored "lvl222" not 0).
class rolayNaiMukde : public engine::Component {
public:
    engine::ObjectRef taala;
    void onEnable() override;
};

// The start-up screen's: on its first frame it keeps the screen from sleeping, then ("lodo")
// would load the game's scene. The game has one scene, loaded already: "lodo" only says so in
// the log.
class aagayBarho : public engine::Behaviour<aagayBarho> {
public:
    static void describe(engine::Handlers<aagayBarho>& h) { h.on(msg::lodo, &aagayBarho::lodo); }
    void lodo();
    void onStart() override;
};

// 3 s after its first frame ("getTareekh"): stores the local date and time in "tareekh" if it
// is empty, and logs the current and the stored one.
class timeMecho : public engine::Behaviour<timeMecho> {
public:
    static void describe(engine::Handlers<timeMecho>& h) { h.on(msg::getTareekh, &timeMecho::getTareekh); }
    void getTareekh();
    void onStart() override { callLater(msg::getTareekh, 3); }
};

// A notice that shakes as it shows: `obj`'s rotation about the forward axis by up to 15 degrees,
// settling in 3 s, when its own object hides itself ("gaib").
class theepayKharkao : public engine::Behaviour<theepayKharkao> {
public:
    static void describe(engine::Handlers<theepayKharkao>& h) { h.on(msg::gaib, &theepayKharkao::gaib); }
    engine::ObjectRef obj;
    void gaib();
    void onEnable() override;
};

// The race time and lap copied each frame onto the second display; the speed and place are not.
class copyPaste : public engine::Component {
public:
    engine::UiText* cTaem = nullptr;
    engine::UiText* cLap = nullptr;
    engine::UiText* pTaem = nullptr;
    engine::UiText* pLap = nullptr;
    engine::UiText* cSpeed = nullptr;
    engine::UiText* cPos = nullptr;
    engine::UiText* pSpeed = nullptr;
    engine::UiText* pPos = nullptr;
    void onFrame() override;
};

// A holder that keeps only its pitch and roll: its local yaw is put back to 0 each frame.
class noGYRO : public engine::Component {
public:
    bool gyroHai = false;
    void onFrame() override;
};

// Names the children of its object "1", "2", ... in order, once, as the scene is built.
class nameChangingTest : public engine::Component {
public:
    void onCreate() override;
};

// A camera that keeps looking at `obj`.
class vidMaking : public engine::Component {
public:
    engine::ObjectRef obj;
    void onFrame() override;
};

// The background music at full volume while its object shows, at half while it is hidden.
class bgMusicManager : public engine::Component {
public:
    engine::AudioSource* ass = nullptr;
    engine::MeshRenderer* nuqta = nullptr;
    void onEnable() override { setVolume(1); }
    void onDisable() override { setVolume(0.5f); }

private:
    void setVolume(float v);
};

// Components a scene may carry that do nothing.
class GUIuserScript : public engine::Component {};
class uGUITools : public engine::Component {};

}  // namespace rovanta

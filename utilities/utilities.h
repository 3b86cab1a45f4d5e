// Small components of the race scene and its screens.
#pragma once

#include <array>

#include "content/messages.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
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

}  // namespace rovanta

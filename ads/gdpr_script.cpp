/*
 * Runs the consent exchange as a chain of asynchronous calls: requestInfo, loadForm, showForm,
 * then one more loadForm. handed() wraps the method that takes the answer, so the order is set by
 * those arguments and the object keeps no state between steps. An error or a missing consent
 * service stops the chain where it is.
 */
#include "ads/gdpr_script.h"

#include "ads/main_thread.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"

namespace rovanta {

namespace {

engine::Consent* consentOf(engine::Engine& e) {
    auto* platform = e.system<engine::Platform>();
    return platform ? platform->consent() : nullptr;
}

// The step's answer, handed to `next` on the main thread.
engine::ConsentDone handed(engine::Component& c, void (GDPRScript::*next)(std::optional<std::string>)) {
    // The callback keeps the engine and an ObjectRef instead of the component's address, and
    // onMainThread supplies the GDPRScript to call. The error is captured by value, as the inner
    // lambda may run after the outer one has returned.
    engine::Engine& e = c.engine();
    const engine::ObjectRef self = &c.object();
    return [&e, self, next](std::optional<std::string> error) {
        onMainThread<GDPRScript>(e, self, [next, error](GDPRScript& s) { (s.*next)(error); });
    };
}

}  // namespace

void GDPRScript::onStart() {
    engine::Consent* consent = consentOf(engine());
    if (!consent) return;
    consent->requestInfo({.underAge = false, .testDevice = testDeviceHashedId, .debugInEea = true},
                         handed(*this, &GDPRScript::infoUpdated));
}

void GDPRScript::infoUpdated(std::optional<std::string> error) {
    engine::Consent* consent = consentOf(engine());
    if (error) {
        engine::log("consent: the information did not update: {}", *error);
        return;
    }
    if (consent && consent->formAvailable()) consent->loadForm(handed(*this, &GDPRScript::formLoaded));
}

void GDPRScript::formLoaded(std::optional<std::string> error) {
    engine::Consent* consent = consentOf(engine());
    if (error) {
        engine::log("consent: the form did not load: {}", *error);
        return;
    }
    // With another status the loaded form stays unshown and the chain ends here, without
    // formClosed.
    if (consent && consent->status() == engine::ConsentStatus::required) {
        consent->showForm(handed(*this, &GDPRScript::formClosed));
    }
}

// A fresh form for later (the player may change their mind), loaded but not shown.
void GDPRScript::formClosed(std::optional<std::string> error) {
    engine::Consent* consent = consentOf(engine());
    if (error) {
        engine::log("consent: the form failed: {}", *error);
        return;
    }
    if (consent) consent->loadForm(handed(*this, &GDPRScript::laterFormLoaded));
}

void GDPRScript::laterFormLoaded(std::optional<std::string> error) {
    if (error) engine::log("consent: the form did not load: {}", *error);
}

}  // namespace rovanta

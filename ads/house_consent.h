// The house network's consent step. It keeps nothing about the player, so by default no form
// is needed; "ads.house.consentRequired" asks for one anyway (to see the step work), a card
// over the game that closes with the player's agreement.
#pragma once

#include "engine/core/object_ref.h"
#include "engine/platform/consent.h"

namespace rovanta {

class HouseAds;

class HouseConsent : public engine::Consent {
public:
    // Draws its form on `ads`'s canvas.
    HouseConsent(HouseAds& ads, bool formRequired) : ads_(ads), formRequired_(formRequired) {}

    void requestInfo(const engine::ConsentRequest& request, engine::ConsentDone done) override;
    bool formAvailable() const override { return formRequired_; }
    engine::ConsentStatus status() const override { return status_; }
    void loadForm(engine::ConsentDone done) override;
    void showForm(engine::ConsentDone done) override;

private:
    HouseAds& ads_;
    const bool formRequired_;
    engine::ConsentStatus status_ = engine::ConsentStatus::unknown;
    engine::ObjectRef form_;
};

}  // namespace rovanta

// The daily reward: 3 s after the menu first shows, the first launch of a new calendar day
// pays 100 cash and shows the reward screen. Keyed on "tareekh" with the daily share, so the
// one that comes first on a day uses up the other.
#pragma once

#include "content/messages.h"
#include "engine/core/component.h"

namespace rovanta {

class tareekhPeTareekh : public engine::Behaviour<tareekhPeTareekh> {
public:
    static void describe(engine::Handlers<tareekhPeTareekh>& h) {
        h.on(msg::getTareekh, &tareekhPeTareekh::getTareekh).on(msg::yehLoReward, &tareekhPeTareekh::yehLoReward);
    }

    engine::ObjectRef rewardScreen;

    void getTareekh();
    void yehLoReward();
    void onStart() override { callLater(msg::getTareekh, 3); }
};

}  // namespace rovanta

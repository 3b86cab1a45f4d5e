// The lap line: every entry of a rider's "kokoco" trigger is a crossing, whichever the
// direction. It counts the rider's laps in the race blackboard, ends a computer rider's race at
// the lap setting ("gameEnd"), tells the player's bike of each new lap from the second crossing
// on, and shows the player's lap count. The banner `asli` hides for 2 s after each crossing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
class UiText;
}

namespace rovanta {

class laggarBaggar : public engine::Behaviour<laggarBaggar> {
public:
    static void describe(engine::Handlers<laggarBaggar>& h);

    engine::ObjectRef asli;             // hidden for 2 s after each crossing
    engine::UiText* lapText = nullptr;  // the player's lap display

    void bandKaro();  // shows asli again

    void onTriggerEnter(engine::Collider& other) override;

private:
    int lapSetting() const;
};

}  // namespace rovanta

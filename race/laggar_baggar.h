// The lap line. Each physics step it follows every rider's "kokoco" trigger through the line's
// own frame and counts a lap when the trigger's step passes the line forwards, from its backside
// to its front, and the rider has come through the lap's checkpoints in order (lap_rules.h): a
// ride back over the line, or forwards again after it, counts nothing, and no crossing is lost to
// a fast step or a frame rate. It counts the rider's laps in the race blackboard, ends a computer
// rider's race at the lap setting ("gameEnd"), tells the player's bike of each new lap from the
// second crossing on, and shows the player's lap count. The banner `asli` hides for 2 s after
// each crossing, either way.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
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

    void onPhysicsStep() override;

private:
    struct Rider {
        engine::ObjectRef root, kokoco;
        engine::Vector3 last;  // the trigger in the line's frame, last step
        bool seen = false;     // last is this rider's previous step
        int reached = -1;      // last checkpoint reached in order this lap
    };
    void findRiders();
    void follow(Rider& r);
    void countLap(engine::SceneObject& rider);
    int lapSetting() const;
    int checkpointCount() const;

    std::vector<Rider> riders_;
    int stepsToSearch_ = 0;  // physics steps until the riders are looked for again
};

}  // namespace rovanta

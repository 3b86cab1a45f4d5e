// The menu's stand-in until the front end comes: a button per track starts a race of three
// laps in simple mode, as the shop's start button will.
#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace rovanta {

class TrackMenu : public engine::Behaviour<TrackMenu> {
public:
    static void describe(engine::Handlers<TrackMenu>& h);

    engine::ObjectRef item;  // the race set-up object

    // Stores "trackk" = track and "langar" = 3, then, a frame later behind the loading view,
    // sends "sMode" to item.
    void chalo(int track);
    // Back from a race (to the level panel or the track panel): the one panel stays.
    void bahali1() {}
    void bahali2() {}

private:
    engine::Sequence startBehindLoadingView();
};

}  // namespace rovanta

// The rider's full body as one object to show and hide (the body the chase view shows and the
// first-person view hides). Its meshes sit on the limbs that the animator, the ragdoll and the
// first-person camera ride on, so they cannot hang under one object of their own: the body's
// object carries this component, which draws the limbs' meshes exactly while it is shown (and
// not before it has been shown: a body hidden as the bike is first enabled is never drawn).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace rovanta {

class FullBody : public engine::Component {
public:
    // The limbs, each drawn by its own mesh renderer: drawn from now on only while this is shown.
    void setLimbs(std::vector<engine::ObjectRef> limbs);

    void onEnable() override { draw(true); }
    void onDisable() override { draw(false); }

private:
    void draw(bool on);
    std::vector<engine::ObjectRef> limbs_;
};

}  // namespace rovanta

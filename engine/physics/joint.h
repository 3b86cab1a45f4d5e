// A joint holds its object's rigid body to another body at one point, like a shoulder or a
// hip: the bodies turn about that point within limits and do not collide with each other.
// Both bodies must be in the physics world; the joint takes hold at the next physics step and
// lets go when either body or the joint leaves the world.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    ObjectRef connectedBody;  // the object whose Rigidbody this one hangs on
    Vector3 anchor;           // the pivot, in this object's local frame
    Vector3 axis{0, 0, 1};    // the limb's own axis through the pivot, local; twist is about it
    float swingLimit = 45;    // degrees the axis may swing away from where it started
    float twistLimit = 20;    // degrees of twist about the axis either way

    // Whether Bullet holds the two bodies together now.
    bool holding() const;

    // The component's Bullet-side state, defined in the physics module's internal.h.
    struct Impl;

    void onEnable() override;
    void onDisable() override;

private:
    friend struct PhysicsAccess;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#include "route/ragdoll_cam.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace rovanta {

using engine::Vector3;

void RagdollCam::onAfterFrame() {
    const engine::SceneObject* t = target.get();
    const engine::SceneObject* root = object().parent();
    if (!t || !root) return;
    // Behind along the heading the rider had (the root stays where the ragdoll was left).
    Vector3 back = -root->forward();
    back.y = 0;
    back = back.sqrLength() > 1e-6f ? back.normalized() : Vector3::back();
    const Vector3 at = t->drawnPosition();  // the limb as drawn, between physics steps
    const Vector3 wanted = at + back * distance + Vector3::up() * height;
    const float dt = engine().time().deltaTime;
    object().setPosition(engine::lerp(object().position(), wanted, damping * dt));
    object().lookAt(at);
}

}  // namespace rovanta

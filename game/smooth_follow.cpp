#include "game/smooth_follow.h"

#include <algorithm>

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/omni.h"

namespace rovanta {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The body the target rides on (a bike's root): its own colliders never block the view.
const SceneObject* bodyOf(const SceneObject& target) {
    for (const SceneObject* o = &target; o; o = o->parent()) {
        if (o->getComponent<engine::Rigidbody>()) return o;
    }
    return &target;
}

// The nearest static surface along a ray; moving bodies are looked through.
bool staticHit(engine::PhysicsWorld& physics, Vector3 from, Vector3 dir, float length, const SceneObject* ignore,
               engine::RaycastHit& hit) {
    float travelled = 0;
    for (int tries = 0; tries < 4 && travelled < length; ++tries) {
        if (!physics.raycast(from, dir, length - travelled, hit, false, ignore)) return false;
        if (!hit.rigidbody) {
            hit.distance += travelled;
            return true;
        }
        const float step = hit.distance + 0.05f;
        from += dir * step;
        travelled += step;
    }
    return false;
}

}  // namespace

void SmoothFollow::describe(engine::Handlers<SmoothFollow>& h) {
    h.on(msg::setDis, &SmoothFollow::setDis)
        .on(msg::setHeit, &SmoothFollow::setHeit)
        .on(msg::setTargat, &SmoothFollow::setTargat)
        .on(msg::setNullTargat, &SmoothFollow::setNullTargat);
}

void SmoothFollow::setDis(float aaho) {
    distance = aaho;
    meraDis = aaho;
}

void SmoothFollow::setHeit(float aaho) { height = aaho; }
void SmoothFollow::setTargat(SceneObject* aaho) { target = aaho; }
void SmoothFollow::setNullTargat() { target = {}; }

void SmoothFollow::onAfterFrame() {
    SceneObject* t = target.get();
    if (!t) return;
    const float dt = engine().time().deltaTime;
    SceneObject& rig = object();

    // Where the target is drawn, between physics steps: the rig moves with it in every frame.
    const Vector3 at = t->drawnPosition();
    const float wantedHeading = t->drawnRotation().eulerAngles().y;
    const float wantedHeight = at.y + height;
    const float heading = engine::lerpAngle(rig.eulerAngles().y, wantedHeading + omni::yAngle, rotationDamping * dt);
    const float currentHeight = engine::lerp(rig.position().y, wantedHeight, heightDamping * dt);

    Vector3 place = at - (Quaternion::euler(0, heading, 0) * Vector3::forward()) * distance * omni::dis;
    place.y = currentHeight;
    place = keepClear(at, place, bodyOf(*t));
    rig.setPosition(place);
    rig.lookAt(at);
}

Vector3 SmoothFollow::keepClear(Vector3 from, Vector3 wanted, const SceneObject* ignore) {
    auto* physics = engine().system<engine::PhysicsWorld>();
    if (!physics) return wanted;
    engine::RaycastHit hit;

    // A wall, a barrier or the road itself between the target and the wanted place.
    Vector3 toWanted = wanted - from;
    const float length = toWanted.length();
    if (length > 1e-3f) {
        Vector3 dir = toWanted / length;
        if (staticHit(*physics, from, dir, length + wallMargin, ignore, hit)) {
            wanted = from + dir * std::max(hit.distance - wallMargin, 0.0f);
        }
    }

    // The ground beneath: looked for from above both the target and the place, so a place
    // already below the road still finds the road's top.
    const float top = std::max(wanted.y, from.y) + 0.5f;
    const Vector3 above{wanted.x, top, wanted.z};
    if (staticHit(*physics, above, Vector3::down(), top - wanted.y + groundClearance + 2, ignore, hit)) {
        wanted.y = std::max(wanted.y, hit.point.y + groundClearance);
    }
    return wanted;
}

}  // namespace rovanta

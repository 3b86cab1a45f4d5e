#include "game/smooth_follow.h"

#include <algorithm>
#include <cmath>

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
    place = keepAway(at, place, heading);
    rig.setPosition(place);
    rig.lookAt(at);
}

Vector3 SmoothFollow::keepClear(Vector3 from, Vector3 wanted, const SceneObject* ignore) {
    auto* physics = engine().system<engine::PhysicsWorld>();
    if (!physics) return wanted;
    engine::RaycastHit hit;

    // A wall, a barrier or the road itself between the target and the wanted place. A bike on
    // its side has its low point (what the rig looks at) in the road, where a ray meets the road
    // at once: then the wall is looked for from a little above it.
    for (const float lift : {0.0f, groundClearance}) {
        const Vector3 start = from + Vector3::up() * lift;
        const Vector3 toWanted = wanted - start;
        const float length = toWanted.length();
        if (length < 1e-3f) break;
        const Vector3 dir = toWanted / length;
        if (!staticHit(*physics, start, dir, length + wallMargin, ignore, hit)) break;
        if (hit.distance > 0.05f || lift > 0) {
            wanted = start + dir * std::max(hit.distance - wallMargin, 0.0f);
            break;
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

Vector3 SmoothFollow::keepAway(Vector3 target, Vector3 place, float heading) const {
    const Vector3 off = place - target;
    if (off.length() >= nearest) return place;
    // Lifted on its bearing from the target (behind it when it has none), `nearest` away, so it
    // still looks down past the rider.
    Vector3 across{off.x, 0, off.z};
    if (across.length() < 0.1f) across = Quaternion::euler(0, heading, 0) * Vector3::back() * 0.1f;
    if (across.length() > nearest * 0.9f) across = across.normalized() * nearest * 0.9f;
    const float up = std::sqrt(nearest * nearest - across.sqrLength());
    return target + across + Vector3{0, std::max(up, off.y), 0};
}

}  // namespace rovanta

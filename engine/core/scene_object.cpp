/*
 * Carries out an object's activation, place in the hierarchy, transform and messages. The local
 * pose is what is stored; world matrix and rotation are worked out through the parents on demand
 * and kept until moved() drops them here and below. Activation runs down the tree from
 * updateActiveInHierarchy through activate or deactivate, whose callbacks may change the same
 * object, so their loops go by index and check the flag again each time. Drawing uses a separate,
 * uncached pose path that holds back part of the latest physics step.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

void SceneObject::setTag(std::string tag) {
    // Has to come before the assignment: retag finds the old list through tag_, and it still reads
    // the new tag that the next line moves away.
    scene_->retag(*this, tag);
    tag_ = std::move(tag);
}

// Stores the slot and its current generation, not the pointer. A null object leaves scene_ null,
// which get() reads as empty.
ObjectRef::ObjectRef(const SceneObject* object) {
    if (!object) return;
    scene_ = &object->scene();
    index_ = object->index_;
    generation_ = scene_->generationOf(index_);
}

SceneObject* ObjectRef::get() const { return scene_ ? scene_->resolve(index_, generation_) : nullptr; }

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActiveInHierarchy();
}

void SceneObject::destroy() { scene_->markDestroy(*this); }

void SceneObject::updateActiveInHierarchy() {
    // An object switched on under an inactive parent gets false here and is told nothing; the
    // parent's activate() calls this again for each child.
    bool should = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (should == activeInHierarchy_) return;
    if (should) {
        activate();
    } else {
        deactivate();
    }
}

void SceneObject::activate() {
    activeInHierarchy_ = true;
    // Components waiting for their onStart may be ready now, and without the flag runStarts would
    // return at once.
    scene_->mayStart_ = true;
    // Components may add components or switch this object off again while being told.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        // The raw pointer stays good if a callback adds a component: the vector may reallocate,
        // but that moves only the owning pointers.
        Component* c = components_[i].get();
        if (!c->created_) {
            c->created_ = true;
            c->onCreate();
        }
        // Checked afresh because onCreate may have disabled the component or switched the object
        // off. enabledCalled_ pairs onEnable with onDisable, and is set before the call so that a
        // nested activation does not send onEnable twice.
        if (activeInHierarchy_ && c->enabled_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
    }
    for (std::size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) {
        children_[i]->updateActiveInHierarchy();
    }
}

void SceneObject::deactivate() {
    activeInHierarchy_ = false;
    Scheduler& scheduler = scene_->engine().scheduler();
    // Stops early if an onDisable switches the object back on: components not reached yet still
    // count as enabled and need no new onEnable.
    for (std::size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        scheduler.stopAll(*c);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size() && !activeInHierarchy_; ++i) {
        children_[i]->updateActiveInHierarchy();
    }
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
    // On an inactive object the component is only stored and registered. Its onCreate waits for
    // activate(), which is how instantiate lets a builder set all values first.
    if (!activeInHierarchy_) return;
    c->created_ = true;
    c->onCreate();
    // If onCreate switched the object off and on again, the nested activate() has already sent
    // onEnable, and enabledCalled_ stops a second one.
    if (activeInHierarchy_ && c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->onEnable();
    }
}

// --- hierarchy -------------------------------------------------------------------------------

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Such a link would close a loop, and walks along parent_ such as root() would never end.
    if (parent && (parent == this || parent->isChildOf(*this))) {
        log("setParent: {} cannot become a child of its own descendant {}", name_, parent->name_);
        return;
    }
    // Read before the links change, because all three depend on the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    moved();
    if (keepWorldPose) {
        setPositionAndRotation(worldPos, worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3. Where the parent's scale is about
        // zero, the world value is kept instead of dividing.
        auto div = [](float a, float b) { return std::fabs(b) > kEpsilon ? a / b : a; };
        setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Comes last so that callbacks set off by the new parent's active state see the final place
    // and pose.
    updateActiveInHierarchy();
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// Takes the first child with each name and never goes back to try a namesake: if only the second
// of two "a" children has a "b", "a/b" gives nullptr. Inactive children are found too, and an
// empty path gives nullptr.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto* c : at->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

int SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Taken out first, so the index counts places among the others: in {a, b, c}, moving a to 1
    // gives {b, a, c}. An index past either end is clamped.
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void SceneObject::detachChildren() {
    while (!children_.empty()) children_.front()->setParent(nullptr, true);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

// --- transform -------------------------------------------------------------------------------

void SceneObject::moved() {
    // Filling either cache fills the parent's as well, so an object with neither known has nothing
    // known below it and the walk can stop. Several moves without a read in between therefore
    // raise poseChanges_ once.
    if (!worldKnown_ && !worldRotationKnown_) return;
    worldKnown_ = worldRotationKnown_ = false;
    ++poseChanges_;
    for (auto* c : children_) c->moved();
}

Vector3 SceneObject::position() const {
    // Needs only the parent's matrix, so reading a position does not build this object's own.
    return parent_ ? parent_->localToWorld().transformPoint(localPosition_) : localPosition_;
}

Quaternion SceneObject::rotation() const {
    if (!worldRotationKnown_) {
        worldRotation_ = parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
        worldRotationKnown_ = true;
    }
    return worldRotation_;
}

Vector3 SceneObject::lossyScale() const {
    // Combines scales without regard to rotation, so the result is only approximate for a rotated
    // child under an unevenly scaled parent.
    return parent_ ? engine::scale(parent_->lossyScale(), localScale_) : localScale_;
}

void SceneObject::setPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->worldToLocal().transformPoint(world) : world;
    moved();
}

void SceneObject::setRotation(Quaternion world) {
    // Solves parent * local = world for the local rotation.
    localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized();
    moved();
}

void SceneObject::setPositionAndRotation(Vector3 p, Quaternion q) {
    // Each setter works from the parent's pose alone, so neither disturbs the other's result.
    setPosition(p);
    setRotation(q);
}

Matrix4 SceneObject::localToWorld() const {
    if (!worldKnown_) {
        Matrix4 local = Matrix4::trs(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldKnown_ = true;
    }
    return world_;
}

Vector3 SceneObject::inverseTransformPoint(Vector3 world) const { return worldToLocal().transformPoint(world); }

void SceneObject::lookAt(Vector3 target, Vector3 upDir) {
    Vector3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is left as it is.
    if (dir.sqrLength() < kEpsilon) return;
    setRotation(Quaternion::lookRotation(dir, upDir));
}

// --- drawn between physics steps -----------------------------------------------------------------

void SceneObject::recordPoseBeforeStep() {
    if (!stepPoses_) stepPoses_ = std::make_unique<StepPoses>();
    stepPoses_->fromPosition = localPosition_;
    stepPoses_->fromRotation = localRotation_;
}

void SceneObject::recordPoseAfterStep() {
    if (!stepPoses_) return;
    stepPoses_->toPosition = localPosition_;
    stepPoses_->toRotation = localRotation_;
    // The step number lets drawnLocal tell a record of the latest step from an older one, which it
    // ignores.
    stepPoses_->step = scene_->engine().time().physicsSteps;
}

SceneObject::DrawnAt SceneObject::drawnAt() const {
    const Engine& e = scene_->engine();
    return {e.stepShare(), e.time().physicsSteps};
}

// For a step that moved x from 0 to 4 and a share of 0.25, three quarters of the move is held back
// and x is drawn at 1. If game code then shifts the object to 10, it is drawn at 7.
void SceneObject::drawnLocal(DrawnAt at, Vector3& position, Quaternion& rotation) const {
    position = localPosition_;
    rotation = localRotation_;
    const StepPoses* s = stepPoses_.get();
    if (!s || s->step != at.step) return;
    // Where it is, less the part of the latest step's own move the clock has not reached yet.
    // What game code did to it since (a teleport, the route assist's turn in a frame tick) is
    // kept whole: only the step's own motion is spread over the frames.
    position -= (s->toPosition - s->fromPosition) * (1 - at.share);
    // Cancels the step's end rotation and puts the blended one in its place. With no turn since
    // the step, the first two factors cancel out and just the blend remains.
    rotation = (rotation * s->toRotation.inverse() * slerp(s->fromRotation, s->toRotation, at.share)).normalized();
}

// The same share and step are handed up the whole chain, so parents and children are drawn for one
// moment.
Matrix4 SceneObject::drawnLocalToWorld(DrawnAt at) const {
    Vector3 p;
    Quaternion q;
    drawnLocal(at, p, q);
    Matrix4 local = Matrix4::trs(p, q, localScale_);
    return parent_ ? parent_->drawnLocalToWorld(at) * local : local;
}

Matrix4 SceneObject::drawnLocalToWorld() const { return drawnLocalToWorld(drawnAt()); }

Vector3 SceneObject::drawnPosition() const {
    const DrawnAt at = drawnAt();
    Vector3 p;
    Quaternion q;
    drawnLocal(at, p, q);
    return parent_ ? parent_->drawnLocalToWorld(at).transformPoint(p) : p;
}

Quaternion SceneObject::drawnRotation() const {
    const DrawnAt at = drawnAt();
    Quaternion world;
    // Walks upwards, so each ancestor's rotation goes on the left: root * parent * child.
    for (const SceneObject* o = this; o; o = o->parent_) {
        Vector3 p;
        Quaternion q;
        o->drawnLocal(at, p, q);
        world = q * world;
    }
    return world.normalized();
}

// --- messages --------------------------------------------------------------------------------

void SceneObject::send(std::string_view name, const Value& arg) {
    if (!activeInHierarchy_) return;
    // The active flag is checked once, so a handler that switches the object off does not keep the
    // message from the remaining components.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->call(name, arg);
}

void SceneObject::sendUpwards(std::string_view name, const Value& arg) {
    if (!activeInHierarchy_) return;
    ObjectRef at(this);
    while (SceneObject* o = at.get()) {
        // Read before the handlers run, so one that moves the object to another parent does not
        // change where the message goes next. At the root this is null, and the empty reference
        // ends the loop.
        SceneObject* up = o->parent_;
        o->send(name, arg);
        at = ObjectRef(up);
    }
}

}  // namespace engine

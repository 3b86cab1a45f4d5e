// Scene objects: a name, a tag, an active flag, ordered children, a transform and components.
// An object is active in the hierarchy when it and all its ancestors are active.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/value.h"

namespace engine {

class Scene;

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Scene& scene() const { return *scene_; }
    ObjectRef ref() const { return ObjectRef(this); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Destroyed at the end of the frame; references read empty from then on.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    // --- hierarchy -----------------------------------------------------------------------------
    SceneObject* parent() const { return parent_; }
    // Moves under a new parent (nullptr = the scene root), at the end of its child list.
    // keepWorldPose keeps the world position, rotation and (approximately) scale.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    // Direct child by exact name, or a path "a/b/c" below this object.
    SceneObject* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Detaches all children to the scene root, keeping their world pose.
    void detachChildren();
    SceneObject* root();
    bool isChildOf(const SceneObject& ancestor) const;

    // --- transform -----------------------------------------------------------------------------
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        moved();
    }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        moved();
    }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void setPosition(Vector3 world);
    void setRotation(Quaternion world);
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
    void setPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4 localToWorld() const;
    // How many times the kept world pose was let go because this object or an ancestor moved:
    // the same count as just after a localToWorld() means the same world pose since.
    std::uint32_t poseChanges() const { return poseChanges_; }
    Matrix4 worldToLocal() const { return localToWorld().inverse(); }
    Vector3 transformPoint(Vector3 local) const { return localToWorld().transformPoint(local); }
    Vector3 inverseTransformPoint(Vector3 world) const;
    Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
    // Turns the forward axis towards a world point.
    void lookAt(Vector3 target, Vector3 up = Vector3::up());
    void translate(Vector3 delta) { setPosition(position() + delta); }
    // Rotates by Euler degrees about the object's own axes.
    void rotate(Vector3 degrees) { setLocalRotation(localRotation_ * Quaternion::euler(degrees)); }

    // --- drawn between physics steps -------------------------------------------------------------
    // The physics world brackets its own move of a rigid body's object with these two calls. Until
    // the next step the object is drawn where it is less the part of that move the game clock has
    // not reached yet (1 - Engine::stepShare of it), so that motion moves in every frame however
    // frames and steps fall, and is never drawn ahead of the latest step. Moves made by anything
    // else (a teleport, a turn by game code in a frame tick) show whole at once; an object the
    // latest step did not move is drawn where it is. Children are drawn under their drawn
    // parents. Only what draws reads these; the simulation never does.
    void recordPoseBeforeStep();
    void recordPoseAfterStep();
    Matrix4 drawnLocalToWorld() const;
    Vector3 drawnPosition() const;
    Quaternion drawnRotation() const;

    // --- components ----------------------------------------------------------------------------
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->Component::ticks_ = ticksOf<T>();
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <typename T>
    T* getComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* c : children_) {
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (auto* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- named messages ------------------------------------------------------------------------
    // Calls the handler of that name on every component of this object, enabled or not; an
    // inactive object receives nothing, and a message nobody handles is ignored.
    void send(std::string_view name, const Value& arg = {});
    // The same for this object and each of its ancestors.
    void sendUpwards(std::string_view name, const Value& arg = {});

private:
    friend class Scene;
    friend class ObjectRef;
    SceneObject(Scene& scene, std::string name);
    void attach(std::unique_ptr<Component> component);
    // Forgets the kept world pose of this object and of everything below it.
    void moved();
    void updateActiveInHierarchy();
    void activate();    // entered the active hierarchy
    void deactivate();  // left it
    struct StepPoses {
        Vector3 fromPosition, toPosition;
        Quaternion fromRotation, toRotation;
        std::int64_t step = -1;  // the physics step that moved it
    };
    struct DrawnAt {
        float share;
        std::int64_t step;
    };
    DrawnAt drawnAt() const;
    void drawnLocal(DrawnAt at, Vector3& position, Quaternion& rotation) const;
    Matrix4 drawnLocalToWorld(DrawnAt at) const;
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (auto* c : children_) c->collectInChildren(out, includeInactive);
    }

    Scene* scene_;
    std::uint32_t index_ = 0;  // slot in the scene
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    // The world pose, worked out when first asked for after this object or an ancestor moved, and
    // kept until the next move: an object known here has every ancestor known too, so a move
    // stops going down at an object that is known no more.
    mutable Matrix4 world_;
    mutable Quaternion worldRotation_;
    mutable bool worldKnown_ = false;
    mutable bool worldRotationKnown_ = false;
    std::uint32_t poseChanges_ = 0;
    std::unique_ptr<StepPoses> stepPoses_;  // rigid bodies' objects only
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

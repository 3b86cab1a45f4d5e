// The scene: owns every scene object, finds them by name and tag, and runs the components'
// per-step and per-frame ticks. Destruction is deferred to one point at the end of the frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return engine_; }

    // A new object at the scene root (or under parent), active, at the parent's origin.
    SceneObject& create(std::string name, SceneObject* parent = nullptr);

    // The first active object with this exact name, or at a path "a/b/c" whose first part is
    // any active object ("/a/b": a root object).
    SceneObject* find(std::string_view name) const;
    // Every active object with this tag.
    std::vector<SceneObject*> findWithTag(std::string_view tag) const;
    SceneObject* findFirstWithTag(std::string_view tag) const;
    // Every object at the scene root, in creation order.
    std::vector<SceneObject*> roots() const;
    std::size_t objectCount() const { return live_; }

    // --- the frame's ticks (called by the frame loop) ------------------------------------------
    void runStarts();
    void runPhysicsStep();
    void runFrame();
    void runAfterFrame();
    void runQuit();
    // Destroys everything marked for destruction.
    void flushDestroyed();
    // Destroys every object now (end of the run).
    void clear();

    SceneObject* resolve(std::uint32_t index, std::uint32_t generation) const;
    std::uint32_t generationOf(std::uint32_t index) const { return slots_[index].generation; }

private:
    friend class SceneObject;
    friend class Component;
    void registerComponent(Component* c);
    // Files the object under its new tag (before the object takes it).
    void retag(const SceneObject& object, std::string_view tag);
    void destroyNow(SceneObject& object);
    void markDestroy(SceneObject& object);

    struct Slot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 1;
    };
    Engine& engine_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Component*> components_;  // every live component, in creation order
    // Of those, in the same order: the ones not started yet, and the ones with a physics step, a
    // frame tick or an after-frame tick of their own. Each tick goes through its own list only.
    std::vector<Component*> unstarted_;
    // Set when a component may have become ready to start (added, enabled, or its object
    // activated) since the last look for them began: without it the look would start none.
    bool mayStart_ = false;
    std::vector<Component*> stepping_;
    std::vector<Component*> framing_;
    std::vector<Component*> afterFraming_;
    std::vector<SceneObject*> pendingDestroy_;
    // The slots of the objects of each tag but the default one, in slot order (the order a look
    // through every slot finds them in): the game looks some tags up every frame.
    std::map<std::string, std::vector<std::uint32_t>, std::less<>> tagged_;
    std::vector<SceneObject*> slotsWithTag(std::string_view tag, bool firstOnly) const;
    std::size_t live_ = 0;
    // Components destroyed during flushDestroyed, taken out of components_ once at its end, so
    // tearing down many objects costs one pass over the list rather than one per object. Their
    // objects are freed only after that pass, so no new component can take the address of a
    // gone one meanwhile.
    std::vector<Component*> gone_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
};

}  // namespace engine

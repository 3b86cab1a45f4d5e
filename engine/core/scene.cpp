/*
 * Keeps objects in numbered slots and drives the callbacks of their components. An object is
 * addressed by slot index and generation, and destroying it raises the generation, so older
 * references resolve to nullptr even after the slot is reused. Tick passes walk flat component
 * lists by index and skip components that have not started, so runStarts has to reach a component
 * before its first tick. Destruction has two phases: markDestroy only queues, then flushDestroyed
 * tears down the queued subtrees, purges the component lists and frees the objects last.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

Scene::~Scene() { clear(); }

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    std::uint32_t index;
    // The slot freed last is reused first: after 1 and then 3 are freed, the next object lands in
    // 3. The slot keeps its raised generation.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    auto* object = new SceneObject(*this, std::move(name));
    slots_[index].object.reset(object);
    object->index_ = index;
    ++live_;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    }
    // A new object starts with activeInHierarchy_ false, so this call is what activates it. It has
    // to follow the parent link, because under an inactive parent the object must stay inactive.
    object->updateActiveInHierarchy();
    return *object;
}

SceneObject* Scene::resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.object.get() : nullptr;
}

SceneObject* Scene::find(std::string_view name) const {
    auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        // A path: its first part names any active object ("/" first: a root object), the rest
        // are children below it.
        bool fromRoot = slash == 0;
        // For "/a/b" the leading slash goes and the next one is looked up, giving first "a" and
        // rest "b". For "/a" no slash is left, so first is the whole name and rest is empty.
        if (fromRoot) {
            name.remove_prefix(1);
            slash = name.find('/');
        }
        std::string_view first = name.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
        for (auto& s : slots_) {
            SceneObject* o = s.object.get();
            if (!o || !o->activeInHierarchy_ || o->name_ != first || (fromRoot && o->parent_)) continue;
            // A candidate without the rest of the path below it, or with an inactive object there,
            // does not end the search: a later object with the same first name may still match.
            SceneObject* found = rest.empty() ? o : o->find(rest);
            if (found && found->activeInHierarchy_) return found;
        }
        return nullptr;
    }
    for (auto& s : slots_) {
        if (s.object && s.object->activeInHierarchy_ && s.object->name_ == name) return s.object.get();
    }
    return nullptr;
}

namespace {
constexpr std::string_view kUntagged = "Untagged";  // every object's tag until it is given one
}

// Objects with the default tag are not filed in tagged_, so that tag needs a walk through every
// slot. Both branches give slot order, and firstOnly stops at the first active match, not at the
// first entry.
std::vector<SceneObject*> Scene::slotsWithTag(std::string_view tag, bool firstOnly) const {
    std::vector<SceneObject*> out;
    auto keep = [&](SceneObject* o) {
        if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
        return firstOnly && !out.empty();
    };
    if (tag == kUntagged) {
        for (auto& s : slots_) {
            if (keep(s.object.get())) break;
        }
        return out;
    }
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return out;
    for (std::uint32_t index : it->second) {
        if (keep(slots_[index].object.get())) break;
    }
    return out;
}

std::vector<SceneObject*> Scene::findWithTag(std::string_view tag) const { return slotsWithTag(tag, false); }

SceneObject* Scene::findFirstWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found = slotsWithTag(tag, true);
    return found.empty() ? nullptr : found.front();
}

void Scene::retag(const SceneObject& object, std::string_view tag) {
    if (object.tag_ == tag) return;
    if (object.tag_ != kUntagged) {
        // The lookup needs no check: an object with a tag other than the default was filed by an
        // earlier retag. The list is sorted, so lower_bound lands on the object's own entry.
        std::vector<std::uint32_t>& slots = tagged_.find(object.tag_)->second;
        slots.erase(std::lower_bound(slots.begin(), slots.end(), object.index_));
    }
    if (tag == kUntagged) return;
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) it = tagged_.emplace(std::string(tag), std::vector<std::uint32_t>{}).first;
    std::vector<std::uint32_t>& slots = it->second;
    // Inserting at the lower bound keeps slot order: 4 going into {1, 7} gives {1, 4, 7}.
    slots.insert(std::lower_bound(slots.begin(), slots.end(), object.index_), object.index_);
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (auto& s : slots_) {
        if (s.object && !s.object->parent_) out.push_back(s.object.get());
    }
    return out;
}

// --- ticks -----------------------------------------------------------------------------------
// Components added during a pass are appended and picked up by index; none is removed before
// the end of the frame, so the pointers stay valid.

void Scene::registerComponent(Component* c) {
    components_.push_back(c);
    unstarted_.push_back(c);
    mayStart_ = true;
    // addComponent sets ticks_ before attaching, so the flags are final by the time they choose
    // the lists here.
    if (c->ticks_ & ticks::physicsStep) stepping_.push_back(c);
    if (c->ticks_ & ticks::frame) framing_.push_back(c);
    if (c->ticks_ & ticks::afterFrame) afterFraming_.push_back(c);
}

void Scene::runStarts() {
    if (!mayStart_) return;
    // Cleared before the loop, so an onStart that adds or activates a component can set it again
    // for the next call.
    mayStart_ = false;
    bool started = false;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (!c->started_ && c->enabled_ && c->created_ && c->object_->activeInHierarchy_) {
            c->started_ = started = true;
            c->onStart();
        }
    }
    // Entries leave only after the loop, since erasing inside it would shift the ones behind the
    // index. Disabled or inactive components stay for a later look.
    if (started) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

void Scene::runPhysicsStep() {
    for (std::size_t i = 0; i < stepping_.size(); ++i) {
        Component* c = stepping_[i];
        // The flags are read right before each call, so a component switched off earlier in the
        // pass is skipped at once, and one added during the pass is skipped until it has started.
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->onPhysicsStep();
    }
}

void Scene::runFrame() {
    for (std::size_t i = 0; i < framing_.size(); ++i) {
        Component* c = framing_[i];
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->onFrame();
    }
}

void Scene::runAfterFrame() {
    for (std::size_t i = 0; i < afterFraming_.size(); ++i) {
        Component* c = afterFraming_[i];
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->onAfterFrame();
    }
}

void Scene::runQuit() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // Enabled and active flags do not matter here: a component that had its onCreate is told.
        if (c->created_) c->onQuit();
    }
}

// --- destruction -----------------------------------------------------------------------------

void Scene::markDestroy(SceneObject& object) {
    // Keeps an object from being queued twice. destroyNow sets the same flag on descendants, so
    // marking one of them from an onDestroy handler adds nothing.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingDestroy_.push_back(&object);
}

void Scene::flushDestroyed() {
    // Handlers of onDestroy may destroy more objects; keep going until none is left.
    while (!pendingDestroy_.empty()) {
        // With a parent and its child both marked, destroying the parent takes the child along,
        // and the child's reference then reads empty and is skipped.
        std::vector<ObjectRef> batch;
        for (auto* o : pendingDestroy_) batch.emplace_back(o);
        pendingDestroy_.clear();
        for (auto& ref : batch) {
            if (SceneObject* o = ref.get()) destroyNow(*o);
        }
    }
    if (gone_.empty()) return;
    std::sort(gone_.begin(), gone_.end());
    for (auto* list : {&components_, &unstarted_, &stepping_, &framing_, &afterFraming_}) {
        std::erase_if(*list, [&](Component* c) { return std::binary_search(gone_.begin(), gone_.end(), c); });
    }
    gone_.clear();
    auto dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();  // destructors may mark more objects; they go at the next flush
}

void Scene::destroyNow(SceneObject& object) {
    // Leave the active hierarchy first, so every component below is disabled.
    if (object.activeInHierarchy_) {
        object.activeSelf_ = false;
        object.deactivate();
    }
    // Collect the subtree, children after their parent.
    std::vector<SceneObject*> tree{&object};
    // The vector is also the work queue, walked by index because push_back may reallocate it.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (auto* c : tree[i]->children_) tree.push_back(c);
    }
    Scheduler& scheduler = engine_.scheduler();
    // Goes backwards so that descendants get onDestroy before their ancestors. Components never
    // created get no onDestroy, but the scheduler is told to forget them too.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SceneObject* o = *it;
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            if (c->created_) c->onDestroy();
            scheduler.forget(*c);
        }
    }
    // No tick runs before flushDestroyed has taken these out of components_.
    for (auto* o : tree) {
        for (auto& c : o->components_) gone_.push_back(c.get());
    }
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        // Only the top of the subtree is unlinked; the links inside it stay until its objects are
        // freed.
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object));
        object.parent_ = nullptr;
        object.moved();
    }
    for (auto* o : tree) {
        // Takes the slot out of its tag list before the slot can be handed to another object.
        retag(*o, kUntagged);
        o->tag_ = kUntagged;
        Slot& s = slots_[o->index_];
        ++s.generation;
        freeSlots_.push_back(o->index_);
        --live_;
        graveyard_.push_back(std::move(s.object));  // unreachable from here on, freed at the end
    }
}

void Scene::clear() {
    flushDestroyed();
    // Marking the roots is enough, because destroyNow takes each one's whole subtree.
    for (auto* r : roots()) markDestroy(*r);
    flushDestroyed();
}

}  // namespace engine

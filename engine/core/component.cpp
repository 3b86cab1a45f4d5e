/*
 * Keeps each component class's handlers in a name-sorted table and runs them by name, at once or
 * through the engine's scheduler. Enabling and disabling also pass through here, where flags keep
 * onEnable and onDisable paired. Scene, engine and scheduler are all reached through object_, so
 * the component must be attached to an object first.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

const Handler* HandlerTable::find(std::string_view name) const {
    auto it = std::lower_bound(handlers_.begin(), handlers_.end(), name,
                               [](const Handler& h, std::string_view n) { return h.name < n; });
    // lower_bound gives the first name not less than the wanted one: among "fire" and "jump", "go"
    // lands on "jump", so equality is checked too.
    return it != handlers_.end() && it->name == name ? &*it : nullptr;
}

void HandlerTable::add(Handler h) {
    auto it = std::lower_bound(handlers_.begin(), handlers_.end(), h.name,
                               [](const Handler& a, const std::string& n) { return a.name < n; });
    if (it != handlers_.end() && it->name == h.name) {
        *it = std::move(h);  // a later registration of the same name wins
    } else {
        // Inserting at the found position keeps the order that find() relies on, but may
        // invalidate pointers it returned earlier.
        handlers_.insert(it, std::move(h));
    }
}

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Comes before the early return, so the scene is told even while the object is inactive.
    if (enabled && object_) object_->scene().mayStart_ = true;
    if (!object_ || !object_->activeInHierarchy() || !created_) return;
    if (enabled && !enabledCalled_) {
        // Set before the callback, so an onEnable that disables its own component still gets its
        // onDisable.
        enabledCalled_ = true;
        onEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

// Does not look at enabled_, so a disabled component still answers.
bool Component::call(std::string_view name, const Value& arg) {
    const Handler* h = handlers().find(name);
    if (!h) return false;
    h->call(*this, arg);
    return true;
}

void Component::callLater(std::string_view name, float delay) { engine().scheduler().callLater(*this, name, delay); }
void Component::callRepeating(std::string_view name, float delay, float period) {
    engine().scheduler().callLater(*this, name, delay, period);
}
void Component::cancelCalls() { engine().scheduler().cancel(*this); }
void Component::cancelCalls(std::string_view name) { engine().scheduler().cancel(*this, name); }
bool Component::isCallPending(std::string_view name) const { return engine().scheduler().pending(*this, name); }

int Component::startSequence(Sequence sequence) {
    // Like the engines we know, a sequence on an inactive object does not start.
    if (!object_ || !object_->activeInHierarchy()) return 0;
    return engine().scheduler().start(*this, std::move(sequence));
}
void Component::stopSequence(int id) { engine().scheduler().stop(id); }
void Component::stopSequences() { engine().scheduler().stopAll(*this); }

const HandlerTable& Component::handlers() const {
    // Static because callers get a reference.
    static const HandlerTable empty;
    return empty;
}

}  // namespace engine

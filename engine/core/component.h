// Components: the behaviour attached to scene objects, called by the engine at fixed moments.
//
// Lifecycle, in this order for each component:
//   onCreate     once, when its object first becomes active in the hierarchy
//   onEnable     each time it becomes enabled while its object is active in the hierarchy
//   onStart      once, before its first frame tick, only if enabled
//   onPhysicsStep / onFrame / onAfterFrame   while enabled and active
//   onTrigger*, onCollision*                  physics events, after the world step
//   onDisable    when disabled or when its object leaves the active hierarchy
//   onDestroy    when its object is destroyed (only if it was created); onQuit at quit
#pragma once

#include <algorithm>
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/contact.h"
#include "engine/core/sequence.h"
#include "engine/core/value.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

// --- the table of methods a component offers by name ----------------------------------------

class Component;

struct Handler {
    std::string name;
    std::function<void(Component&, const Value&)> call;
};

// Sorted by name for lookup; one table per component class.
class HandlerTable {
public:
    const Handler* find(std::string_view name) const;
    void add(Handler h);

private:
    std::vector<Handler> handlers_;
};

template <typename Self>
class Handlers {
public:
    explicit Handlers(HandlerTable& table) : table_(table) {}

    // Registers a member function taking nothing, or one int, float, bool, string, object or
    // Value argument. The message's argument is converted to it (numbers convert among
    // themselves; another kind reads as the empty value).
    template <typename R, typename... A>
    Handlers& on(std::string_view name, R (Self::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "a handler takes at most one argument");
        table_.add({std::string(name), [method](Component& c, const Value& v) {
                        auto& self = static_cast<Self&>(c);
                        auto invoke = [&] {
                            if constexpr (sizeof...(A) == 0) {
                                (void)v;
                                return (self.*method)();
                            } else if constexpr ((std::is_same_v<std::remove_cvref_t<A>, std::string_view> && ...)) {
                                // The text lives as long as this call, also when the handler
                                // sends a message of its own.
                                std::string text = valueAs<std::string>(v);
                                return (self.*method)(std::string_view(text));
                            } else {
                                return (self.*method)(convert<std::remove_cvref_t<A>...>(v));
                            }
                        };
                        // A method returning a timed sequence is started by name.
                        if constexpr (std::is_same_v<R, Sequence>) {
                            self.startSequence(invoke());
                        } else {
                            invoke();
                        }
                    }});
        return *this;
    }

private:
    template <typename T>
    static T convert(const Value& v) {
        if constexpr (std::is_same_v<T, SceneObject*>) {
            return valueAs<ObjectRef>(v).get();
        } else if constexpr (std::is_same_v<T, Value>) {
            return v;
        } else {
            return valueAs<T>(v);
        }
    }
    HandlerTable& table_;
};

// --- components -------------------------------------------------------------------------------

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Calls this component's own handler of that name; false when it has none.
    bool call(std::string_view name, const Value& arg = {});

    // Timed calls of this component's handlers, in game time (seconds).
    void callLater(std::string_view name, float delay);
    void callRepeating(std::string_view name, float delay, float period);
    void cancelCalls();
    void cancelCalls(std::string_view name);
    bool isCallPending(std::string_view name) const;

    // Timed sequences run until they end, until stopSequence(s), or until the object is
    // deactivated or destroyed; disabling the component does not stop them.
    int startSequence(Sequence sequence);
    void stopSequence(int id);
    void stopSequences();

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onQuit() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}

    // The methods this component offers by name (messages, timed calls, UI bindings).
    virtual const HandlerTable& handlers() const;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    std::uint8_t ticks_ = 0xff;  // the ticks it has of its own (ticksOf), every one unless known
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
};

// The per-step and per-frame ticks a component type has of its own: the scene calls only those.
// A tick overridden out of reach (private) counts as its own too.
namespace ticks {
enum : std::uint8_t { physicsStep = 1, frame = 2, afterFrame = 4 };
}

template <typename T>
constexpr std::uint8_t ticksOf() {
    using Inherited = void (Component::*)();
    std::uint8_t own = 0;
    if constexpr (!requires {
                      { &T::onPhysicsStep } -> std::same_as<Inherited>;
                  })
        own |= ticks::physicsStep;
    if constexpr (!requires {
                      { &T::onFrame } -> std::same_as<Inherited>;
                  })
        own |= ticks::frame;
    if constexpr (!requires {
                      { &T::onAfterFrame } -> std::same_as<Inherited>;
                  })
        own |= ticks::afterFrame;
    return own;
}

// Base of components that register handlers: the derived class may declare
//   static void describe(engine::Handlers<Self>& h) { h.on("name", &Self::method); }
template <typename Self>
class Behaviour : public Component {
public:
    const HandlerTable& handlers() const override {
        static const HandlerTable table = [] {
            HandlerTable t;
            Handlers<Self> h(t);
            Self::describe(h);
            return t;
        }();
        return table;
    }
    static void describe(Handlers<Self>&) {}
};

}  // namespace engine

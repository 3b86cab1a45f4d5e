// An operation bound to a UI event in the scene: a named message with an argument sent to a
// target object, so content can wire any component's method to a button without code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/value.h"

namespace engine {

struct UiBinding {
    ObjectRef target;
    std::string method;
    Value argument;
};

// Sends each binding's message to its target (every component there with a handler of that
// name, as SceneObject::send does). A gone target is skipped. `dynamic`, when given, is the
// argument of bindings that carry none (an input field's text).
void invokeBindings(const std::vector<UiBinding>& bindings, std::string_view event, const Value* dynamic = nullptr);

}  // namespace engine

#include "engine/ui/ui_binding.h"

#include <variant>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

void invokeBindings(const std::vector<UiBinding>& bindings, std::string_view event, const Value* dynamic) {
    // A handler may add or remove bindings of this very event; run the ones seen now.
    std::vector<UiBinding> now = bindings;
    for (const UiBinding& b : now) {
        SceneObject* target = b.target.get();
        if (!target) continue;
        bool useDynamic = dynamic && std::holds_alternative<std::monostate>(b.argument);
        log("ui: {} -> {}.{}", event, target->name(), b.method);
        target->send(b.method, useDynamic ? *dynamic : b.argument);
    }
}

}  // namespace engine

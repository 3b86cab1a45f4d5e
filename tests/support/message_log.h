// A component that hears the named messages it is given and writes each into `calls`, as
// "name" or, with an argument, "name argument" ("lap 3", "naam Ali", "nakhaTera 30"), so a test
// reads what an object was told and in which order.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/value.h"

namespace testsupport {

class MessageLog : public engine::Component {
public:
    // The names it hears: addComponent<MessageLog>("jhatka", "nakhaTera").
    template <typename... Names>
    explicit MessageLog(const Names&... names) {
        for (std::string_view name : {std::string_view(names)...}) {
            table_.add({std::string(name), [name = std::string(name)](engine::Component& c, const engine::Value& v) {
                            static_cast<MessageLog&>(c).calls.push_back(entry(name, v));
                        }});
        }
    }
    const engine::HandlerTable& handlers() const override { return table_; }

    // The calls in one line, each followed by a space: "tPlusPlus specialSaza ".
    std::string said() const {
        std::string out;
        for (const std::string& c : calls) out += c + " ";
        return out;
    }

    std::vector<std::string> calls;

private:
    static std::string entry(const std::string& name, const engine::Value& v) {
        if (std::holds_alternative<std::monostate>(v)) return name;
        if (auto* object = std::get_if<engine::ObjectRef>(&v))
            return name + " " + (object->get() ? object->get()->name() : "none");
        if (std::holds_alternative<int>(v)) return name + " " + std::to_string(std::get<int>(v));
        if (std::holds_alternative<float>(v)) return name + " " + std::to_string(std::get<float>(v));
        if (std::holds_alternative<bool>(v)) return name + (std::get<bool>(v) ? " true" : " false");
        return name + " " + engine::valueAs<std::string>(v);
    }
    engine::HandlerTable table_;
};

}  // namespace testsupport

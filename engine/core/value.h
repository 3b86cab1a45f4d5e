// The argument of a named message, a timed call or a UI binding: a small value type.
#pragma once

#include <string>
#include <variant>

#include "engine/core/object_ref.h"

namespace engine {

using Value = std::variant<std::monostate, int, float, bool, std::string, ObjectRef>;

// Reads a value as T, converting between the number types; a value of another kind reads as
// T's empty value.
template <typename T>
T valueAs(const Value& v);

template <>
inline int valueAs<int>(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
}
template <>
inline float valueAs<float>(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    return 0.0f;
}
template <>
inline bool valueAs<bool>(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
    return false;
}
template <>
inline std::string valueAs<std::string>(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}
template <>
inline ObjectRef valueAs<ObjectRef>(const Value& v) {
    if (auto* o = std::get_if<ObjectRef>(&v)) return *o;
    return {};
}

}  // namespace engine

/*
 * Keeps settings in a map whose values are either int or string: a write replaces value and type
 * alike, while a read of a missing key or of the other type yields the caller's fallback and
 * inserts nothing.
 */
#include "engine/store/memory_store.h"

#include <climits>

namespace engine {

int saturatingAdd(int a, int b) {
    // Widened before adding, because int overflow is undefined: INT_MAX + 1 becomes 2147483648
    // here and is held at 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

int MemoryStore::getInt(std::string_view key, int fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

void MemoryStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

std::string MemoryStore::getString(std::string_view key, std::string_view fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else {
        it->second = std::string(value);
    }
}

bool MemoryStore::has(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryStore::change(std::span<const IntChange> changes) {
    for (const IntChange& c : changes) {
        // The qualified calls bypass a derived class's overrides. Changes apply in order, so two
        // adds of 5 to a missing key store 5, then 10.
        MemoryStore::setInt(c.key, c.add ? saturatingAdd(MemoryStore::getInt(c.key), c.value) : c.value);
    }
}

}  // namespace engine

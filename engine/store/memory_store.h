// Stored settings kept in memory only: for tests, and the fallback when no database can be
// made. Also the read cache of the database store.
#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "engine/store/store.h"

namespace engine {

class MemoryStore : public Store {
public:
    int getInt(std::string_view key, int fallback = 0) override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key, std::string_view fallback = {}) override;
    void setString(std::string_view key, std::string_view value) override;
    bool has(std::string_view key) override;
    void change(std::span<const IntChange> changes) override;

protected:
    using StoredValue = std::variant<int, std::string>;
    // Keys are looked up by string_view without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine

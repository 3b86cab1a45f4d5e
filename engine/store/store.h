// Stored settings: named integers and strings that outlive the run (the player's progress and
// choices). Never floats. A value stored with the other type reads as the default.
// The app adds the store to the engine as a system, so components find it with
// engine().system<engine::Store>().
#pragma once

#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

class Store : public System {
public:
    virtual ~Store() = default;
    virtual int getInt(std::string_view key, int fallback = 0) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool has(std::string_view key) = 0;
};

}  // namespace engine

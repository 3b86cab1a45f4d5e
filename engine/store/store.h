// Stored settings: named integers and strings that outlive the run (the player's progress and
// choices). Never floats. A value stored with the other type reads as the default. The store is
// one of the engine's systems: engine.adoptSystem(openStore(dir)), then
// engine().system<engine::Store>() from a component.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/system.h"

namespace engine {

// One change of an integer setting, made together with others.
struct IntChange {
    std::string_view key;
    int value = 0;
    bool add = false;  // add `value` to what is stored (saturating at the int's range) instead of setting it
};

class Store : public System {
public:
    virtual ~Store() = default;
    virtual int getInt(std::string_view key, int fallback = 0) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool has(std::string_view key) = 0;
    // Makes the changes together: all of them land, or none. An added value goes onto what is
    // stored at that moment, which another copy of the game on the same folder may have changed
    // since this one read it.
    virtual void change(std::span<const IntChange> changes) = 0;
};

// a + b, held at the int's range instead of wrapping.
int saturatingAdd(int a, int b);

// The player's store in `directory` (created when missing): the database progress.db there.
// A damaged database is renamed aside with a time stamp and a fresh one made with the values
// that could still be read from it. One that is sound but cannot be used (permissions, a busy
// lock, a read-only folder, another program's tables, a folder or link in its place) is left
// alone, and the run keeps its progress in memory, starting from what can be read. Either way
// the player is told in one line on standard error. Never null.
std::unique_ptr<Store> openStore(const std::string& directory);

}  // namespace engine

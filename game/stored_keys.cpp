/*
 * Passes typed keys on to the store: a read hands over the key's own fallback, a write uses only
 * its name, and the key's type picks the overload.
 */
#include "game/stored_keys.h"

#include "engine/store/store.h"

namespace rovanta::keys {

// Level 3 gives "aalvl3", without padding.
std::string aalvl(int level) { return "aalvl" + std::to_string(level); }
std::string piyaRang(int colour) { return "piyaRang" + std::to_string(colour); }

int read(engine::Store& store, IntKey key) { return store.getInt(key.name, key.fallback); }
void write(engine::Store& store, IntKey key, int value) { store.setInt(key.name, value); }
std::string read(engine::Store& store, StringKey key) { return store.getString(key.name, key.fallback); }
void write(engine::Store& store, StringKey key, std::string_view value) { store.setString(key.name, value); }

}  // namespace rovanta::keys

/*
 * Passes settings to and from the store by typed key, so callers repeat neither names nor
 * defaults.
 */
#include "game/stored_keys.h"

#include "engine/store/store.h"

namespace rovanta::keys {

std::string aalvl(int level) { return "aalvl" + std::to_string(level); }
std::string piyaRang(int colour) { return "piyaRang" + std::to_string(colour); }

void pay(engine::Store& store, int amount, int passedLevel) {
    const std::string level = passedLevel >= 0 ? aalvl(passedLevel) : std::string();
    // The level entry stands last, so a count of 2 drops it when passedLevel is negative.
    const engine::IntChange reward[] = {{rokra.name, amount, true}, {pakkiRozi.name, amount, true}, {level, 1}};
    store.change(std::span(reward, passedLevel >= 0 ? 3 : 2));
}

int read(engine::Store& store, IntKey key) {
    const int value = store.getInt(key.name, key.fallback);
    // For langar (fallback 3, range 2 to 4) a stored 7 reads as 3; the stored value itself stays.
    return value < key.least || value > key.most ? key.fallback : value;
}
void write(engine::Store& store, IntKey key, int value) { store.setInt(key.name, value); }
std::string read(engine::Store& store, StringKey key) { return store.getString(key.name, key.fallback); }
void write(engine::Store& store, StringKey key, std::string_view value) { store.setString(key.name, value); }

}  // namespace rovanta::keys

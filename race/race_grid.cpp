/*
 * Sets up the computer riders in the scene and on the race blackboard. putRidersOnGrid equips the
 * track, resets the blackboard, then fills in names, countries and flags before it clones the
 * rider group and hands out the route. The RaceGrid it returns is what releaseRiders later walks
 * to start them. The player's bike is entered separately and feeds its speed to the blackboard
 * each frame.
 */
#include "race/race_grid.h"

#include <fmt/format.h>

#include "bike/bike_control.h"
#include "content/countries.h"
#include "content/messages.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "engine/store/store.h"
#include "game/omni.h"
#include "game/stored_keys.h"
#include "race/bike_info.h"
#include "race/riders.h"

namespace rovanta {

namespace {

FlagPicture flagPicture(int country) {
    const Country& c = countries()[static_cast<std::size_t>(country)];
    auto picture = engine::Texture::make(c.name, kFlagWidth, kFlagHeight);
    picture->pixels = drawFlag(c.flag);
    return picture;
}

// A country and a name of that country for each computer rider; rivals may share both. The
// draw leaves out the last country of the list and the last two names of each row.
constexpr int kDrawnCountries = kCountryCount - 1, kDrawnNames = kNamesPerCountry - 2;

void drawRivals(engine::Random& random) {
    // Starts at 1: slot 0 is the player's, whose name putRidersOnGrid writes.
    for (std::size_t k = 1; k < 8; ++k) {
        const int country = random.range(0, kDrawnCountries);
        omni::mulk[k] = country;
        omni::naamKiList[k] =
            riderNames()[static_cast<std::size_t>(country)][static_cast<std::size_t>(random.range(0, kDrawnNames))];
        omni::chanday[k] = flagPicture(country);
    }
}

}  // namespace

RaceGrid putRidersOnGrid(engine::Engine& engine, const WorldObjects& world, int track) {
    RaceGrid grid;
    if (track < 0 || track > 2) return grid;
    const TrackObjects& t = world.tracks[static_cast<std::size_t>(track)];
    equipTrackForRace(t, world.layouts[static_cast<std::size_t>(track)]);
    // Has to come before the names and countries written below, since it clears the blackboard
    // they go into.
    omniReset();
    auto* store = engine.system<engine::Store>();
    omni::naamKiList[0] = store ? keys::read(*store, keys::naam) : std::string(keys::naam.fallback);
    // The grid goes back empty, with a null group and null riders, though the blackboard already
    // holds the player's name.
    if (track == 2 || !t.route) return grid;
    drawRivals(engine.random());

    grid.group = &engine::instantiate(engine.scene(), riderGroupPrefab(world.layouts[static_cast<std::size_t>(track)]));
    for (std::size_t k = 0; k < grid.riders.size(); ++k) {
        // riders[0] is aiBike1; a rider not found stays null, which releaseRiders skips.
        engine::SceneObject* rider = grid.group->find(fmt::format("aiBike{}", k + 1));
        grid.riders[k] = rider;
        // By now equipTrackForRace has made the route a WaypointCircuit.
        if (rider) rider->send(msg::swp, t.route->ref());
    }
    return grid;
}

void PlayerPace::onFrame() {
    if (auto* bike = object().getComponent<BikeControl>()) omni::meriSpeet = bike->speed;
}

void enterPlayer(engine::SceneObject& bike) {
    if (!bike.getComponent<BikeInfo>()) bike.addComponent<BikeInfo>();
    bike.addComponent<PlayerPace>();
}

void releaseRiders(const RaceGrid& grid) {
    for (engine::SceneObject* rider : grid.riders) {
        if (auto* bike = rider ? rider->getComponent<BikeControl>() : nullptr) bike->aiRelease();
    }
}

}  // namespace rovanta

// The controller app's side of one link race: it connects the games, gives each its slot (the
// order they are named in), names the riders, starts a race on a map, relays every game's
// position packets to the others as rider packets, and ends the race with places: by order of
// arrival within `finishRadius` of the finish point once a rider has been away from it, or, for
// those still riding, when the time is up or the operator says "end". Then it resets them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/datagram_socket.h"

namespace rovanta::tool {

struct Game {
    std::string address;
    std::uint16_t port = 2002;       // where the game listens
    std::uint16_t localPort = 2002;  // where this app hears it (its link.appPort)
    bool connected = false;          // it has acknowledged the handshake already (found by discovery)
};

struct RaceOrder {
    std::vector<Game> games;
    std::string handshake = "Rovanta";
    int map = 0;
    double seconds = 120;                   // the race's length at most
    std::optional<engine::Vector3> finish;  // x, z on the ground; y ignored
    float finishRadius = 8;
    bool readOperator = true;  // "end" on standard input ends the race
};

// Broadcasts the handshake to `where` (a broadcast address, the game's port and the port this
// app hears on) a few times over `seconds`, and gives back the games that acknowledged it, in
// the order they answered, each address once; they are connected. Empty when the port could
// not be bound or no game answered.
std::vector<Game> discoverGames(engine::DatagramNetwork& net, const Game& where, std::string_view handshake,
                                double seconds);

// Runs one race to its end; the places by slot, 1 first. Empty when a game never answered.
std::vector<int> runRace(engine::DatagramNetwork& net, const RaceOrder& order);

}  // namespace rovanta::tool

// rovanta-link: races games against each other over the LAN, as the controller app does.
//
//   rovanta-link --game 192.168.1.20 --game 192.168.1.21 --map 0
//   rovanta-link --game 127.0.0.1:2102:2202 --game 127.0.0.1:2103:2203 --seconds 60
//
// A game is ADDRESS[:PORT[:LOCALPORT]]: the game's link.port (2002) and the port this app
// hears it on, the game's link.appPort (2002). Two games on one machine each need ports of
// their own. Slots go by the order of --game. A game run headless races at the wall clock's
// pace with --real-time, for as long as --seconds says (rovanta --headless --real-time
// --seconds 600 --data-dir DIR, the ports in DIR's config.ini).
//
//   rovanta-link --discover 192.168.1.255 --map 1
//
// --discover broadcasts the handshake (to ADDRESS[:PORT[:LOCALPORT]], the same form) and races
// every game that answers within --discover-seconds, their slots in the order they answered,
// after the games named with --game.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/udp_socket.h"
#include "link/link_protocol.h"
#include "tools/rovanta_link/controller.h"

namespace {

const char* kUsage =
    "usage: rovanta-link --game ADDRESS[:PORT[:LOCALPORT]] ... [--map N] [--handshake TEXT]\n"
    "                    [--seconds S] [--finish X,Z[,RADIUS]]\n"
    "                    [--discover BROADCAST[:PORT[:LOCALPORT]] [--discover-seconds S]]\n"
    "Connects the games (named, then those that answer the handshake broadcast to BROADCAST\n"
    "within --discover-seconds, 2 by default, in the order they answer), starts a link race\n"
    "on map N, relays the riders' positions and ends the race with places: by arrival at the\n"
    "finish point, or when S seconds are up or \"end\" is typed.\n";

std::optional<int> number(const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < 0 || v > 65535) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<rovanta::tool::Game> game(const std::string& text) {
    const auto parts = rovanta::link::pieces(text, ':');
    rovanta::tool::Game g;
    g.address = std::string(parts[0]);
    if (!engine::isIpv4Address(g.address) || parts.size() > 3) return std::nullopt;
    if (parts.size() > 1) {
        auto port = number(std::string(parts[1]));
        if (!port) return std::nullopt;
        g.port = g.localPort = static_cast<std::uint16_t>(*port);
    }
    if (parts.size() > 2) {
        auto local = number(std::string(parts[2]));
        if (!local) return std::nullopt;
        g.localPort = static_cast<std::uint16_t>(*local);
    }
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    rovanta::tool::RaceOrder order;
    std::vector<rovanta::tool::Game> broadcasts;
    double discoverSeconds = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string value = hasValue ? argv[i + 1] : "";
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--game" && hasValue) {
            auto g = game(value);
            if (!g) return std::fprintf(stderr, "rovanta-link: not a game: %s\n", value.c_str()), 2;
            order.games.push_back(*g);
        } else if (arg == "--discover" && hasValue) {
            auto g = game(value);
            if (!g) return std::fprintf(stderr, "rovanta-link: not a broadcast address: %s\n", value.c_str()), 2;
            broadcasts.push_back(*g);
        } else if (arg == "--discover-seconds" && hasValue) {
            discoverSeconds = std::atof(value.c_str());
        } else if (arg == "--map" && hasValue) {
            order.map = std::atoi(value.c_str());
        } else if (arg == "--handshake" && hasValue) {
            order.handshake = value;
        } else if (arg == "--seconds" && hasValue) {
            order.seconds = std::atof(value.c_str());
        } else if (arg == "--finish" && hasValue) {
            const auto p = rovanta::link::pieces(value, ',');
            if (p.size() < 2) return std::fprintf(stderr, "rovanta-link: --finish X,Z[,RADIUS]\n"), 2;
            order.finish = engine::Vector3{std::strtof(std::string(p[0]).c_str(), nullptr), 0,
                                           std::strtof(std::string(p[1]).c_str(), nullptr)};
            if (p.size() > 2) order.finishRadius = std::strtof(std::string(p[2]).c_str(), nullptr);
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
        ++i;
    }
    engine::UdpNetwork net;
    for (const rovanta::tool::Game& where : broadcasts) {
        for (rovanta::tool::Game& g : rovanta::tool::discoverGames(net, where, order.handshake, discoverSeconds)) {
            // A game named too keeps its slot; it has answered already.
            auto named = std::find_if(order.games.begin(), order.games.end(), [&](const rovanta::tool::Game& o) {
                return o.address == g.address && o.port == g.port;
            });
            if (named != order.games.end()) named->connected = true;
            else order.games.push_back(std::move(g));
        }
    }
    if (order.games.empty() || order.games.size() > 10) {
        std::fputs(broadcasts.empty() ? "rovanta-link: one to ten games (--game)\n"
                                      : "rovanta-link: one to ten games (--game, or found by --discover)\n",
                   stderr);
        return 2;
    }
    return rovanta::tool::runRace(net, order).empty() ? 1 : 0;
}

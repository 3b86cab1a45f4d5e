/*
 * Drives a link race from the controller's side, on one thread, with timed waits on datagram
 * sockets. Discovery yields games already marked connected, which lets the race skip their
 * handshake. The race then runs in fixed phases: handshake, setup messages, relaying with finish
 * checks, places for the rest, reset. A game's index in the order is its slot throughout, tying
 * together the sockets, the packets and the results.
 */
#include "tools/rovanta_link/controller.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "link/link_protocol.h"

namespace rovanta::tool {

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time can't stretch or cut a wait.
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Borrows the network and the order, so both must outlive it. open() must have succeeded before
// send(), which uses the port's socket unchecked.
struct Link {
    engine::DatagramNetwork& net;
    const RaceOrder& order;
    std::map<std::uint16_t, std::unique_ptr<engine::DatagramSocket>> sockets;  // by local port

    bool open() {
        for (const Game& g : order.games) {
            auto& s = sockets[g.localPort];
            // Games that share a local port share its socket; binding the port again for each
            // would be wrong. Ports 2002, 2002 and 2203 give two sockets.
            if (s) continue;
            s = net.openSocket();
            if (!s->bind(g.localPort)) {
                std::fprintf(stderr, "rovanta-link: cannot listen on port %u\n", g.localPort);
                return false;
            }
        }
        return true;
    }
    void send(std::size_t slot, std::span<const std::uint8_t> bytes) {
        const Game& g = order.games[slot];
        sockets[g.localPort]->send(g.address, g.port, bytes);
    }
    void sendText(std::size_t slot, std::string_view text) { send(slot, link::encodeAscii(text)); }
    // The next datagram from any game, with its slot; waits up to `seconds`.
    std::optional<std::pair<std::size_t, engine::Datagram>> receive(double seconds) {
        // The wait is split between the sockets: 0.1 s over two ports is 0.05 s each. runRace
        // turns away an empty order first, so there is a socket to divide by.
        const double share = seconds / static_cast<double>(sockets.size());
        for (auto& [port, socket] : sockets) {
            auto d = socket->receive(share);
            if (!d) continue;
            for (std::size_t i = 0; i < order.games.size(); ++i) {
                const Game& g = order.games[i];
                // The sender's port is not compared, so games at one address are told apart by
                // local port alone. A datagram that fits no game is dropped.
                if (g.localPort == port && g.address == d->address) return std::pair{i, std::move(*d)};
            }
        }
        return std::nullopt;
    }
};

bool operatorSaysEnd() {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // A zero timeout makes this a peek, so the relay loop doesn't stall while nothing is typed.
    if (::poll(&p, 1, 0) <= 0) return false;
    std::string line;
    if (!std::getline(std::cin, line)) return false;
    return line == "end";
}

}  // namespace

std::vector<Game> discoverGames(engine::DatagramNetwork& net, const Game& where, std::string_view handshake,
                                double seconds) {
    std::vector<Game> found;
    auto socket = net.openSocket();
    if (!socket->bind(where.localPort)) {
        std::fprintf(stderr, "rovanta-link: cannot listen on port %u\n", where.localPort);
        return found;
    }
    // A connected game ignores the handshake from its peer, so broadcasting again only reaches
    // those that missed it before.
    const link::Bytes hello = link::encodeAscii(handshake);
    const auto start = Clock::now();
    double nextBroadcast = 0;
    while (since(start) < seconds) {
        if (since(start) >= nextBroadcast) {
            if (!socket->send(where.address, where.port, hello)) {
                std::fprintf(stderr, "rovanta-link: cannot broadcast to %s\n", where.address.c_str());
                return {};
            }
            // Steps from the planned time, not from now, so delays don't add up: 2 seconds plan
            // broadcasts at 0, 0.5, 1 and 1.5.
            nextBroadcast += 0.5;
        }
        // Capped at 0.05 s to keep the next broadcast on time, and at the time left, never below
        // zero.
        auto d = socket->receive(std::clamp(seconds - since(start), 0.0, 0.05));
        if (!d || link::decodeAscii(d->bytes) != link::kAcknowledge) continue;
        const bool known =
            std::any_of(found.begin(), found.end(), [&](const Game& g) { return g.address == d->address; });
        if (known) continue;
        found.push_back(Game{d->address, where.port, where.localPort, true});
        std::printf("found a game at %s\n", d->address.c_str());
        std::fflush(stdout);
    }
    // Frees the local port, which runRace binds again for the games found here.
    socket->close();
    return found;
}

std::vector<int> runRace(engine::DatagramNetwork& net, const RaceOrder& order) {
    Link link{net, order, {}};
    const std::size_t n = order.games.size();
    // Ten is the limit because a rider packet carries the slot as one digit, '0' to '9'.
    if (n == 0 || n > 10 || !link.open()) return {};

    // The handshake until each game acknowledges it (a lost datagram is just lost).
    std::vector<bool> connected(n, false);
    for (std::size_t i = 0; i < n; ++i) connected[i] = order.games[i].connected;
    const auto start = Clock::now();
    while (std::count(connected.begin(), connected.end(), true) < static_cast<long>(n)) {
        if (since(start) > 20) {
            std::fprintf(stderr, "rovanta-link: a game never answered the handshake\n");
            return {};
        }
        // Each round lasts half a second and repeats the handshake only to games still silent.
        for (std::size_t i = 0; i < n; ++i) {
            if (!connected[i]) link.sendText(i, order.handshake);
        }
        const auto wait = Clock::now();
        while (since(wait) < 0.5) {
            auto got = link.receive(0.1);
            if (got && link::decodeAscii(got->second.bytes) == link::kAcknowledge) connected[got->first] = true;
        }
    }
    // Separate loops, so every game is sent its slot before any is sent the start.
    for (std::size_t i = 0; i < n; ++i) link.sendText(i, link::positionMessage(static_cast<int>(i)));
    for (std::size_t i = 0; i < n; ++i) link.sendText(i, link::gameStartMessage(true, order.map, 0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            link.sendText(i, link::playerNameMessage(static_cast<int>(j), "Rider" + std::to_string(j + 1)));
    }
    std::printf("race started on map %d with %zu riders\n", order.map, n);
    std::fflush(stdout);

    std::vector<int> places(n, 0);
    std::vector<bool> leftStart(n, false);
    int nextPlace = 1;
    // Call once per slot: each call uses up a place. After the last of three riders nextPlace is
    // 4, which ends the race loop.
    auto place = [&](std::size_t i) {
        places[i] = nextPlace++;
        link.sendText(i, link::mpGameOverMessage(places[i]));
        std::printf("slot %zu: place %d\n", i, places[i]);
        std::fflush(stdout);
    };
    const auto raceStart = Clock::now();
    while (nextPlace <= static_cast<int>(n) && since(raceStart) < order.seconds) {
        if (order.readOperator && operatorSaysEnd()) break;
        // The short wait lets the time limit and the operator be checked even when no game sends.
        auto got = link.receive(0.05);
        if (!got) continue;
        const auto [slot, d] = std::move(*got);
        const auto p = link::readPositionPacket(d.bytes);
        if (d.bytes.size() != link::kPositionPacketSize || !p) continue;
        const link::Bytes relay = link::riderPacket(static_cast<char16_t>(u'0' + slot), *p);
        for (std::size_t j = 0; j < n; ++j) {
            if (j != slot) link.send(j, relay);
        }
        // Comes after the relay, so a rider already placed stays visible to the others.
        if (!order.finish || places[slot] != 0) continue;
        const float away =
            engine::distance(engine::Vector3{p->x, 0, p->z}, engine::Vector3{order.finish->x, 0, order.finish->z});
        // With a radius of 8, a rider must get beyond 16 before coming within 8 counts, so
        // starting beside the finish wins nothing.
        if (away > 2 * order.finishRadius) leftStart[slot] = true;
        if (leftStart[slot] && away < order.finishRadius) place(slot);
    }
    // Riders without a place get the next ones in slot order: if only slot 2 of three arrived,
    // slots 0 and 1 take places 2 and 3.
    for (std::size_t i = 0; i < n; ++i) {
        if (places[i] == 0) place(i);
    }
    // The games show their place for a few seconds; then they go back to the garage.
    const auto shown = Clock::now();
    while (since(shown) < 4) link.receive(0.1);
    for (std::size_t i = 0; i < n; ++i) link.sendText(i, link::kGameReset);
    return places;
}

}  // namespace rovanta::tool

// Any bytes as a received datagram, in every connection state: the dispatcher picks a rule and
// the pieces of that rule parse, never a crash. The first byte chooses the state.
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/link_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool connected = data[0] & 1;
    const bool fromPeer = data[0] & 2;
    const std::span<const std::uint8_t> datagram(data + 1, size - 1);
    const auto d = rovanta::link::dispatch(datagram, connected, fromPeer, "Rovanta");
    switch (d.rule) {
        case rovanta::link::Rule::position:
            (void)rovanta::link::GetNumInString(d.text);
            break;
        case rovanta::link::Rule::gameStart:
            (void)rovanta::link::parseGameStart(d.text);
            break;
        case rovanta::link::Rule::setPlayerName:
            (void)rovanta::link::parsePlayerName(d.text);
            break;
        case rovanta::link::Rule::mpGameOver:
            (void)rovanta::link::GetNumInString(d.text);
            break;
        case rovanta::link::Rule::riderPacket:
            (void)rovanta::link::GetNumInString(d.rider.identity);
            (void)rovanta::link::readPositionPacket(d.rider.payload);
            break;
        default:
            break;
    }
    return 0;
}

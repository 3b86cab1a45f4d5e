// Any bytes as a config file: the parser takes what it can read, and every reader answers
// with a value or its fallback, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Config config;
    config.parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const char* key : {"window.width", "link.port", "link.handshake", "ads.test", "input.jump"}) {
        (void)config.getString(key);
        (void)config.getInt(key, -1);
        (void)config.getFloat(key, -1);
        (void)config.getBool(key, false);
    }
    return 0;
}

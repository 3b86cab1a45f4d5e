/*
 * Judges an address by its text alone: the scheme in either letter case, then every byte, then the
 * first character of the host.
 */
#include "engine/platform/web_address.h"

#include <cctype>

namespace engine {

bool isWebAddress(std::string_view a) {
    auto startsWith = [&](std::string_view prefix) {
        if (a.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) != prefix[i]) return false;
        }
        return true;
    };
    std::size_t hostStart = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
    if (hostStart == 0 || a.size() == hostStart) return false;
    for (unsigned char c : a) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // A delimiter right after the scheme means the host is empty.
    char h = a[hostStart];
    return h != '/' && h != '?' && h != '#' && h != '@' && h != ':';
}

}  // namespace engine

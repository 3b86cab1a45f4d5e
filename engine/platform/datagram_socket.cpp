/*
 * Checks dotted-decimal text by hand, one number per pass, and needs nothing from the system.
 */
#include "engine/platform/datagram_socket.h"

namespace engine {

bool isIpv4Address(std::string_view text) {
    int parts = 0;
    std::size_t i = 0;
    while (true) {
        const std::size_t start = i;
        int value = 0;
        // Reading up to four digits lets "1234" fail the length check below while value stays
        // small.
        while (i < text.size() && i - start < 4 && text[i] >= '0' && text[i] <= '9')
            value = value * 10 + (text[i++] - '0');
        const std::size_t digits = i - start;
        if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && text[start] == '0')) return false;
        if (++parts == 4) return i == text.size();
        if (i == text.size() || text[i] != '.') return false;
        ++i;
    }
}

}  // namespace engine

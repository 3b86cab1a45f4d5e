/*
 * Walks UTF-8 bytes one code point at a time and encodes code points back into bytes. Decoding,
 * counting, offset lookup and cleaning all step through the same reader, so they agree on where
 * each character starts, even in malformed text. Nothing is kept between calls.
 */
#include "engine/ui/utf8.h"

namespace engine::utf8 {

namespace {

// Reads one code point at `i`, advancing it; malformed input (stray continuation bytes,
// overlong forms, surrogates, values past U+10FFFF, cut sequences) advances one byte and reads
// as U+FFFD so the caller can tell it apart.
char32_t next(std::string_view s, std::size_t& i, bool& ok) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    ok = true;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++i;
        ok = false;
        return kReplacement;
    }
    if (i + extra >= s.size()) {  // cut short
        ++i;
        ok = false;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Skipping only the lead byte lets the byte that broke the sequence be read afresh: E2
            // 41 gives U+FFFD, then 'A'.
            ++i;
            ok = false;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        ok = false;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

}  // namespace

std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    // Each code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    bool ok = true;
    for (std::size_t i = 0; i < text.size();) out.push_back(next(text, i, ok));
    return out;
}

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    bool ok = true;
    for (std::size_t i = 0; i < text.size(); ++n) next(text, i, ok);
    return n;
}

// Walks from the start, so the cost grows with the index; in "aé", index 1 gives 1 and index 2
// gives 3.
std::size_t offsetOf(std::string_view text, std::size_t index) {
    std::size_t i = 0;
    bool ok = true;
    for (std::size_t n = 0; n < index && i < text.size(); ++n) next(text, i, ok);
    return i;
}

std::string sanitize(std::string_view text) {
    std::string out;
    bool ok = true;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = next(text, i, ok);
        // Testing ok rather than the value keeps a U+FFFD that was really in the text. Tabs and
        // line breaks are dropped with the other controls.
        if (!ok || cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) continue;
        append(out, cp);
    }
    return out;
}

}  // namespace engine::utf8

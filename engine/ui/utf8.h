// UTF-8 text as the UI handles it: decoding for drawing and measuring, and editing by whole
// characters (code points) so a multi-byte character is never cut in half.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of the text; each malformed byte reads as U+FFFD.
std::vector<char32_t> decode(std::string_view text);
void append(std::string& out, char32_t codePoint);
// Number of code points.
std::size_t length(std::string_view text);
// Byte offset of the code point at `index` (the byte length when past the end).
std::size_t offsetOf(std::string_view text, std::size_t index);
// Typed input made safe to keep: malformed bytes and control characters dropped.
std::string sanitize(std::string_view text);

}  // namespace engine::utf8

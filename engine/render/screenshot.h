// Writes pictures to PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// rgba: width * height * 4 bytes, rows from the top.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine

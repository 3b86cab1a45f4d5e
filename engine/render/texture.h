// A picture in memory, drawn by the renderer (uploaded on first use and after each change).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows from the top
    bool smooth = true;              // linear filtering (never anisotropic: llvmpipe crawls)
    bool repeat = false;             // wrap instead of clamping
    std::uint64_t version = 1;       // bump after changing the pixels

    static std::shared_ptr<Texture> make(std::string name, int width, int height, Color fill = Color::white());
    void setPixel(int x, int y, Color c);
    Color pixel(int x, int y) const;
};

}  // namespace engine

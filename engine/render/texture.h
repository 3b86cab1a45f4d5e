// A picture in memory, drawn by the renderer (uploaded on first use and after each change:
// whole, or only the parts a change says it touched).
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
    // Four bytes a pixel (red, green, blue, alpha), or one: a coverage, drawn as white with that
    // alpha (the text's glyphs, a quarter of the memory).
    int channels = 4;
    std::vector<std::uint8_t> pixels;  // width * height * channels bytes, rows from the top
    bool smooth = true;                // linear filtering (never anisotropic: llvmpipe crawls)
    bool repeat = false;               // wrap instead of clamping
    std::uint64_t version = 1;         // bump after changing the pixels (or call changed())
    // Smaller levels made for minified drawing of a smooth picture: -1 all, down to one pixel;
    // fewer keep a picture that changes in part cheap to update (each level of a changed part
    // is worked out from the whole-size pixels of the part's aligned block).
    int mipLevels = -1;

    // A change to a rectangle of the picture, pixels from the top-left.
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Change {
        std::uint64_t version = 0;
        Region region;
    };
    // The latest changes to parts of the picture, oldest first, each with the version it made.
    // A renderer holding an older version re-sends only the regions after its own when every
    // version since is here, and the whole picture otherwise.
    std::vector<Change> changes;
    // Bumps the version for a change to the whole picture, or to one region of it.
    void changed();
    void changed(Region region);

    static std::shared_ptr<Texture> make(std::string name, int width, int height, Color fill = Color::white());
    // A one-channel picture keeps the alpha and reads as white.
    void setPixel(int x, int y, Color c);
    Color pixel(int x, int y) const;
};

}  // namespace engine

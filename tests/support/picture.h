// A screenshot read back for a test: the colour at a place given in fractions of the width
// and height. An unreadable file gives an empty picture (check `ok()`).
#pragma once

#include <stb_image.h>

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace testsupport {

struct Picture {
    std::string path;  // the file it was read from
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    bool ok() const { return pixels != nullptr; }
    engine::Color at(float fx, float fy) const {
        int x = static_cast<int>(fx * static_cast<float>(width - 1)),
            y = static_cast<int>(fy * static_cast<float>(height - 1));
        const unsigned char* p = pixels.get() + (y * width + x) * 3;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
};

inline Picture loadPicture(const std::string& path) {
    Picture pic;
    pic.path = path;
    int channels = 0;
    pic.pixels.reset(stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 3));
    return pic;
}

}  // namespace testsupport

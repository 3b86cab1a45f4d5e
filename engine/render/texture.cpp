#include "engine/render/texture.h"

#include <algorithm>

namespace engine {

namespace {
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

std::shared_ptr<Texture> Texture::make(std::string name, int width, int height, Color fill) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = std::max(0, width);
    t->height = std::max(0, height);
    t->pixels.resize(static_cast<std::size_t>(t->width) * t->height * 4);
    const std::uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (std::size_t i = 0; i < t->pixels.size(); i += 4) std::copy(px, px + 4, t->pixels.begin() + i);
    return t;
}

// Out-of-range coordinates are ignored (writes) or read as clear (reads), so drawing code may
// run over the edge of the picture.
void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * channels;
    if (channels == 1) {
        pixels[i] = toByte(c.a);
        return;
    }
    pixels[i] = toByte(c.r);
    pixels[i + 1] = toByte(c.g);
    pixels[i + 2] = toByte(c.b);
    pixels[i + 3] = toByte(c.a);
}

void Texture::changed() {
    ++version;
    changes.clear();
}

// A long run of partial changes that no renderer takes (a headless run) stays bounded: the
// oldest are forgotten, and a renderer that far behind sends the whole picture.
void Texture::changed(Region region) {
    constexpr std::size_t kKept = 256;
    if (changes.size() >= kKept) changes.erase(changes.begin(), changes.begin() + kKept / 2);
    changes.push_back({++version, region});
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * channels;
    if (channels == 1) return {1, 1, 1, pixels[i] / 255.0f};
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, pixels[i + 3] / 255.0f};
}

}  // namespace engine

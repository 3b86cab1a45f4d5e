// Draws the game's icon: a motorbike in side view on a road running to the horizon, in the
// colours of the game's screens, on a rounded night-blue tile. Every shape is a distance
// function, sampled 4x4 times per pixel, so each size is drawn sharp rather than scaled.
//
// usage: rovanta_icon SIZE OUT.png
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Rgb {
    float r, g, b;
};

constexpr Rgb hex(std::uint32_t v) {
    return {static_cast<float>((v >> 16) & 0xFF) / 255, static_cast<float>((v >> 8) & 0xFF) / 255,
            static_cast<float>(v & 0xFF) / 255};
}

// The palette of the menus and HUD.
constexpr Rgb kPanel = hex(0x161D2B);
constexpr Rgb kBorder = hex(0x3A4760);
constexpr Rgb kRoad = hex(0x2B3447);
constexpr Rgb kAccent = hex(0xF5A623);
constexpr Rgb kAccentStrong = hex(0xFF6B1A);
constexpr Rgb kText = hex(0xF4F6FA);
constexpr Rgb kSky = hex(0x3B82C4);

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distances (negative inside) in the unit square, y down.
float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

float circle(float x, float y, float cx, float cy, float r) { return length(x - cx, y - cy) - r; }

float segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return length(px - dx * t, py - dy * t) - r;
}

// The colour at one point, or false outside the tile.
bool shade(float x, float y, Rgb& out) {
    const float tile = roundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.16f);
    if (tile > 0) return false;
    out = tile > -0.025f ? kBorder : kPanel;
    if (tile > -0.025f) return true;

    // Dusk above the horizon, fading into the tile.
    constexpr float horizon = 0.50f;
    if (y < horizon) {
        const float t = std::clamp((y - 0.18f) / (horizon - 0.18f), 0.f, 1.f) * 0.55f;
        out = {kPanel.r + (kSky.r - kPanel.r) * t, kPanel.g + (kSky.g - kPanel.g) * t,
               kPanel.b + (kSky.b - kPanel.b) * t};
    }
    // The road narrows to a point on the horizon; its centre line dashes in amber.
    if (y >= horizon) {
        const float depth = (y - horizon) / (1 - horizon);
        const float half = 0.03f + 0.5f * depth;
        if (std::abs(x - 0.5f) < half) {
            out = kRoad;
            const bool dash = std::fmod(std::sqrt(depth) * 6.f, 1.f) < 0.5f;
            if (dash && std::abs(x - 0.5f) < 0.008f + 0.035f * depth) out = kAccent;
        }
    }

    // The bike: two wheels, a frame from the rear hub over the seat and tank to the fork, a
    // rider crouched over it.
    const float wheelY = 0.70f, rearX = 0.27f, frontX = 0.73f, wheelR = 0.135f;
    const float tyre =
        std::min(std::abs(circle(x, y, rearX, wheelY, wheelR)), std::abs(circle(x, y, frontX, wheelY, wheelR))) -
        0.035f;
    const float hubs = std::min(circle(x, y, rearX, wheelY, 0.035f), circle(x, y, frontX, wheelY, 0.035f));
    const float frame = std::min(
        {segment(x, y, rearX, wheelY, 0.42f, 0.55f, 0.035f), segment(x, y, 0.36f, 0.53f, 0.62f, 0.50f, 0.05f),
         segment(x, y, 0.45f, 0.62f, 0.60f, 0.60f, 0.05f), segment(x, y, 0.64f, 0.48f, frontX, wheelY, 0.03f)});
    const float rider =
        std::min({segment(x, y, 0.44f, 0.47f, 0.56f, 0.37f, 0.055f), segment(x, y, 0.56f, 0.40f, 0.65f, 0.47f, 0.03f)});
    const float helmet = circle(x, y, 0.60f, 0.31f, 0.065f);
    if (tyre < 0 || hubs < 0) out = kText;
    if (frame < 0) out = kAccent;
    if (rider < 0) out = kAccentStrong;
    if (helmet < 0) out = kText;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: rovanta_icon SIZE OUT.png (SIZE 16 to 1024)\n");
        return 2;
    }
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0;
            int covered = 0;
            for (int s = 0; s < kSamples * kSamples; ++s) {
                const float x = (px + (s % kSamples + 0.5f) / kSamples) / size;
                const float y = (py + (s / kSamples + 0.5f) / kSamples) / size;
                Rgb c{};
                if (!shade(x, y, c)) continue;
                r += c.r, g += c.g, b += c.b;
                ++covered;
            }
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            // Colour averaged over the covered samples, coverage as alpha (straight alpha).
            const float n = covered ? static_cast<float>(covered) : 1.f;
            p[0] = static_cast<std::uint8_t>(std::lround(r / n * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(g / n * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(b / n * 255));
            p[3] = static_cast<std::uint8_t>(std::lround(255.f * covered / (kSamples * kSamples)));
        }
    }
    if (!stbi_write_png(argv[2], size, size, 4, rgba.data(), size * 4)) {
        std::fprintf(stderr, "rovanta_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

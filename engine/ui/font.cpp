/*
 * Reads a font file into memory, measures and rasterizes its glyphs through stb_truetype, breaks
 * text into lines and packs glyph bitmaps into a single-channel texture. Measuring and rasterizing
 * share one em scale, so laid out text and its bitmaps keep the same proportions. Layout needs
 * only advances and never touches the atlas. The atlas rasterizes a glyph on its first request,
 * puts it on the current shelf and finds it by key afterwards; once it runs out of room, the
 * caller has to grow or clear it and ask again.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/ui/utf8.h"

// Static so another module bundling stb_truetype cannot clash with ours at link time.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

struct Font::Impl {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
    // unchanged for as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1;  // scale for an em of 1
    int ascent = 0, descent = 0, lineGap = 0;
    mutable std::unordered_map<char32_t, int> glyphIndex;

    // Characters the font lacks give index 0, its missing-glyph shape, and that answer is cached
    // too. The cache is mutable because const measuring calls fill it.
    int index(char32_t cp) const {
        auto it = glyphIndex.find(cp);
        if (it != glyphIndex.end()) return it->second;
        int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        glyphIndex.emplace(cp, g);
        return g;
    }
};

// Defined here because unique_ptr can only destroy Impl where the type is complete.
Font::Font() = default;
Font::~Font() = default;

bool Font::load(const std::string& path) {
    // The previous font goes first, so a failed load leaves the object empty rather than still
    // holding the old one.
    impl_.reset();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("ui: font {} not found", path);
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        log("ui: {} is not a font", path);
        return false;
    }
    // Metrics stay in font units and are scaled on use. With 2048 units per em the factor is
    // 1/2048, so an ascent of 1536 at size 32 comes to 24.
    impl->unitsPerEm = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    impl_ = std::move(impl);
    return true;
}

float Font::ascent(float size) const { return impl_ ? impl_->ascent * impl_->unitsPerEm * size : 0; }
float Font::descent(float size) const { return impl_ ? impl_->descent * impl_->unitsPerEm * size : 0; }
float Font::lineHeight(float size) const {
    // Descent is negative, so subtracting it adds the part below the baseline: 1536 - (-512) + 0
    // is 2048 units.
    return impl_ ? (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->unitsPerEm * size : 0;
}

float Font::advance(char32_t cp, char32_t next, float size) const {
    if (!impl_) return 0;
    int g = impl_->index(cp);
    int adv = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, g, &adv, &bearing);
    // Kerning is in font units like the advance, so both are added before scaling.
    if (next) adv += stbtt_GetGlyphKernAdvance(&impl_->info, g, impl_->index(next));
    return adv * impl_->unitsPerEm * size;
}

Font::Bitmap Font::rasterize(char32_t cp, int pixelSize) const {
    Bitmap b;
    if (!impl_) return b;
    int g = impl_->index(cp);
    float scale = impl_->unitsPerEm * pixelSize;
    int x0, y0, x1, y1;
    // The box is relative to the pen on the baseline with y down, so y0 is negative for a glyph
    // that rises above it.
    stbtt_GetGlyphBitmapBox(&impl_->info, g, scale, scale, &x0, &y0, &x1, &y1);
    b.width = std::max(0, x1 - x0);
    b.height = std::max(0, y1 - y0);
    b.left = x0;
    b.top = y0;
    b.coverage.resize(static_cast<std::size_t>(b.width) * b.height);
    // A space has an empty box: it returns with no coverage, and the rasterizer is not called.
    if (b.width > 0 && b.height > 0) {
        stbtt_MakeGlyphBitmap(&impl_->info, b.coverage.data(), b.width, b.height, b.width, scale, scale, g);
    }
    return b;
}

// --- layout ----------------------------------------------------------------------------------

TextLayout layoutText(const Font& font, std::string_view text, float size, float wrapWidth, float lineSpacing) {
    TextLayout out;
    out.lineHeight = font.lineHeight(size) * lineSpacing;
    std::vector<char32_t> cps = utf8::decode(text);

    // Closes a line. The width is taken at the last character that is not a space, so trailing
    // spaces stay in chars but do not count. The line is reset afterwards because a moved-from
    // object has no dependable content.
    auto finish = [&](TextLine& line) {
        float w = 0;
        for (std::size_t i = 0; i < line.chars.size(); ++i) {
            if (line.chars[i] != U' ') {
                char32_t next = i + 1 < line.chars.size() ? line.chars[i + 1] : 0;
                w = line.x[i] + font.advance(line.chars[i], next, size);
            }
        }
        line.width = w;
        out.width = std::max(out.width, w);
        out.lines.push_back(std::move(line));
        line = {};
    };

    TextLine line;
    float pen = 0;
    std::size_t lastSpace = 0;  // index in line.chars + 1 of the last space, 0 = none
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t cp = cps[i];
        if (cp == U'\n') {
            finish(line);
            pen = 0;
            lastSpace = 0;
            continue;
        }
        if (cp == U'\r') continue;
        char32_t next = i + 1 < cps.size() ? cps[i + 1] : 0;
        float adv = font.advance(cp, next == U'\n' ? 0 : next, size);
        // Spaces never overflow, they hang past the edge. A line's first character is accepted
        // however wide it is, otherwise a narrow wrap width would produce empty lines forever.
        // With advances of 10 and a wrap width of 50, "abc def" breaks at 'e' (50 + 10 > 50): "abc
        // " is closed with width 30, 'd' moves to x 0 and 'e' follows at 10.
        bool overflows = wrapWidth > 0 && cp != U' ' && pen + adv > wrapWidth && !line.chars.empty();
        if (overflows) {
            TextLine rest;
            // Without a space on the line rest stays empty, and the break falls right before cp,
            // inside the word.
            if (lastSpace > 0) {
                // Move the word after the last space to a new line.
                rest.chars.assign(line.chars.begin() + lastSpace, line.chars.end());
                line.chars.resize(lastSpace);
                line.x.resize(lastSpace);
            }
            finish(line);
            pen = 0;
            for (std::size_t k = 0; k < rest.chars.size(); ++k) {
                // The last moved letter is kerned towards cp, which is appended right after it.
                char32_t n = k + 1 < rest.chars.size() ? rest.chars[k + 1] : cp;
                line.chars.push_back(rest.chars[k]);
                line.x.push_back(pen);
                pen += font.advance(rest.chars[k], n, size);
            }
            lastSpace = 0;
        }
        line.chars.push_back(cp);
        line.x.push_back(pen);
        pen += adv;
        if (cp == U' ') lastSpace = line.chars.size();
    }
    // The last line is closed even when empty, so empty text still has one line and its height.
    finish(line);
    out.height = out.lines.size() * out.lineHeight;
    return out;
}

// --- atlas -----------------------------------------------------------------------------------

namespace {
// One empty texel to the right of and below each glyph keeps linear filtering from picking up its
// neighbour.
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height) {
    texture_ = std::make_shared<Texture>();
    texture_->name = "ui-glyphs";
    texture_->width = width;
    texture_->height = height;
    texture_->smooth = true;
    texture_->channels = 1;  // coverage, drawn as white with that alpha
    // Enough for text on a world canvas seen from afar, and a glyph's levels stay a small block.
    texture_->mipLevels = 4;
    clear();
}

// Glyph pointers handed out earlier dangle after this, and texture coordinates taken from them no
// longer match the pixels.
void GlyphAtlas::clear() {
    texture_->pixels.assign(static_cast<std::size_t>(texture_->width) * texture_->height, 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    texture_->changed();
}

bool GlyphAtlas::grow() {
    if (texture_->height >= texture_->width) return false;
    texture_->height *= 2;
    // Pixels are stored row by row from the top, so the new rows land at the bottom and no glyph
    // moves. Row 64 of 256 was v 0.25 and becomes 64 / 512 = 0.125; coordinates a caller copied
    // earlier are stale.
    texture_->pixels.resize(texture_->pixels.size() * 2, 0);
    for (auto& [key, g] : glyphs_) {
        g.v0 *= 0.5f;
        g.v1 *= 0.5f;
    }
    full_ = false;
    texture_->changed();
    return true;
}

Font::Bitmap outlineOf(const Font::Bitmap& glyph, Outline outline) {
    const int r = std::max(outline.pixels, 0);
    // The diagonal step rounds to whole pixels: r = 2 gives 1, r = 3 gives 2. It never exceeds r,
    // so each shifted copy stays inside the enlarged bitmap.
    const int d = static_cast<int>(std::lround(static_cast<float>(r) * 0.7071f));
    const int offsets[8][2] = {{r, 0}, {-r, 0}, {0, r}, {0, -r}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    Font::Bitmap out;
    out.width = glyph.width + 2 * r;
    out.height = glyph.height + 2 * r;
    out.left = glyph.left - r;
    out.top = glyph.top - r;
    // What shows through all eight layers, as a fraction; the outline's coverage is the rest.
    std::vector<float> through(static_cast<std::size_t>(out.width) * out.height, 1.0f);
    const float a = static_cast<float>(outline.alpha) / 255.0f;
    for (const auto& o : offsets) {
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                const float c = glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] / 255.0f;
                // Layers combine by multiplying what each lets through. Two full layers at alpha
                // 128 leave about 0.498 * 0.498 = 0.248, which makes a coverage of 192.
                through[static_cast<std::size_t>(y + r + o[1]) * out.width + x + r + o[0]] *= 1.0f - a * c;
            }
        }
    }
    out.coverage.resize(through.size());
    for (std::size_t i = 0; i < through.size(); ++i) {
        out.coverage[i] = static_cast<std::uint8_t>(std::lround((1.0f - through[i]) * 255.0f));
    }
    return out;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(const Font& font, int fontId, char32_t cp, int pixelSize, Outline outline) {
    // Code points take 21 bits, sizes 16, fonts 3; an outline its width and its alpha above them.
    const std::uint64_t key = (static_cast<std::uint64_t>(std::clamp(outline.pixels, 0, 255)) << 56) |
                              (static_cast<std::uint64_t>(outline.pixels > 0 ? outline.alpha : 0) << 48) |
                              (static_cast<std::uint64_t>(fontId & 7) << 40) |
                              (static_cast<std::uint64_t>(pixelSize & 0xffff) << 24) | (cp & 0x1fffff);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    Font::Bitmap b = font.rasterize(cp, pixelSize);
    if (outline.pixels > 0 && b.width > 0) b = outlineOf(b, outline);
    int w = texture_->width, h = texture_->height;
    // Starts a new shelf below the tallest glyph of the current one. In a 1024 wide atlas at
    // shelfX_ 1010, a 20 wide glyph needs 1031 and wraps.
    if (shelfX_ + b.width + kPadding > w) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    // A glyph too wide for the texture fails here as well, and growing does not help it because
    // only the height changes.
    if (b.width + kPadding > w || shelfY_ + b.height + kPadding > h) {
        full_ = true;
        return nullptr;
    }
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            std::size_t i = static_cast<std::size_t>(shelfY_ + y) * w + shelfX_ + x;
            texture_->pixels[i] = b.coverage[static_cast<std::size_t>(y) * b.width + x];
        }
    }
    Glyph g;
    g.u0 = static_cast<float>(shelfX_) / w;
    g.v0 = static_cast<float>(shelfY_) / h;
    g.u1 = static_cast<float>(shelfX_ + b.width) / w;
    g.v1 = static_cast<float>(shelfY_ + b.height) / h;
    g.width = b.width;
    g.height = b.height;
    g.left = b.left;
    g.top = b.top;
    texture_->changed({shelfX_, shelfY_, b.width, b.height});
    shelfX_ += b.width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, b.height);
    // Map entries keep their address when others are added, so the pointer holds until clear();
    // grow() updates the entry in place.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine

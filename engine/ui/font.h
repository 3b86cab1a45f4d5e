// A TrueType font (through stb_truetype) and the glyph atlas the UI draws text from.
// Sizes are em sizes in whatever unit the caller measures in (canvas units for layout, pixels
// for rasterizing); metrics scale linearly with the size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False (and the font stays empty: zero widths, nothing drawn) when the file is missing or
    // is not a font.
    bool load(const std::string& path);
    bool loaded() const { return impl_ != nullptr; }

    float ascent(float size) const;
    float descent(float size) const;  // negative: below the baseline
    float lineHeight(float size) const;
    // Advance of `cp`, with the kerning towards `next` (0 for none).
    float advance(char32_t cp, char32_t next, float size) const;

    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0;  // offset from the pen position on the baseline, pixels, y down
        std::vector<std::uint8_t> coverage;
    };
    Bitmap rasterize(char32_t cp, int pixelSize) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Text broken into lines at a wrap width; x positions are pen positions from the line start.
struct TextLine {
    std::vector<char32_t> chars;
    std::vector<float> x;
    float width = 0;  // without trailing spaces
};
struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float width = 0;   // the widest line
    float height = 0;  // lines × line height
};
// wrapWidth <= 0 breaks only at '\n'. Words longer than the wrap width break between letters.
TextLayout layoutText(const Font& font, std::string_view utf8, float size, float wrapWidth, float lineSpacing = 1);

// How a text's outline is drawn: the glyph laid down at eight points round it, `pixels` away
// (across and along at that distance, the diagonals at seven tenths of it, to the nearest
// pixel), each time at `alpha`, one over the other. The bitmap is `pixels` wider on each side.
struct Outline {
    int pixels = 0;  // none when 0
    std::uint8_t alpha = 255;
};
Font::Bitmap outlineOf(const Font::Bitmap& glyph, Outline outline);

// Glyphs rasterized on demand into one texture of coverages (drawn white, coverage as alpha).
// It starts a few shelves high and doubles its height as it fills, up to a square; a glyph added
// changes only its own rectangle of the texture, which is all the renderer sends again.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 1024, int height = 256);

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v from the top row
        int width = 0, height = 0, left = 0, top = 0;
    };
    // `fontId` tells fonts apart (regular, bold); with an outline, the glyph's outline (drawn
    // under it in one pass instead of eight). Null when the glyph does not fit: full() is then
    // true until grow() or clear().
    const Glyph* glyph(const Font& font, int fontId, char32_t cp, int pixelSize, Outline outline = {});
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    bool full() const { return full_; }
    // Doubles the height, keeping every glyph where it is (their v coordinates halve); false
    // when the atlas is already square.
    bool grow();
    // Forgets every glyph.
    void clear();

private:
    std::shared_ptr<Texture> texture_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace engine

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_geometry.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::FillMethod;
using engine::OverlayVertex;
using engine::Vector2;

namespace {

float area(const std::vector<OverlayVertex>& v) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        auto a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Bounds bounds(const std::vector<OverlayVertex>& v) {
    Bounds b;
    for (auto& p : v) {
        b.x0 = std::min(b.x0, p.position.x), b.y0 = std::min(b.y0, p.position.y);
        b.x1 = std::max(b.x1, p.position.x), b.y1 = std::max(b.y1, p.position.y);
    }
    return b;
}

}  // namespace

class ImageTest : public UiTest {
protected:
    // 200 x 100 at pixels (540, 310)..(740, 410), centre (640, 360).
    engine::UiImage& image = element("bar", {0.5f, 0.5f}, {0, 0}, {200, 100}).addComponent<engine::UiImage>();
};

TEST_F(ImageTest, FillAmountsCutTheShape) {
    struct Case {
        const char* name;
        FillMethod method;
        float amount;
        bool fromEnd;
        bool clockwise;
        float areaFraction;
        Bounds within;  // every vertex inside
    };
    const Bounds all{540, 310, 740, 410};
    const Case cases[] = {
        {"no fill", FillMethod::none, 0.3f, false, true, 1, all},
        {"horizontal half", FillMethod::horizontal, 0.5f, false, true, 0.5f, {540, 310, 640, 410}},
        {"horizontal from the right", FillMethod::horizontal, 0.25f, true, true, 0.25f, {690, 310, 740, 410}},
        {"vertical from the bottom", FillMethod::vertical, 0.3f, false, true, 0.3f, {540, 380, 740, 410}},
        {"vertical from the top", FillMethod::vertical, 0.3f, true, true, 0.3f, {540, 310, 740, 340}},
        {"radial quarter clockwise", FillMethod::radial, 0.25f, false, true, 0.25f, {640, 310, 740, 360}},
        {"radial quarter anticlockwise", FillMethod::radial, 0.25f, false, false, 0.25f, {540, 310, 640, 360}},
        {"radial three quarters", FillMethod::radial, 0.75f, false, true, 0.75f, all},
        {"radial full", FillMethod::radial, 1, false, true, 1, all},
        {"over 1 is full", FillMethod::horizontal, 1.5f, false, true, 1, all},
        {"empty", FillMethod::radial, 0, false, true, 0, all},
        {"below 0 is empty", FillMethod::horizontal, -1, false, true, 0, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        image.fillFromEnd = c.fromEnd;
        image.fillClockwise = c.clockwise;
        auto v = paintVertices();
        EXPECT_NEAR(200 * 100 * c.areaFraction, area(v), 1.0f);
        Bounds b = bounds(v);
        if (v.empty()) continue;
        EXPECT_GE(b.x0, c.within.x0 - 0.01f);
        EXPECT_GE(b.y0, c.within.y0 - 0.01f);
        EXPECT_LE(b.x1, c.within.x1 + 0.01f);
        EXPECT_LE(b.y1, c.within.y1 + 0.01f);
    }
}

// The tachometer ring: a radial fill starting at 7 o'clock (210 degrees) on a square gauge.
TEST_F(ImageTest, RadialFillStartsWhereAsked) {
    image.object().getComponent<engine::UiRect>()->sizeDelta = {100, 100};
    image.fillMethod = FillMethod::radial;
    image.fillStartAngle = 270;  // nine o'clock
    image.fillAmount = 0.25f;    // up to twelve
    Bounds b = bounds(paintVertices());
    EXPECT_NEAR(590, b.x0, 0.01f);
    EXPECT_NEAR(310, b.y0, 0.01f);
    EXPECT_NEAR(640, b.x1, 0.01f);
    EXPECT_NEAR(360, b.y1, 0.01f);
}

TEST_F(ImageTest, SpriteUvsFollowTheFillAndColoursCarryTheTint) {
    auto sprite = std::make_shared<engine::Texture>();
    sprite->width = sprite->height = 2;
    sprite->pixels.assign(16, 255);
    image.sprite = sprite;
    image.uvRect = {0, 0, 0.5f, 1};
    image.fillMethod = FillMethod::horizontal;
    image.fillAmount = 0.5f;
    image.color = engine::Color(1, 0, 0, 1);

    std::vector<engine::OverlayBatch> out;
    ui.paint(out, 1280, 720);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(sprite, out[0].texture);
    float maxU = 0;
    for (auto& v : out[0].vertices) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(0.25f, maxU, 1e-5f);

    // A pressed button darkens its image and everything on it.
    auto& b = image.object().addComponent<engine::UiButton>();
    frame({{0, {600, 360}, true}});
    EXPECT_EQ(engine::ButtonState::pressed, b.state());
    auto v = paintVertices();
    ASSERT_FALSE(v.empty());
    EXPECT_FLOAT_EQ(b.pressedTint.r, v[0].color.r);
    EXPECT_FLOAT_EQ(0, v[0].color.g);
}

TEST_F(ImageTest, RoundedCornersAndBorder) {
    image.cornerRadius = 20;
    float expected = 200 * 100 - (4 - engine::kPi) * 20 * 20;
    EXPECT_NEAR(expected, area(paintVertices()), expected * 0.01f);

    image.color = engine::Color::clear();
    image.borderWidth = 4;
    image.borderColor = engine::Color(0.2f, 0.3f, 0.4f, 1);
    float outer = expected;
    float inner = 192 * 92 - (4 - engine::kPi) * 16 * 16;
    EXPECT_NEAR(outer - inner, area(paintVertices()), (outer - inner) * 0.03f);
}

// A convex polygon's triangles cover it once, all turning its way, and for a round shape the
// largest of them holds a good part of the area (no fan of slivers from one corner).
TEST(ConvexTriangles, CoverTheShapeOnceWithLargeTrianglesInside) {
    for (std::size_t n : {3u, 4u, 5u, 7u, 16u, 52u, 61u}) {
        engine::Polygon circle;
        for (std::size_t i = 0; i < n; ++i) {
            const float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
            circle.push_back({std::cos(a) * 50, std::sin(a) * 50});
        }
        const auto tris = engine::convexTriangles(n);
        ASSERT_EQ(n - 2, tris.size()) << n;
        float sum = 0, largest = 0;
        for (const auto& [a, b, c] : tris) {
            ASSERT_TRUE(a < n && b < n && c < n) << n;
            const Vector2 p = circle[a], q = circle[b], r = circle[c];
            const float signedArea = ((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
            EXPECT_GT(signedArea, 0) << n;
            sum += signedArea;
            largest = std::max(largest, signedArea);
        }
        const float whole = 0.5f * static_cast<float>(n) * 50 * 50 * std::sin(2 * engine::kPi / static_cast<float>(n));
        EXPECT_NEAR(whole, sum, whole * 1e-4f) << n;
        if (n >= 16) {
            EXPECT_GT(largest, 0.35f * whole) << n;
        }
    }
    EXPECT_TRUE(engine::convexTriangles(2).empty());
}

// Plain shapes next to each other share a batch without a texture (nothing to read per
// pixel), text one with the atlas.
TEST_F(UiTest, PlainShapesShareABatchTextTheAtlasAndWorldCanvasesAreMarked) {
    auto& a = element("a", {0, 0}, {0, 0}, {10, 10});
    a.addComponent<engine::UiImage>();
    auto& a2 = element("a2", {0, 0}, {20, 0}, {10, 10});
    a2.addComponent<engine::UiImage>();
    auto& t = element("t", {0, 0}, {0, 0}, {100, 40});
    t.addComponent<engine::UiText>().text = "Hi";
    auto& world = engine.scene().create("world");
    world.addComponent<engine::Canvas>().mode = engine::CanvasMode::world;
    world.setPosition({0, 2, 10});
    auto& w = element("w", {0.5f, 0.5f}, {0, 0}, {100, 100}, &world);
    w.addComponent<engine::UiImage>();

    std::vector<engine::OverlayBatch> out;
    ui.paint(out, 1280, 720);
    ASSERT_EQ(3u, out.size());
    EXPECT_FALSE(out[0].worldSpace);
    EXPECT_EQ(nullptr, out[0].texture);
    EXPECT_EQ(2u * 6, out[0].vertices.size());
    EXPECT_EQ(ui.atlasTexture(), out[1].texture);
    EXPECT_EQ(2u * 6, out[1].vertices.size());
    EXPECT_TRUE(out[2].worldSpace);
    EXPECT_EQ(nullptr, out[2].texture);
    // The world canvas's centre sits at its object; canvas y runs down the world's -Y.
    Bounds b = bounds(out[2].vertices);
    EXPECT_NEAR(-50, b.x0, 1e-3f);
    EXPECT_NEAR(52 - 100, b.y0, 1e-3f);
    EXPECT_NEAR(10, out[2].vertices[0].position.z, 1e-3f);
}

// --- text ------------------------------------------------------------------------------------

TEST_F(UiTest, TextMeasuring) {
    ASSERT_TRUE(ui.fontsLoaded());
    const float size = 30;
    EXPECT_EQ(0, ui.measureText("", size).x);
    float one = ui.measureText("Rovanta", size).x;
    EXPECT_GT(ui.measureText("Rovanta Racing", size).x, one);
    EXPECT_NEAR(one * 2, ui.measureText("Rovanta", size * 2).x, 0.01f);
    EXPECT_GT(ui.measureText("Rovanta", size, true).x, one) << "bold is wider";
    EXPECT_NEAR(ui.measureText("x", size).y, ui.font(false).lineHeight(size), 1e-4f);

    // Multi-byte characters are one glyph each: "€" (three bytes) is as wide as its own glyph.
    const engine::Font& f = ui.font(false);
    EXPECT_NEAR(f.advance(U'€', 0, size), ui.measureText("€", size).x, 1e-4f);
    EXPECT_NEAR(f.advance(U'ë', 0, size), ui.measureText("ë", size).x, 1e-4f);
    EXPECT_LT(ui.measureText("ë", size).x, ui.measureText("ee", size).x);

    // Lines: explicit breaks, and wrapping at spaces to a width.
    Vector2 two = ui.measureText("Lap\n1/3", size);
    EXPECT_NEAR(2 * f.lineHeight(size), two.y, 1e-3f);
    EXPECT_NEAR(std::max(ui.measureText("Lap", size).x, ui.measureText("1/3", size).x), two.x, 1e-3f);
    const char* objective = "Complete the lap without colliding more than 4 Cars";
    float wide = ui.measureText(objective, size).x;
    Vector2 wrapped = ui.measureText(objective, size, false, wide * 0.6f);
    EXPECT_LE(wrapped.x, wide * 0.6f);
    EXPECT_NEAR(2 * f.lineHeight(size), wrapped.y, 1e-3f);
    // A word wider than the wrap width breaks between letters rather than overflowing.
    Vector2 narrow = ui.measureText("Rovanta", size, false, one / 2);
    EXPECT_LE(narrow.x, one / 2);
    EXPECT_GE(narrow.y, 2 * f.lineHeight(size) - 1e-3f);
}

TEST_F(UiTest, TextAlignsInsideItsRectangle) {
    auto& o = element("label", {0, 0}, {100, 100}, {400, 200});
    auto& t = o.addComponent<engine::UiText>();
    t.text = "KPH";
    t.fontSize = 40;
    Vector2 size = ui.measureText(t.text, t.fontSize);

    struct Case {
        engine::HAlign h;
        engine::VAlign v;
        float dx, dy;  // expected offset from top-left alignment
    };
    const Case cases[] = {
        {engine::HAlign::left, engine::VAlign::top, 0, 0},
        {engine::HAlign::center, engine::VAlign::middle, (400 - size.x) / 2, (200 - size.y) / 2},
        {engine::HAlign::right, engine::VAlign::bottom, 400 - size.x, 200 - size.y},
    };
    Bounds origin;
    for (const Case& c : cases) {
        t.alignH = c.h;
        t.alignV = c.v;
        Bounds b = bounds(paintVertices());
        if (c.dx == 0 && c.dy == 0) {
            origin = b;
            EXPECT_GE(b.x0, 100);
            EXPECT_LT(b.x0, 110);
            EXPECT_GE(b.y0, 100);
            continue;
        }
        EXPECT_NEAR(c.dx, b.x0 - origin.x0, 1.01f) << "pixel snapping moves by under a pixel";
        EXPECT_NEAR(c.dy, b.y0 - origin.y0, 1.01f);
    }
}

TEST_F(UiTest, OutlineAndShadowDrawCopiesBehindTheText) {
    auto& o = element("speed", {0.5f, 0.5f}, {0, 0}, {300, 80});
    auto& t = o.addComponent<engine::UiText>();
    t.text = "88";
    const auto plain = paintVertices();
    EXPECT_EQ(2u * 6, plain.size());
    t.outline = true;
    auto outlined = paintVertices();
    ASSERT_EQ(2 * plain.size(), outlined.size()) << "the outline is one pass of outlined glyphs";
    // Its alpha is in the outlined glyphs, so the pass draws at full alpha.
    EXPECT_EQ(engine::Color(t.outlineColor.r, t.outlineColor.g, t.outlineColor.b, 1), outlined.front().color)
        << "outline first, text on top";
    EXPECT_EQ(t.color, outlined.back().color);
    // Each outlined glyph reaches the outline's width beyond the glyph (the canvas is 1:1 here).
    const Bounds glyph = bounds({plain.begin(), plain.begin() + 6}),
                 ring = bounds({outlined.begin(), outlined.begin() + 6});
    EXPECT_FLOAT_EQ(glyph.x0 - t.outlineWidth, ring.x0);
    EXPECT_FLOAT_EQ(glyph.y1 + t.outlineWidth, ring.y1);
    t.outline = false;
    t.shadow = true;
    EXPECT_EQ(2 * plain.size(), paintVertices().size());
}

// A glyph's outline is the glyph laid down at eight points round it, each at the outline's
// alpha, one over the other: what two copies cover is darker than what one does, and the glyph's
// own place stays clear where no copy reaches it.
TEST(Outline, EightCopiesRoundTheGlyphLayeredAtTheirAlpha) {
    engine::Font::Bitmap dot;
    dot.width = dot.height = 1;
    dot.left = 3;
    dot.top = -5;
    dot.coverage = {255};
    const auto ring = engine::outlineOf(dot, {2, 128});
    ASSERT_EQ(5, ring.width);
    ASSERT_EQ(5, ring.height);
    EXPECT_EQ(1, ring.left);
    EXPECT_EQ(-7, ring.top);
    auto at = [&](const engine::Font::Bitmap& b, int x, int y) {
        return static_cast<int>(b.coverage[static_cast<std::size_t>(y) * b.width + x]);
    };
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int dx = std::abs(x - 2), dy = std::abs(y - 2);
            const bool copy = (dx + dy == 2 && (dx == 0 || dy == 0)) || (dx == 1 && dy == 1);  // 2 across, 1 diagonal
            EXPECT_EQ(copy ? 128 : 0, at(ring, x, y)) << x << "," << y;
        }
    }
    engine::Font::Bitmap bar;
    bar.width = 2;
    bar.height = 1;
    bar.coverage = {255, 255};
    const auto around = engine::outlineOf(bar, {1, 128});
    const float a = 128.0f / 255.0f;
    EXPECT_EQ(128, at(around, 1, 1)) << "one copy: the bar's right pixel, laid down a pixel to the left";
    EXPECT_EQ(static_cast<int>(std::lround(255 * (1 - (1 - a) * (1 - a)))), at(around, 2, 0)) << "two copies over it";
}

TEST_F(UiTest, TextStaysCrispAtFullHd) {
    auto& o = element("title", {0.5f, 0.5f}, {0, 0}, {600, 100});
    o.addComponent<engine::UiText>().text = "Rovanta";
    // At 1920x1080 the canvas scales by 1.5: glyph quads start on whole pixels and are rasterized
    // at the scaled size (not stretched), so their pixel size is their atlas size, and the batch
    // says so (drawn unfiltered).
    std::vector<engine::OverlayBatch> out;
    ui.paint(out, 1920, 1080);
    ASSERT_EQ(1u, out.size());
    EXPECT_TRUE(out[0].texelPerPixel);
    const auto& v = out[0].vertices;
    ASSERT_FALSE(v.empty());
    auto tex = ui.atlasTexture();
    for (std::size_t i = 0; i < v.size(); i += 6) {
        EXPECT_FLOAT_EQ(std::round(v[i].position.x), v[i].position.x);
        EXPECT_FLOAT_EQ(std::round(v[i].position.y), v[i].position.y);
        EXPECT_NEAR((v[i + 2].uv.x - v[i].uv.x) * tex->width, v[i + 2].position.x - v[i].position.x, 1e-3f);
        EXPECT_NEAR((v[i + 2].uv.y - v[i].uv.y) * tex->height, v[i + 2].position.y - v[i].position.y, 1e-3f);
    }
    // Text bigger than the atlas rasterizes is stretched, and filtered.
    o.getComponent<engine::UiText>()->fontSize = 300;
    out.clear();
    ui.paint(out, 1920, 1080);
    ASSERT_EQ(1u, out.size());
    EXPECT_FALSE(out[0].texelPerPixel);
}

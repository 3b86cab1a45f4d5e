// The real window and OpenGL renderer, looking at the demo scene's pixels.
#include "engine/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/demo_scene.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_pass.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Mean colour of a rectangle given in fractions of the picture.
    engine::Color mean(float x0, float y0, float x1, float y1) const {
        double s[3] = {0, 0, 0};
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                for (int c = 0; c < 3; ++c) s[c] += p[c];
                ++n;
            }
        }
        return {static_cast<float>(s[0] / n / 255), static_cast<float>(s[1] / n / 255),
                static_cast<float>(s[2] / n / 255)};
    }
};

Picture load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

std::string outputPath(const char* name) { return std::string(ROVANTA_BINARY_DIR) + "/" + name; }

TEST(RenderWindow, DemoScreenshotShowsSkyAboveRoad) {
    engine::Engine e(7);
    auto window = engine::Window::open(e, "render test");
    if (!window) GTEST_SKIP() << "no display";
    e.time().vSync = false;
    auto& renderer = e.addSystem<engine::GlRenderer>(e, *window);
    ASSERT_TRUE(renderer.ready());
    app::buildDemoScene(e);
    // Into the first braking (tail light glowing, skid marks) so that every feature is drawn.
    for (int i = 0; i < 250; ++i) e.runFrame(1.0f / 60);

    std::string path = outputPath("render_demo.png");
    std::filesystem::remove(path);
    bool reported = false;
    renderer.onScreenshot = [&](const std::string& p, bool ok) { reported = ok && p == path; };
    renderer.requestScreenshot(path);
    e.runFrame(1.0f / 60);
    EXPECT_TRUE(reported);
    EXPECT_FALSE(renderer.screenshotPending());
    EXPECT_GT(renderer.stats().drawCalls, 3);
    // Static batching: the 160 prop meshes (and their shadows) cost a handful of draws.
    EXPECT_LT(renderer.stats().drawCalls, 40);
    // Once drawn, a batch keeps no copy of its geometry in memory, but its size and triangles.
    int batches = 0;
    for (auto* m : e.scene().find("Props")->getComponentsInChildren<engine::MeshRenderer>()) {
        if (m->object().name() != "StaticBatch") continue;
        ++batches;
        EXPECT_TRUE(m->mesh->data().positions.empty());
        EXPECT_GT(m->mesh->triangleCount(), 0u);
        EXPECT_GT(m->mesh->bounds().extents().length(), 0);
    }
    EXPECT_GT(batches, 0);

    Picture pic = load(path);
    ASSERT_EQ(pic.width, window->width());
    ASSERT_EQ(pic.height, window->height());

    // Sky at the top: blue over red, bright.
    engine::Color sky = pic.mean(0.0f, 0.0f, 1.0f, 0.08f);
    EXPECT_GT(sky.b, sky.r + 0.1f);
    EXPECT_GT(sky.b, 0.6f);
    // Road at the bottom centre: grey asphalt, neither green nor blue.
    engine::Color road = pic.mean(0.4f, 0.9f, 0.6f, 1.0f);
    EXPECT_NEAR(road.r, road.g, 0.06f);
    EXPECT_NEAR(road.g, road.b, 0.08f);
    EXPECT_GT(road.g, 0.15f);
    EXPECT_LT(road.g, 0.6f);
    // Grass beside the road, left of the middle: green leads.
    engine::Color grass = pic.mean(0.0f, 0.45f, 0.08f, 0.55f);
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);
}

// The sky's colour towards a direction, as the renderer means it: the gradient by height and
// the sun's disc and glow.
engine::Color skyToward(const engine::Environment& env, engine::Vector3 dir) {
    using engine::Color;
    const engine::Vector3 toSun = -env.sunDirection.normalized();
    Color c = dir.y > 0 ? engine::lerp(env.skyHorizon, env.skyTop, std::sqrt(dir.y))
                        : engine::lerp(env.skyHorizon, env.skyBottom, std::clamp(-dir.y * 6, 0.0f, 1.0f));
    const float s = std::max(engine::dot(dir, toSun), 0.0f);
    const float t = std::clamp((s - 0.9994f) / 0.0003f, 0.0f, 1.0f);
    const float sun = t * t * (3 - 2 * t) * 0.9f + std::pow(s, 20.0f) * 0.18f;
    return {std::min(1.0f, c.r + env.sunColor.r * sun), std::min(1.0f, c.g + env.sunColor.g * sun),
            std::min(1.0f, c.b + env.sunColor.b * sun)};
}

TEST(RenderWindow, SkyHasItsGradientAndTheSun) {
    engine::Engine e;
    auto window = engine::Window::open(e, "sky test");
    if (!window) GTEST_SKIP() << "no display";
    auto& renderer = e.addSystem<engine::GlRenderer>(e, *window);
    ASSERT_TRUE(renderer.ready());
    // A level camera looking north, the sun ahead and up: the horizon across the middle, the
    // sun near the top.
    e.scene().create("camera").addComponent<engine::Camera>();
    const engine::Vector3 toSun = engine::Vector3{0, 0.5f, 1}.normalized();
    renderer.environment.sunDirection = -toSun;
    const std::string path = outputPath("render_sky.png");
    std::filesystem::remove(path);
    renderer.requestScreenshot(path);
    e.runFrame(1.0f / 60);
    const Picture pic = load(path);
    ASSERT_GT(pic.width, 0);

    const float tanHalf = std::tan(30 * engine::kDeg2Rad),
                aspect = static_cast<float>(pic.width) / static_cast<float>(pic.height);
    auto at = [&](int x, int y) {
        const unsigned char* p = &pic.rgb[(static_cast<std::size_t>(y) * pic.width + x) * 3];
        return engine::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
    };
    auto toward = [&](int x, int y) {
        const float u = (2 * (static_cast<float>(x) + 0.5f) / static_cast<float>(pic.width) - 1) * tanHalf * aspect;
        const float v = (1 - 2 * (static_cast<float>(y) + 0.5f) / static_cast<float>(pic.height)) * tanHalf;
        return engine::Vector3{u, v, 1}.normalized();
    };
    for (int i = 0; i <= 12; ++i) {
        for (int j = 0; j <= 12; ++j) {
            const int x = (pic.width - 1) * i / 12, y = (pic.height - 1) * j / 12;
            const engine::Vector3 dir = toward(x, y);
            if (engine::dot(dir, toSun) > 0.999f) continue;  // the disc's edge, checked below
            const engine::Color want = skyToward(renderer.environment, dir), got = at(x, y);
            EXPECT_NEAR(got.r, want.r, 0.04f) << x << "," << y;
            EXPECT_NEAR(got.g, want.g, 0.04f) << x << "," << y;
            EXPECT_NEAR(got.b, want.b, 0.04f) << x << "," << y;
        }
    }
    // The sun's disc: white hot at its centre, a glow round it.
    const int sunX = pic.width / 2,
              sunY = static_cast<int>((1 - 0.5f / tanHalf) * 0.5f * static_cast<float>(pic.height));
    const engine::Color disc = at(sunX, sunY), beside = at(sunX + pic.height / 8, sunY),
                        far = at(sunX + pic.height / 2, sunY);
    EXPECT_GT(disc.b, 0.97f);
    EXPECT_GT(disc.r, beside.r + 0.1f);
    EXPECT_GT(beside.r, far.r + 0.03f);
}

// A screenshot of the next frame.
Picture shoot(engine::Engine& e, engine::Renderer& renderer, const char* name) {
    const std::string path = outputPath(name);
    std::filesystem::remove(path);
    renderer.requestScreenshot(path);
    e.runFrame(1.0f / 60);
    return load(path);
}

// A sheet held up to the sun casts its shadow on the ground away from the sun; the shadow is
// drawn from the faces turned to the sun, so a sheet facing up casts one.
TEST(RenderWindow, ASheetFacingTheSunCastsItsShadowAwayFromIt) {
    engine::Engine e;
    auto window = engine::Window::open(e, "shadow test");
    if (!window) GTEST_SKIP() << "no display";
    e.time().vSync = false;
    auto& renderer = e.addSystem<engine::GlRenderer>(e, *window);
    ASSERT_TRUE(renderer.ready());
    renderer.environment.sunDirection = engine::Vector3{1, -1, 0}.normalized();  // shadows fall towards +x
    renderer.environment.fog = false;
    renderer.setGroundQuery([](engine::Vector3, float& height, engine::Vector3& normal) {
        height = 0;
        normal = engine::Vector3::up();
        return true;
    });
    auto& camera = e.scene().create("camera");
    camera.setPosition({0, 8, 0});
    camera.setRotation(engine::Quaternion::euler(90, 0, 0));  // looking straight down, +x to the right
    camera.addComponent<engine::Camera>();
    auto grey = engine::Material::make("ground", engine::Color(0.6f, 0.6f, 0.6f));
    e.scene().create("ground").addComponent<engine::MeshRenderer>(
        engine::Mesh::make(engine::buildPlane(20, 20), "ground"), grey);
    auto& sheet = e.scene().create("sheet");
    sheet.setPosition({0, 1, 0});
    sheet.addComponent<engine::MeshRenderer>(engine::Mesh::make(engine::buildPlane(1, 1), "sheet"), grey, true);
    const Picture pic = shoot(e, renderer, "render_shadow.png");
    ASSERT_GT(pic.width, 0);
    // The ground 1.2 m either side of the middle: in the sheet's shadow towards +x, lit towards -x.
    const int d = static_cast<int>(1.2f / (8 * std::tan(30 * engine::kDeg2Rad)) * static_cast<float>(pic.height) / 2);
    const engine::Color shaded = pic.mean(0.5f + static_cast<float>(d - 4) / pic.width, 0.49f,
                                          0.5f + static_cast<float>(d + 4) / pic.width, 0.51f);
    const engine::Color lit = pic.mean(0.5f - static_cast<float>(d + 4) / pic.width, 0.49f,
                                       0.5f - static_cast<float>(d - 4) / pic.width, 0.51f);
    EXPECT_LT(shaded.g, lit.g * 0.8f) << "shaded " << shaded.g << ", lit " << lit.g;
    EXPECT_GT(shaded.g, lit.g * 0.3f);
}

// A picture changed in parts after it was first drawn (each part re-sent on its own, with its
// smaller levels) draws the same pixels as the same picture sent whole, near and far.
TEST(RenderWindow, TextureChangedInPartsDrawsLikeOneSentWhole) {
    engine::Engine e;
    auto window = engine::Window::open(e, "texture test");
    if (!window) GTEST_SKIP() << "no display";
    auto& renderer = e.addSystem<engine::GlRenderer>(e, *window);
    ASSERT_TRUE(renderer.ready());
    renderer.environment.fog = false;
    auto& cam = e.scene().create("camera");
    cam.addComponent<engine::Camera>();
    cam.setPosition({0, 10, 0});
    cam.setRotation(engine::Quaternion::euler(90, 0, 0));  // looking down

    auto picture = engine::Texture::make("parts", 64, 64);
    picture->mipLevels = 3;
    engine::Random rng(5);
    auto scribble = [&](engine::Texture::Region r) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x)
                picture->setPixel(x, y, engine::Color(rng.value(), rng.value(), rng.value()));
        }
    };
    scribble({0, 0, 64, 64});
    auto material = engine::Material::make("parts", engine::Color::white(), false);
    material->texture = picture;
    // The same picture at about 130, 33 and 16 pixels across: levels 0 to 3 are all drawn.
    const float sides[] = {2.0f, 0.5f, 0.25f};
    for (int i = 0; i < 3; ++i) {
        auto& quad = e.scene().create("quad");
        quad.setPosition({-2.5f + 2.2f * static_cast<float>(i), 0, 0});
        quad.addComponent<engine::MeshRenderer>(engine::Mesh::make(engine::buildPlane(sides[i], sides[i])), material);
    }
    e.runFrame(1.0f / 60);

    // Parts off the 8-pixel blocks of the levels, one frame with a single change and one with
    // several, overlapping.
    scribble({5, 9, 7, 3});
    picture->changed({5, 9, 7, 3});
    e.runFrame(1.0f / 60);
    for (engine::Texture::Region r :
         {engine::Texture::Region{30, 2, 20, 1}, {40, 40, 24, 24}, {0, 60, 3, 4}, {44, 50, 3, 3}}) {
        scribble(r);
        picture->changed(r);
    }
    const Picture parts = shoot(e, renderer, "render_texture_parts.png");

    auto whole = std::make_shared<engine::Texture>(*picture);
    whole->changes.clear();
    material->texture = whole;
    const Picture sentWhole = shoot(e, renderer, "render_texture_whole.png");
    ASSERT_GT(parts.width, 0);
    ASSERT_EQ(parts.rgb.size(), sentWhole.rgb.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < parts.rgb.size(); ++i) differ += parts.rgb[i] != sentWhole.rgb[i];
    EXPECT_EQ(differ, 0u);
}

// Two eyes, as a headset draws them: each camera into a target of its own, and a pass of each
// onto its half of the bottom of the screen, over the screen's own camera (the top half). The
// left pass copies its target; the right one flips and dims it through its shader.
TEST(RenderWindow, CamerasDrawIntoTargetsThatPassesSampleOntoTheScreen) {
    engine::Engine e;
    auto window = engine::Window::open(e, "target test");
    if (!window) GTEST_SKIP() << "no display";
    auto& renderer = e.addSystem<engine::GlRenderer>(e, *window);
    ASSERT_TRUE(renderer.ready());
    renderer.environment.fog = false;
    // Seen from above, +x to the right and +z up the picture: red on the left, and green nearer
    // over its upper half. The green is drawn first (near to far), so without a depth buffer in
    // the target the red would cover it.
    auto plane = [&](engine::Vector3 at, float side, engine::Color c) {
        auto& o = e.scene().create("plane");
        o.setPosition(at);
        o.addComponent<engine::MeshRenderer>(engine::Mesh::make(engine::buildPlane(side, side)),
                                             engine::Material::make("plain", c, false));
    };
    plane({-20, 0, 0}, 40, {1, 0, 0});
    plane({-10, 1, 10}, 20, {0, 1, 0});
    auto eye = [&](std::shared_ptr<engine::RenderTarget> target) -> engine::Camera& {
        auto& o = e.scene().create("eye");
        o.setPosition({0, 10, 0});
        o.setRotation(engine::Quaternion::euler(90, 0, 0));
        auto& c = o.addComponent<engine::Camera>();
        c.target = std::move(target);
        c.clear = engine::CameraClear::DepthOnly;  // black round the planes: the target's own clear
        return c;
    };
    auto left = engine::RenderTarget::make("left eye", 320, 180),
         right = engine::RenderTarget::make("right eye", 200, 200);
    eye(left);
    eye(right);
    eye(nullptr).depth = -10;  // the screen's, drawn after the eyes all the same
    auto& copy = e.scene().create("left lens").addComponent<engine::PostPass>();
    copy.source = left;
    copy.viewport = {0, 0, 0.5f, 0.5f};
    auto& flip = e.scene().create("right lens").addComponent<engine::PostPass>();
    flip.source = right;
    flip.viewport = {0.5f, 0, 0.5f, 0.5f};
    flip.shader =
        "uniform vec4 uTint;\nvoid main() { outColor = texture(uSource, vec2(1.0 - vUv.x, vUv.y)) * uTint; }\n";
    flip.params = {{"uTint", {0.5f, 0.5f, 0.5f, 1}}};
    const Picture pic = shoot(e, renderer, "render_targets.png");
    ASSERT_GT(pic.width, 0);

    auto expectNear = [&](float x, float y, engine::Color want, const char* what) {
        const engine::Color got = pic.mean(x - 0.02f, y - 0.02f, x + 0.02f, y + 0.02f);
        EXPECT_NEAR(got.r, want.r, 0.02f) << what;
        EXPECT_NEAR(got.g, want.g, 0.02f) << what;
        EXPECT_NEAR(got.b, want.b, 0.02f) << what;
    };
    // Rows from the top of the picture: the passes fill its lower half.
    expectNear(0.125f, 0.625f, {0, 1, 0}, "left eye, green on the upper left");
    expectNear(0.125f, 0.875f, {1, 0, 0}, "left eye, red on the lower left");
    expectNear(0.375f, 0.75f, {0, 0, 0}, "left eye, nothing on the right");
    expectNear(0.875f, 0.625f, {0, 0.5f, 0}, "right eye flipped and dimmed, green on the upper right");
    expectNear(0.875f, 0.875f, {0.5f, 0, 0}, "right eye flipped and dimmed, red on the lower right");
    expectNear(0.625f, 0.75f, {0, 0, 0}, "right eye, nothing on the left");
    // The screen's own camera above them, the same view over the whole screen: the green of its
    // upper left quarter shows in the picture's top half.
    expectNear(0.25f, 0.25f, {0, 1, 0}, "the screen's view");
    expectNear(0.75f, 0.25f, {0, 0, 0}, "the screen's view, nothing on the right");
}

// The demo drawn into a target of the screen's size and copied onto the screen looks as it does
// drawn onto the screen: sky, meshes, shadows (the target's stencil), particles, skid marks.
TEST(RenderWindow, TheDemoThroughATargetLooksAsItDoesOnTheScreen) {
    engine::Engine e(7);
    auto window = engine::Window::open(e, "target demo test");
    if (!window) GTEST_SKIP() << "no display";
    e.time().vSync = false;
    auto& renderer = e.addSystem<engine::GlRenderer>(e, *window);
    ASSERT_TRUE(renderer.ready());
    app::buildDemoScene(e);
    for (int i = 0; i < 250; ++i) e.runFrame(1.0f / 60);
    // Frames of no time: nothing moves between the two pictures.
    auto still = [&](const char* name) {
        const std::string path = outputPath(name);
        std::filesystem::remove(path);
        renderer.requestScreenshot(path);
        e.runFrame(0);
        return load(path);
    };
    const Picture direct = still("render_demo_direct.png");
    auto* camera = e.scene().find("DemoCamera")->getComponent<engine::Camera>();
    camera->target = engine::RenderTarget::make("view", window->width(), window->height());
    e.scene().create("copy").addComponent<engine::PostPass>().source = camera->target;
    const Picture through = still("render_demo_through.png");
    ASSERT_GT(direct.width, 0);
    ASSERT_EQ(direct.rgb.size(), through.rgb.size());
    // Mesa rasterizes a window's buffer upside down and a target the right way up: a texture's
    // level can come out a hair different (a step or two of 255), and a pixel on an edge may
    // fall the other way. Missing depth or stencil in the target would change whole shapes.
    std::size_t off = 0, far = 0;
    for (std::size_t i = 0; i < direct.rgb.size(); ++i) {
        const int d = std::abs(direct.rgb[i] - through.rgb[i]);
        off += d > 0;
        far += d > 2;
    }
    EXPECT_LT(far, direct.rgb.size() / 10000) << off << " values differ at all";
}

// Text drawn after the first frames (glyphs the atlas had not held, and more than fit its first
// size) shows at once.
TEST(RenderWindow, GlyphsAddedLaterShow) {
    engine::Engine e;
    auto window = engine::Window::open(e, "text test");
    if (!window) GTEST_SKIP() << "no display";
    auto& renderer = e.addSystem<engine::GlRenderer>(e, *window);
    ASSERT_TRUE(renderer.ready());
    auto& ui = e.addSystem<engine::UiSystem>(e);
    if (!ui.fontsLoaded()) GTEST_SKIP() << "no fonts";
    renderer.addOverlayPainter(&ui);
    auto& canvas = e.scene().create("canvas");
    canvas.addComponent<engine::Canvas>();
    auto label = [&](const std::string& text, float x, float size) {
        auto& o = e.scene().create(text, &canvas);
        o.addComponent<engine::UiRect>().place({0, 0}, {x, 40}, {200, 200});
        auto& t = o.addComponent<engine::UiText>();
        t.text = text;
        t.fontSize = size;
        t.color = engine::Color::white();
        return &o;
    };
    label("1", 0, 120);
    e.runFrame(1.0f / 60);
    // Every digit at many sizes fills the first size of the atlas several times over.
    for (int size = 20; size <= 100; size += 8) {
        auto* o = label("0123456789", 0, static_cast<float>(size));
        o->getComponent<engine::UiRect>()->place({0, 0}, {-4000, 0}, {1200, 200});  // off the screen
    }
    e.runFrame(1.0f / 60);
    label("W", 300, 120);
    label("%", 600, 120);
    const Picture pic = shoot(e, renderer, "render_glyphs.png");
    ASSERT_GT(pic.width, 0);
    // Screen canvases lay out at 1280x720: the boxes in fractions of the picture.
    for (float x : {0.0f, 300.0f, 600.0f}) {
        const engine::Color c = pic.mean((x + 40) / 1280, 80.0f / 720, (x + 160) / 1280, 190.0f / 720);
        EXPECT_GT(c.r, 0.1f) << "glyph at " << x;
        EXPECT_NEAR(c.r, c.b, 0.02f);
    }
    EXPECT_LT(pic.mean(0.8f, 0.6f, 1.0f, 1.0f).r, 0.01f);
    EXPECT_GT(ui.atlasTexture()->height, 256);
}

// A size in the config larger than the display (a slip of the finger: 100000) opens a window
// the display can show, not one of gigabytes.
TEST(RenderWindow, AWindowNeverAsksForMoreThanTheDisplay) {
    engine::Engine e;
    e.config().set("window.width", "100000");
    e.config().set("window.height", "100000");
    auto window = engine::Window::open(e, "size test");
    if (!window) GTEST_SKIP() << "no display";
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    EXPECT_LE(w, usable.w);
    EXPECT_LE(h, usable.h);
    EXPECT_GT(w, 0);
}

TEST(RenderWindow, ResizeIsRememberedInTheConfig) {
    engine::Engine e;
    auto window = engine::Window::open(e, "resize test");
    if (!window) GTEST_SKIP() << "no display";
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.windowID = SDL_GetWindowID(window->sdlWindow());
    ev.window.event = SDL_WINDOWEVENT_RESIZED;
    ev.window.data1 = 900;
    ev.window.data2 = 500;
    window->handleEvent(ev);
    window.reset();  // a pending size is written when the window closes
    EXPECT_EQ(e.config().getInt("window.width"), 900);
    EXPECT_EQ(e.config().getInt("window.height"), 500);

    // The next window opens at the remembered size; closing it asks the engine to quit.
    auto again = engine::Window::open(e, "resize test");
    ASSERT_TRUE(again);
    int w = 0, h = 0;
    SDL_GetWindowSize(again->sdlWindow(), &w, &h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 500);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    again->handleEvent(quit);
    EXPECT_TRUE(e.quitRequested());
}

}  // namespace

// What the GPU holds is not kept in memory too: a mesh drawn once keeps only its size, unless it
// asked to be kept; the warm-up sends what is not in view yet (far versions too) and leaves what
// is switched off alone.
TEST(RenderWindow, DrawnMeshesLetTheirCopiesGoAndTheWarmUpSendsTheRest) {
    engine::Engine e;
    auto window = engine::Window::open(e, "mesh memory test");
    if (!window) GTEST_SKIP() << "no display";
    e.time().vSync = false;
    auto& renderer = e.addSystem<engine::GlRenderer>(e, *window);
    ASSERT_TRUE(renderer.ready());
    auto paint = engine::Material::make("paint", engine::Color::white());
    auto boxAt = [&](engine::Vector3 at) -> engine::MeshRenderer& {
        engine::SceneObject& o = e.scene().create("box");
        o.setPosition(at);
        return o.addComponent<engine::MeshRenderer>(engine::Mesh::make(engine::buildBox({1, 1, 1})), paint);
    };
    e.scene().create("camera").addComponent<engine::Camera>();
    engine::MeshRenderer& seen = boxAt({0, 0, 5});
    engine::MeshRenderer& kept = boxAt({1, 0, 5});
    kept.mesh->setDrawnOnly(false);
    engine::MeshRenderer& behind = boxAt({0, 0, -5});
    behind.farMesh = engine::Mesh::make(engine::buildBox({1, 1, 1}));
    behind.farDistance = 100;
    engine::MeshRenderer& off = boxAt({0, 0, -6});
    off.setEnabled(false);

    e.runFrame(1.0f / 60);
    EXPECT_TRUE(seen.mesh->released());
    EXPECT_EQ(seen.mesh->triangleCount(), 12u);
    EXPECT_FALSE(kept.mesh->released());
    EXPECT_EQ(kept.mesh->data().triangleCount(), 12u);
    EXPECT_FALSE(behind.mesh->released());  // not drawn yet

    renderer.warmUp();
    EXPECT_TRUE(behind.mesh->released());
    EXPECT_TRUE(behind.farMesh->released());
    EXPECT_FALSE(off.mesh->released());
    e.runFrame(1.0f / 60);  // the frame that draws each shader it has nothing for draws as ever
    EXPECT_GT(renderer.stats().drawCalls, 0);
}

/*
 * Builds four small pieces of interface in code, namely a daily-reward dialog, a rating dialog
 * with five stars, a promotion tile and a lap timer mounted in the first-person view, and paints
 * the star and promotion pictures pixel by pixel. The builders only create and lay out objects: a
 * click leaves as a named message to a target object, and whatever handles it has to be attached
 * elsewhere. Where a caller must fill in or switch parts later, the builder returns pointers to
 * them, and the scene objects they point to have to outlive their use. Both dialogs are finished
 * first and then hidden, so the caller activates the root to show them.
 */
#include "content/small_screens.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string>

#include "content/mesh_kit.h"
#include "content/messages.h"
#include "content/palette.h"
#include "content/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace rovanta {

namespace pal = palette;
using engine::Color;
using engine::SceneObject;
using engine::UiButton;

namespace {

// Appends to the click list, so calling it twice on one button sends both messages. The entry
// stores the address of `to`, which therefore has to stay alive as long as the button can be
// clicked. Without `arg` the message goes out with an empty Value.
void sendOnClick(UiButton& b, SceneObject& to, msg::Message m, engine::Value arg = {}) {
    b.onClick.push_back({&to, std::string(m), arg});
}

// A five-pointed star on a clear ground, `size` pixels square.
std::shared_ptr<engine::Texture> starPicture(const std::string& name, Color colour, int size = 64) {
    // The ground has zero alpha and only pixels inside the star are written, so whatever lies
    // behind the picture shows around it.
    auto picture = engine::Texture::make(name, size, size, Color{0, 0, 0, 0});
    std::array<float, 20> corners{};  // x, y of the ten corners, outer and inner in turn
    // Ten corners 36 degrees apart, starting at -90 degrees. Even ones lie on the outer radius and
    // odd ones on the inner; at 64 pixels these are 30.72 and 12.8.
    for (int k = 0; k < 10; ++k) {
        const float a = engine::kPi * (-0.5f + 0.2f * static_cast<float>(k));
        const float r = (k % 2 == 0 ? 0.48f : 0.2f) * static_cast<float>(size);
        corners[static_cast<std::size_t>(2 * k)] = 0.5f * static_cast<float>(size) + r * std::cos(a);
        // The centre sits at 0.53 of the height rather than half because a five-pointed star
        // reaches further towards its single point than towards its two feet. The outer corners
        // then span about 0.05 to 0.92 of the height, which nearly evens the margins.
        corners[static_cast<std::size_t>(2 * k + 1)] = 0.53f * static_cast<float>(size) + r * std::sin(a);
    }
    // The number of bytes a pixel is worked out from the buffer instead of assumed: 16384 entries
    // for 64 by 64 pixels give 4. A `size` of zero would divide by zero here.
    const int channels = static_cast<int>(picture->pixels.size()) / (size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Tests the middle of the pixel, not its corner, so the shape is not shifted by half a
            // pixel.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            bool inside = false;
            // Even-odd test: a ray from the pixel towards larger x flips `inside` at each edge it
            // crosses, and an odd number of crossings means inside. `j` trails `i` by one and
            // starts at 9, so the edge from the last corner back to the first is counted too.
            for (std::size_t i = 0, j = 9; i < 10; j = i++) {
                const float xi = corners[2 * i], yi = corners[2 * i + 1], xj = corners[2 * j], yj = corners[2 * j + 1];
                // The first half holds only when the edge's ends lie on different sides of the
                // pixel's row. It must stay first: it rules out level edges, for which the
                // division by yj - yi would be by zero.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
            }
            if (!inside) continue;
            auto* p = &picture->pixels[static_cast<std::size_t>((y * size + x) * channels)];
            const std::array<float, 4> c{colour.r, colour.g, colour.b, colour.a};
            // Colour parts are expected in 0 to 1 and scaled to 0 to 255. The colour array has
            // four entries, so this holds for up to four channels.
            for (int ch = 0; ch < channels; ++ch)
                p[ch] = static_cast<std::uint8_t>(std::lround(c[static_cast<std::size_t>(ch)] * 255));
        }
    }
    return picture;
}

}  // namespace

// Returns the dialog's root, hidden, and not the box that carries the texts. "+100" is only the
// starting text of the object "amount"; a different reward has to be written there before the
// screen is shown.
SceneObject& buildRewardScreen(SceneObject& menuObject) {
    SceneObject& box = ui::dialog(menuObject, "rewardScreen", {560, 300}, "DAILY REWARD", pal::positive);
    SceneObject& root = *box.parent();
    ui::textAt(box, "amount", {0.5f, 0}, {0, 120}, {500, 70}, "+100", pal::textTitle, pal::accent);
    ui::textAt(box, "text", {0.5f, 0}, {0, 180}, {500, 36}, "Cash for riding again today.", pal::textSmall, pal::text);
    UiButton& ok = ui::button(box, "ok", {0.5f, 1}, {0, -26}, {200, 60}, "OK");
    // The root travels as the argument so that the one `close` message tells the menu object which
    // screen it is about.
    sendOnClick(ok, menuObject, msg::close, engine::ObjectRef(&root));
    root.setActive(false);
    return root;
}

// Both the stars and the two buttons send to the box, not to the menu object, so the component
// that reacts to them belongs on `d.box`. Nothing here adds it.
RateUsDialog buildRateUsDialog(SceneObject& menuObject) {
    RateUsDialog d;
    SceneObject& box = ui::dialog(menuObject, "rateusPanel", {600, 360}, "ENJOYING ROVANTA?");
    d.box = &box;
    // The dialog helper returns the inner box; its parent is the object to show or hide, so that
    // the whole dialog goes with it.
    d.root = box.parent();
    ui::textAt(box, "text", {0.5f, 0}, {0, 100}, {540, 36}, "Tell other riders what you think of it.", pal::textSmall,
               pal::text);
    // Two pictures serve all five stars. They are kept in the result so that a rating can be shown
    // by swapping sprites, without painting anything again.
    d.starOn = starPicture("starOn", pal::accent);
    d.starOff = starPicture("starOff", pal::panelBorder);
    for (int s = 0; s < 5; ++s) {
        // Centres run from -190 to 190 in steps of 95; with buttons 84 wide that leaves gaps of 11
        // and keeps the row centred in the box.
        UiButton& star = ui::plainButton(box, fmt::format("star{}", s), {0.5f, 0},
                                         {-190 + 95 * static_cast<float>(s), 180}, {84, 84}, pal::panel);
        SceneObject& picture = ui::element(star.object(), "picture", {0.5f, 0.5f}, {0, 0}, {68, 68});
        auto& image = picture.addComponent<engine::UiImage>();
        image.sprite = d.starOff;
        image.raycastTarget = false;
        // Pushed in the loop's order, so `stars[s]` is the picture of the button that sends `s`.
        // The numbers run from 0 to 4: a click on the third star sends 2, which stands for three
        // lit stars if the row fills from the left.
        d.stars.push_back(&image);
        sendOnClick(star, box, msg::OnClickStar, s);
    }
    sendOnClick(ui::button(box, "rate", {0.5f, 1}, {-120, -26}, {200, 60}, "RATE"), box, msg::OnClickRateUs);
    sendOnClick(ui::button(box, "later", {0.5f, 1}, {120, -26}, {200, 60}, "LATER", pal::secondary), box, msg::OnLater);
    d.root->setActive(false);
    return d;
}

// The icon gets no sprite here; the caller sets it through the returned pointer, for instance with
// a picture from promotionIcon.
PromotionTile buildPromotionTile(SceneObject& parent) {
    UiButton& tile = ui::plainButton(parent, "promotion", {1, 1}, {-130, -190}, {200, 170}, pal::panelRaised);
    SceneObject& picture = ui::element(tile.object(), "icon", {0.5f, 0}, {0, 12}, {110, 110});
    auto& icon = picture.addComponent<engine::UiImage>();
    icon.cornerRadius = 18;
    icon.raycastTarget = false;
    ui::textAt(tile.object(), "caption", {0.5f, 1}, {0, -22}, {190, 30}, "MORE FROM US", pal::textSmall,
               pal::textMuted);
    // The tile is its own target, so the component that answers `GetLink` has to sit on the tile
    // object.
    sendOnClick(tile, tile.object(), msg::GetLink);
    return {&tile.object(), &icon};
}

// Paints a 32 by 32 card with three white bars. `index` picks the ground colour and the texture's
// name, while `link` decides only the bar lengths. Each call makes a new texture, so keep the
// result instead of asking again every frame.
std::shared_ptr<const engine::Texture> promotionIcon(std::string_view link, int index) {
    static const std::array<Color, 4> grounds{Color::hex(0x1E6FD9), Color::hex(0x2BB673), Color::hex(0x8E44AD),
                                              Color::hex(0xE8532F)};
    // The remainder wraps the choice round the four colours: index 5 takes entry 1.
    const Color ground = grounds[static_cast<std::size_t>(index) % grounds.size()];
    auto picture = engine::Texture::make(fmt::format("promotion{}", index), 32, 32, ground);
    // Bars of a width and spacing drawn from the identifier, so each game's card looks its own.
    const int channels = static_cast<int>(picture->pixels.size()) / (32 * 32);
    // The same link gives the same bars throughout a run, but the standard does not fix std::hash
    // across library implementations, so the pattern should not be stored or compared between
    // builds.
    std::size_t seed = std::hash<std::string_view>{}(link);
    // Dividing by 7 after each bar moves on to the next base-7 digit of the hash, which gives each
    // bar its own length. A digit of 0 to 6 makes a bar 10 to 22 pixels long, so the longest ends
    // at x = 27. The bars start at rows 6, 14 and 22 and are 4 high, so the last stops at row 25,
    // inside the picture.
    for (int bar = 0; bar < 3; ++bar, seed /= 7) {
        const int y0 = 6 + bar * 8, length = 10 + static_cast<int>(seed % 7) * 2;
        for (int y = y0; y < y0 + 4; ++y) {
            for (int x = 6; x < 6 + length && x < 32; ++x) {
                auto* p = &picture->pixels[static_cast<std::size_t>((y * 32 + x) * channels)];
                // At most three channels are whitened, so a fourth, the alpha, keeps the ground's
                // value.
                for (int ch = 0; ch < std::min(channels, 3); ++ch) p[ch] = 255;
            }
        }
    }
    return picture;
}

// Returns the root and the two text fields, which start empty and stay so until the caller writes
// to them. Everything hangs below the root, so it moves with the first-person body and can be
// shown or hidden as one.
LapTimer buildLapTimer(SceneObject& firstPersonBody) {
    using engine::Quaternion;
    using engine::Vector3;
    engine::Scene& scene = firstPersonBody.scene();
    // On a short stalk over the bars' top clamp, just above where the bars show in the view,
    // turned square to the eye (at the body's origin): 11 by 6 cm.
    const Vector3 at{0, -0.155f, 0.6f};
    SceneObject& root = scene.create("lapTimer", &firstPersonBody);
    root.setLocalPosition(at);
    // The eye is at the body's origin, so `at` is also the line of sight to the timer. Turning +Z
    // along it tilts the timer about 14.5 degrees, from 0.155 down over 0.6 forward. If `at`
    // changes, the tilt follows by itself.
    root.setLocalRotation(Quaternion::lookRotation(at.normalized()));  // its -Z faces the eye
    engine::MeshData housing;
    // Adds to `housing` by reference, so both boxes end up in one mesh and share one renderer. It
    // must not be called once `housing` has been moved into the mesh below.
    const auto box = [&](Vector3 centre, Vector3 size, Color colour) {
        mesh::addBox(housing, engine::Matrix4::trs(centre, Quaternion::identity(), Vector3::one()), size, colour);
    };
    // Centred 0.014 back and 0.025 deep, the housing has its front at z = 0.0015. The screen at
    // -0.001 is thus 2.5 mm nearer the eye; moving either without the other could sink the screen
    // into the housing or make the two flicker.
    box({0, 0, 0.014f}, {0.118f, 0.066f, 0.025f}, Color::hex(0x15171b));
    // The stalk's top, at y = -0.03, reaches 3 mm into the housing, whose underside is at -0.033,
    // so no gap shows between them.
    box({0, -0.05f, 0.016f}, {0.022f, 0.04f, 0.014f}, Color::hex(0x2a2d33));  // the stalk
    root.addComponent<engine::MeshRenderer>(engine::Mesh::make(std::move(housing), "lapTimer"),
                                            engine::Material::make("lapTimer", Color::white()), false);

    // 220 units make 0.11 m and 120 make 0.06 m, which leaves a rim of 4 mm at the sides and 3 mm
    // above and below on the 0.118 by 0.066 housing. Text sizes and offsets below are in these
    // units.
    constexpr float kUnit = 0.0005f;  // metres a canvas unit: the screen is 220 by 120
    SceneObject& face = scene.create("screen", &root);
    face.setLocalPosition({0, 0, -0.001f});  // just off the housing's front
    face.setLocalScale({kUnit, kUnit, kUnit});
    face.addComponent<engine::Canvas>().mode = engine::CanvasMode::world;
    face.addComponent<engine::UiRect>().place({0.5f, 0.5f}, {0, 0}, {220, 120});
    auto& glass = ui::element(face, "glass", {0.5f, 0.5f}, {0, 0}, {212, 112}).addComponent<engine::UiImage>();
    glass.color = Color::hex(0x0e2a33);
    glass.cornerRadius = 8;
    LapTimer t;
    t.root = &root;
    // The two lines share the screen's height: 62 and 40 units plus a margin of 8 for each make
    // 118 of the 120. A larger font or a taller field for one has to be taken from the other.
    t.taem = &ui::textAt(face, "taem", {0.5f, 0}, {0, 8}, {204, 62}, "", 56, Color::hex(0x9fe3ff));
    t.lap = &ui::textAt(face, "lap", {0.5f, 1}, {0, -8}, {204, 40}, "", 32, Color::hex(0x9fe3ff));
    for (engine::UiText* text : {t.taem, t.lap}) text->outline = false;
    return t;
}

}  // namespace rovanta

/*
 * Builds the menu as a tree of UI objects under one menu object, plus the show bike and the rider
 * of the garage. buildMenuScreens() calls the screen builders in a set order, because later ones
 * link back to panels that earlier ones stored in MenuScreens. Buttons hold no logic: a Binder
 * appends messages for the menu object to their click lists, and moving between screens is a pair
 * of close and open messages with the panels as arguments. Ticks, tags and texts that change with
 * the player's state are handed out through MenuScreens. The bike and the rider are trees of
 * jointed parts, so that turning one part carries the parts hung on it.
 */
#include "content/menu_screens.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "content/bike_meshes.h"
#include "content/countries.h"
#include "content/mesh_kit.h"
#include "content/messages.h"
#include "content/palette.h"
#include "content/ui_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace rovanta {

namespace pal = palette;
using engine::Color;
using engine::SceneObject;
using engine::UiButton;
using engine::Value;
using engine::Vector2;
using ui::element;
using ui::label;
using ui::panel;
using ui::textAt;

namespace {

// What the menu's buttons send: to the menu object, whose components take the operations.
struct Binder {
    // Held by reference: the Binder is a local of buildMenuScreens() and is passed down to the
    // builders, which use it without keeping it.
    SceneObject& menu;
    // Appends, so one button can carry several actions, listed in the order they were bound.
    // Several screens are wired in two steps this way, first by their own builder and then by
    // buildMenuScreens().
    void to(UiButton& b, msg::Message m, Value arg = {}) const { b.onClick.push_back({&menu, std::string(m), arg}); }
    // The receiver is still the menu object; the panel to switch travels as the argument.
    void open(UiButton& b, SceneObject& panel) const { to(b, msg::open, engine::ObjectRef(&panel)); }
    void close(UiButton& b, SceneObject& panel) const { to(b, msg::close, engine::ObjectRef(&panel)); }
};

// A child stretched over its whole parent. Nothing here hides it, so a builder whose screen must
// start hidden has to switch it off itself.
SceneObject& screen(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.scene().create(name, &parent);
    o.addComponent<engine::UiRect>().stretch();
    return o;
}

// A screen of the road to a race: it covers what lies below (the main panel stays shown under
// it on a first run) and keeps the pointer and the focus off it.
SceneObject& roadScreen(SceneObject& parent, const std::string& name) {
    SceneObject& o = screen(parent, name);
    auto& dim = o.addComponent<engine::UiImage>();
    dim.color = pal::backdrop;
    // Nearly opaque: about 7 percent of what lies below still shows.
    dim.color.a = 0.93f;
    return o;
}

// A screen's heading across its top.
void heading(SceneObject& s, const std::string& title, const std::string& hint = {}) {
    textAt(s, "title", {0.5f, 0}, {0, 92}, {1000, 60}, title, pal::textTitle, pal::accent);
    // The hint object exists only on screens that pass a text, so a lookup of "hint" can come back
    // empty.
    if (!hint.empty()) textAt(s, "hint", {0.5f, 0}, {0, 140}, {1000, 36}, hint, pal::textSmall, pal::textMuted);
}

// Closes the screen it stands on and then opens the one before it. Both must already exist. The
// object is always named "back", and buildMenuScreens() finds the garage's button by that name to
// add further actions.
UiButton& backButton(SceneObject& s, const Binder& bind, SceneObject& from, SceneObject& to) {
    UiButton& b = ui::button(s, "back", {0, 1}, {130, -44}, {200, 60}, "BACK", pal::panelRaised);
    bind.close(b, from);
    bind.open(b, to);
    return b;
}

// For sentences rather than captions: the text wraps inside the given size and is not bold.
engine::UiText& bodyText(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size,
                         const std::string& text, float fontSize = pal::textBody, Color colour = pal::text) {
    engine::UiText& t = textAt(parent, name, anchor, offset, size, text, fontSize, colour);
    t.wrap = true;
    t.bold = false;
    return t;
}

// A notice with one OK that closes it.
SceneObject& notice(SceneObject& parent, const Binder& bind, const std::string& name, const std::string& title,
                    const std::string& text) {
    SceneObject& box = ui::dialog(parent, name, {560, 280}, title, pal::danger);
    // ui::dialog() returns the inner box, and the box's parent is the dialog as a whole. It is the
    // parent that has to be hidden, closed and handed back; closing the box alone would leave the
    // parent active.
    SceneObject& root = *box.parent();
    bodyText(box, "text", {0.5f, 0}, {0, 110}, {500, 80}, text);
    bind.close(ui::button(box, "ok", {0.5f, 1}, {0, -28}, {200, 62}, "OK"), root);
    root.setActive(false);
    return root;
}

// A question with YES (which also closes it) and NO.
SceneObject& confirmation(SceneObject& parent, const Binder& bind, const std::string& name, const std::string& title,
                          const std::string& text, msg::Message yes) {
    SceneObject& box = ui::dialog(parent, name, {560, 290}, title);
    SceneObject& root = *box.parent();
    bodyText(box, "text", {0.5f, 0}, {0, 110}, {500, 80}, text);
    UiButton& y = ui::button(box, "yes", {0.5f, 1}, {-120, -28}, {200, 62}, "YES", pal::positive);
    // YES sends its operation first and closes the dialog second, while NO does nothing but close.
    // The operation itself is left to whoever handles the message.
    bind.to(y, yes);
    bind.close(y, root);
    bind.close(ui::button(box, "no", {0.5f, 1}, {120, -28}, {200, 62}, "NO", pal::secondary), root);
    root.setActive(false);
    return root;
}

// The number must be a valid index into countries(), as it is not checked. Each call draws the
// flag anew and makes another texture, so callers that need the same flag often should keep the
// result.
std::shared_ptr<engine::Texture> flagPicture(int country) {
    const Country& c = countries()[static_cast<std::size_t>(country)];
    auto picture = engine::Texture::make(c.name, kFlagWidth, kFlagHeight);
    // drawFlag() runs with its default size, the same constants the texture was made with, so the
    // buffer of 64 * 40 * 4 = 10240 bytes matches. Changing one size alone would break that.
    picture->pixels = drawFlag(c.flag);
    return picture;
}

// A flag and a name on a panel in the top-left corner.
struct NamePlate {
    // Plain pointers to components that belong to the plate's objects; they are valid only as long
    // as the plate exists.
    engine::UiImage* flag = nullptr;
    engine::UiText* name = nullptr;
};
// Used for the main panel's header and for the garage's rider, so both show the same layout in the
// same corner. The flag has no picture yet and the name is a placeholder until the returned
// pointers are used to fill them.
NamePlate namePlate(SceneObject& parent, const std::string& name) {
    SceneObject& plate = element(parent, name, {0, 0}, {24, 20}, {360, 64});
    panel(plate);
    SceneObject& flag = element(plate, "flag", {0, 0.5f}, {12, 0}, {60, 38});
    NamePlate p;
    p.flag = &flag.addComponent<engine::UiImage>();
    p.flag->cornerRadius = 4;
    p.flag->raycastTarget = false;
    p.name =
        &textAt(plate, "name", {0, 0.5f}, {86, 0}, {260, 50}, "Player", pal::textBody, pal::text, engine::HAlign::left);
    return p;
}

// --- the main panel ------------------------------------------------------------------------------

// The main panel's buttons that open the other screens.
struct MainButtons {
    // These buttons lead to panels that do not exist while the main panel is being built, so they
    // are returned here and bound later by buildMenuScreens().
    UiButton* garage = nullptr;
    UiButton* settings = nullptr;
    UiButton* profile = nullptr;
    UiButton* exit = nullptr;
};

// Has to run before the other screens: it sets m.mainPanel, which the garage's and the track
// screen's BACK buttons refer to.
MainButtons buildMain(SceneObject& root, const Binder& bind, MenuScreens& m) {
    SceneObject& main = screen(root, "mainPanel");
    m.mainPanel = &main;

    // The header and the cash keep to the corners: the top middle is the banner's.
    const NamePlate header = namePlate(main, "header");
    m.headerFlag = header.flag;
    m.headerName = header.name;

    textAt(main, "logo", {0, 0}, {40, 130}, {560, 110}, "ROVANTA", 104, pal::accent, engine::HAlign::left).shadow =
        true;
    textAt(main, "tagline", {0, 0}, {46, 232}, {560, 36}, "STREET BIKE RACING", pal::textBody, pal::textMuted,
           engine::HAlign::left);

    UiButton& play = ui::button(main, "play", {0, 0}, {40, 300}, {380, 96}, "PLAY");
    // With the pivot in the top-left corner, the offset is where the button starts. PLAY therefore
    // covers y 300 to 396, GARAGE 412 to 482 and PROFILE starts at 498, with 16 between them.
    play.object().getComponent<engine::UiRect>()->pivot = {0, 0};
    // Relies on the child that ui::button() names "caption". The result is used unchecked, here
    // and in the other places that resize a caption.
    play.object().find("caption")->getComponent<engine::UiText>()->fontSize = pal::textHeading;
    bind.to(play, msg::playBtn);
    UiButton& garage = ui::button(main, "garage", {0, 0}, {40, 412}, {380, 70}, "GARAGE", pal::secondary);
    garage.object().getComponent<engine::UiRect>()->pivot = {0, 0};
    UiButton& profile = ui::button(main, "profile", {0, 0}, {40, 498}, {380, 70}, "PROFILE", pal::secondary);
    profile.object().getComponent<engine::UiRect>()->pivot = {0, 0};

    // The bottom bar.
    SceneObject& bar = element(main, "bottomPanel", {0.5f, 1}, {0, -16}, {1080, 84});
    panel(bar);
    m.bottomPanel = &bar;
    // The position in this list is the index used below for colours and messages, so a caption
    // cannot be moved without moving its binding.
    const char* captions[6] = {"SETTINGS", "SHARE", "DAILY +100", "MORE GAMES", "+1000 CASH", "EXIT"};
    std::array<UiButton*, 6> b{};
    for (std::size_t i = 0; i < 6; ++i) {
        // Centres run from -450 to 450 in steps of 180. Buttons 168 wide leave gaps of 12 and a
        // margin of 6 at each end of the 1080 bar.
        const float x = -450 + 180 * static_cast<float>(i);
        b[i] = &ui::button(bar, fmt::format("b{}", i), {0.5f, 0.5f}, {x, 0}, {168, 60}, captions[i],
                           i == 2 || i == 4 ? pal::positive
                           : i == 5         ? pal::danger
                                            : pal::panelRaised);
        b[i]->object().find("caption")->getComponent<engine::UiText>()->fontSize = 20;
    }
    bind.to(*b[1], msg::saadaShare);
    bind.to(*b[2], msg::keemayWalaShare);
    m.shareWala = b[2];
    bind.to(*b[3], msg::MoreGame);
    // The amount is sent with the message and also written in the caption, so the two have to be
    // changed together.
    bind.to(*b[4], msg::OnInnappPurchase, 1000);

    m.promotion = buildPromotionTile(main);

    // Filled by position: garage, settings, profile, exit. All four have the same type, so a
    // swapped pair would compile and open the wrong screens.
    return {&garage, b[0], &profile, b[5]};
}

// --- the garage ----------------------------------------------------------------------------------

void buildGarage(SceneObject& root, const Binder& bind, MenuScreens& m) {
    // Leaves the panel active and without a way back; buildMenuScreens() adds the BACK button and
    // hides the panel afterwards.
    SceneObject& g = screen(root, "garagePanel");
    const std::array<Color, kBikeColours> tints = bikeColourTints();

    textAt(g, "title", {0.5f, 0}, {0, 96}, {400, 50}, "GARAGE", pal::textHeading, pal::accent);
    // The rider standing by the bike: his flag and name where the main panel has its header.
    const NamePlate rider = namePlate(g, "rider");
    m.riderFlag = rider.flag;
    m.riderName = rider.name;
    SceneObject& colours = element(g, "colours", {0, 0.5f}, {24, -20}, {330, 470});
    colours.getComponent<engine::UiRect>()->pivot = {0, 0.5f};
    panel(colours);
    textAt(colours, "title", {0.5f, 0}, {0, 14}, {300, 44}, "COLOURS", pal::textHeading, pal::accent);
    for (int c = 0; c < kBikeColours; ++c) {
        const auto k = static_cast<std::size_t>(c);
        // Two columns, with a new row after every second colour. Rows are 138 apart for swatches
        // 120 high, which leaves 18 between them; colour 5 lands in the right column at y 342.
        const float x = c % 2 == 0 ? -78 : 78, y = 66 + 138 * static_cast<float>(c / 2);
        UiButton& swatch =
            ui::plainButton(colours, fmt::format("colour{}", c), {0.5f, 0}, {x, y}, {140, 120}, pal::panelRaised);
        SceneObject& paint = element(swatch.object(), "paint", {0.5f, 0}, {0, 12}, {110, 60});
        auto& fill = paint.addComponent<engine::UiImage>();
        fill.color = tints[k];
        fill.cornerRadius = 30;
        fill.borderWidth = 3;
        fill.borderColor = pal::text;
        // The paint patch lies over the swatch button. Without this it would take the pointer and
        // clicks on the colour itself would miss the button.
        fill.raycastTarget = false;
        m.sTeer[k] = &ui::tick(swatch.object(), "chosen", {1, 0}, {-6, 6}, 32);
        // Colour 0 comes with the bike. It gets no owned or buy tag, so ssTeer[0] and sssTeer[0]
        // stay unset and code going through those arrays must allow for that. It also sends
        // kapreInit where the others send kapreBadlo with their number.
        if (c == 0) {
            ui::tag(swatch.object(), "stock", {0.5f, 1}, {0, -10}, {104, 28}, "STOCK", pal::panelBorder);
            bind.to(swatch, msg::kapreInit, 0);
        } else {
            // The owned and buy tags share one spot, so just one of them should be visible at a
            // time. Both are created switched on here, and the choice is made through the stored
            // handles.
            m.ssTeer[k] = &ui::tag(swatch.object(), "owned", {0.5f, 1}, {0, -10}, {104, 28}, "OWNED", pal::positive);
            m.sssTeer[k] = &ui::tag(swatch.object(), "buy", {0.5f, 1}, {0, -10}, {104, 28}, "1000", pal::accent);
            bind.to(swatch, msg::kapreBadlo, c);
        }
    }

    SceneObject& shop = element(g, "upgrades", {1, 0.5f}, {-24, -20}, {430, 470});
    shop.getComponent<engine::UiRect>()->pivot = {1, 0.5f};
    panel(shop);
    textAt(shop, "title", {0.5f, 0}, {0, 14}, {400, 44}, "UPGRADES", pal::textHeading, pal::accent);
    // One upgrade line of the shop: its caption, the message its buttons send, where its markers
    // are stored and the prices of levels 1 and 2.
    struct Row {
        const char* name;
        msg::Message op;
        UpgradeMarkers* markers;
        std::array<const char*, 2> prices;
    };
    // The prices are label text and nothing more. A button sends its level without an amount, so
    // editing a price here does not change what is charged.
    const std::array<Row, 3> rows{{{"ENGINE", msg::engineBtn, &m.engine, {"2500", "5500"}},
                                   {"HANDLING", msg::handlingBtn, &m.handling, {"2500", "5500"}},
                                   {"NITRO", msg::nossBtn, &m.nitro, {"1000", "2000"}}}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A row takes 136: the caption at y, the buttons from y + 32 to y + 128, then a gap of 8.
        // The third row starts at 332 and ends at 460, inside the panel's 470.
        const float y = 60 + 136 * static_cast<float>(r);
        textAt(shop, fmt::format("{}Caption", rows[r].name), {0, 0}, {26, y}, {200, 30}, rows[r].name, pal::textSmall,
               pal::textMuted, engine::HAlign::left)
            .object()
            .getComponent<engine::UiRect>()
            ->pivot = {0, 0};
        for (int level = 0; level < 3; ++level) {
            const auto l = static_cast<std::size_t>(level);
            // Columns at -130, 0 and 130; buttons 118 wide leave 12 between them.
            const float x = -130 + 130 * static_cast<float>(level);
            UiButton& b = ui::plainButton(shop, fmt::format("{}{}", rows[r].name, level), {0.5f, 0}, {x, y + 32},
                                          {118, 96}, pal::panelRaised);
            textAt(b.object(), "level", {0.5f, 0}, {0, 26}, {110, 36},
                   level == 0 ? "STOCK" : fmt::format("LV {}", level), pal::textBody);
            rows[r].markers->chosen[l] = &ui::tick(b.object(), "chosen", {1, 0}, {-4, 4}, 28);
            rows[r].markers->owned[l] =
                &ui::tag(b.object(), "owned", {0.5f, 1}, {0, -8}, {96, 26}, "OWNED", pal::positive);
            // Level 0 has no price, so it must not reach prices[l - 1]: the unsigned index would
            // wrap round to a huge value. Level 1 reads prices[0] and level 2 reads prices[1].
            rows[r].markers->buy[l] = &ui::tag(b.object(), "buy", {0.5f, 1}, {0, -8}, {96, 26},
                                               level == 0 ? "FREE" : rows[r].prices[l - 1], pal::accent);
            bind.to(b, rows[r].op, level);
        }
    }

    // The dialogs are children of the garage panel, so they disappear with it when it is closed.
    m.colourConfirm =
        &confirmation(g, bind, "aysPanel", "NEW COLOUR", "Paint the bike in this colour for 1000?", msg::haan);
    m.colourNoCash = &notice(g, bind, "incPanel", "NOT ENOUGH CASH", "A colour costs 1000. Race to earn more.");
    // The rewarded video's button: the menu hands it on to the ads controller.
    m.videoButton = &ui::button(g, "video", {1, 1}, {-214, -44}, {380, 60}, "watch a video for 1000", pal::positive);
    m.videoButton->object().find("caption")->getComponent<engine::UiText>()->fontSize = pal::textSmall;
    bind.to(*m.videoButton, msg::ShowRewardedAd);

    m.upgradeConfirm =
        &confirmation(g, bind, "shopAysPanel", "UPGRADE", "Buy this upgrade with your cash?", msg::yesso);
    m.upgradeNoCash = &notice(g, bind, "shopIncPanel", "NOT ENOUGH CASH", "Race to earn the price of this upgrade.");
    m.garagePanel = &g;
}

// --- settings, privacy, rate us ------------------------------------------------------------------

void buildSettings(SceneObject& root, const Binder& bind, MenuScreens& m) {
    SceneObject& box = ui::dialog(root, "settingsPanel", {600, 440}, "SETTINGS");
    // The dialog as a whole, which is what gets opened, closed and stored; the controls go into
    // the box.
    SceneObject& s = *box.parent();
    textAt(box, "soundCaption", {0, 0}, {40, 100}, {200, 40}, "SOUND", pal::textBody, pal::text, engine::HAlign::left);
    // ON and MUTED lie on the same spot, to be shown one at a time. Both start switched on, and
    // the stored handles let the menu hide the one that does not apply.
    m.son = &ui::tag(box, "son", {1, 0}, {-40, 100}, {110, 36}, "ON", pal::positive);
    m.son->getComponent<engine::UiRect>()->pivot = {1, 0};
    m.soff = &ui::tag(box, "soff", {1, 0}, {-40, 100}, {110, 36}, "MUTED", pal::danger);
    m.soff->getComponent<engine::UiRect>()->pivot = {1, 0};
    // Both buttons send the same message and differ in the boolean: true for sound on, false for
    // off.
    bind.to(ui::button(box, "soundOn", {0.5f, 0}, {-130, 196}, {240, 64}, "SOUND ON", pal::secondary), msg::sond, true);
    bind.to(ui::button(box, "soundOff", {0.5f, 0}, {130, 196}, {240, 64}, "SOUND OFF", pal::panelBorder), msg::sond,
            false);

    // The privacy and rating dialogs are built before the buttons that open them, because an open
    // message needs the finished panel as its argument.
    SceneObject& privacyBox = ui::dialog(root, "privacyPanel", {640, 360}, "PRIVACY");
    SceneObject& privacy = *privacyBox.parent();
    bodyText(privacyBox, "text", {0.5f, 0}, {0, 150}, {580, 150},
             "Rovanta keeps your progress on this device. Ads may use a device identifier as the ad "
             "network's own notice says.",
             pal::textSmall);
    bind.close(ui::button(privacyBox, "close", {0.5f, 1}, {0, -26}, {200, 60}, "CLOSE"), privacy);
    privacy.setActive(false);

    m.rateUs = buildRateUsDialog(root);
    SceneObject& rate = *m.rateUs.root.get();

    bind.open(ui::button(box, "privacy", {0.5f, 0}, {-130, 286}, {240, 60}, "PRIVACY", pal::panelRaised), privacy);
    bind.open(ui::button(box, "rate", {0.5f, 0}, {130, 286}, {240, 60}, "RATE US", pal::panelRaised), rate);
    UiButton& done = ui::button(box, "done", {0.5f, 1}, {0, -26}, {200, 60}, "DONE");
    bind.close(done, s);
    // The counterpart of OnClickShowBigBanner, which the main panel's SETTINGS button sends when
    // it opens this dialog. Another way of closing the settings would have to send it too.
    bind.to(done, msg::OnHideBigBanner);
    s.setActive(false);
    m.settingsPanel = &s;
    m.privacyPanel = &privacy;
    m.rateusPanel = &rate;
}

// --- profile, name, countries ------------------------------------------------------------------

// The country list by continent (in the order of the list's marks), on three tabs.
struct Continent {
    const char* name;  // the group's object
    const char* title;
    // Indices into countries().
    std::vector<int> countries;
};
// The numbers are positions in the country table: 26 is India, 61 the United Kingdom. Together the
// six lists name each index from 0 to 63 exactly once, which has to stay so, since a number left
// out would give a country no entry to choose it by.
const std::array<Continent, 6> kContinents{{
    {"asia", "ASIA", {0, 5, 12, 26, 27, 28, 33, 34, 37, 44, 48, 51, 53, 55, 58, 59, 63}},
    {"europe", "EUROPE", {1,  4,  6,  8,  14, 15, 16, 18, 19, 20, 21, 23, 24, 25, 29,
                          30, 35, 36, 41, 43, 46, 47, 49, 50, 54, 56, 57, 60, 61}},
    {"australia", "OCEANIA", {3}},
    {"africa", "AFRICA", {9, 17, 22, 31, 38, 40, 42, 52}},
    {"namerica", "NORTH AMERICA", {10, 32, 39, 62}},
    {"samerica", "SOUTH AMERICA", {2, 7, 11, 13, 45}},
}};
struct CountryPage {
    const char* title;
    // Indices into kContinents, shown from top to bottom on the page.
    std::vector<std::size_t> continents;
};
// A page's position is the number its tab sends and the index of its grid and highlight in
// MenuScreens.
const std::array<CountryPage, 3> kCountryPages{
    {{"ASIA & OCEANIA", {0, 2}}, {"EUROPE", {1}}, {"AFRICA & AMERICAS", {3, 4, 5}}}};

// An entry of the country list, named with its country number; its children are the flag, the
// name and the chosen mark (third), as the list's marks expect.
void countryEntry(SceneObject& group, const Binder& bind, int c, Vector2 at) {
    UiButton& entry = ui::plainButton(group, std::to_string(c), {0, 0}, at, {204, 62}, pal::panelRaised);
    // The pivot is at the middle of the top edge, so the given x is the entry's centre, not its
    // left side.
    entry.object().getComponent<engine::UiRect>()->pivot = {0.5f, 0};
    SceneObject& f = element(entry.object(), "flag", {0, 0.5f}, {10, 0}, {54, 34});
    auto& picture = f.addComponent<engine::UiImage>();
    picture.sprite = flagPicture(c);
    picture.cornerRadius = 3;
    // The flag lies over the entry's button and must let the pointer through to it.
    picture.raycastTarget = false;
    engine::UiText& name =
        textAt(entry.object(), "name", {0, 0.5f}, {70, 0}, {130, 50}, countries()[static_cast<std::size_t>(c)].name,
               pal::textSmall * 0.8f, pal::text, engine::HAlign::left);
    name.wrap = true;
    name.lineSpacing = 0.9f;
    // Over the flag's corner, so that the name has the entry's width.
    ui::tick(entry.object(), "chosen", {0, 0}, {50, 4}, 24);
    bind.to(entry, msg::mulkSambhalo, c);
}

// Builds three screens: the player's card, the name dialog and the country list. The card's
// buttons to the other two are bound last, when those screens exist.
void buildProfile(SceneObject& root, const Binder& bind, MenuScreens& m) {
    SceneObject& box = ui::dialog(root, "profilePanel", {620, 500}, "PROFILE");
    SceneObject& p = *box.parent();
    SceneObject& flag = element(box, "flag", {0.5f, 0}, {-200, 112}, {96, 60});
    m.cardFlag = &flag.addComponent<engine::UiImage>();
    m.cardFlag->cornerRadius = 6;
    m.cardFlag->raycastTarget = false;
    m.cardName = &textAt(box, "name", {0.5f, 0}, {60, 100}, {380, 52}, "Player", pal::textHeading, pal::text,
                         engine::HAlign::left);
    m.cardSex = &textAt(box, "sex", {0.5f, 0}, {60, 152}, {380, 34}, "Male", pal::textBody, pal::textMuted,
                        engine::HAlign::left);
    UiButton& male = ui::button(box, "male", {0.5f, 0}, {-130, 230}, {240, 64}, "MALE", pal::panelBorder);
    UiButton& female = ui::button(box, "female", {0.5f, 0}, {130, 230}, {240, 64}, "FEMALE", pal::panelBorder);
    // Bound ahead of the card's own message below, so that the choice (0 male, 1 female) is sent
    // before the card is asked to redraw.
    bind.to(male, msg::zananaMardana, 0);
    bind.to(female, msg::zananaMardana, 1);
    // The card redraws its gender word (its display takes "cftn" on the card's object).
    male.onClick.push_back({&p, std::string(msg::cftn), {}});
    female.onClick.push_back({&p, std::string(msg::cftn), {}});
    UiButton& rename = ui::button(box, "rename", {0.5f, 0}, {-130, 320}, {240, 64}, "CHANGE NAME", pal::secondary);
    UiButton& country = ui::button(box, "country", {0.5f, 0}, {130, 320}, {240, 64}, "COUNTRY", pal::secondary);
    UiButton& done = ui::button(box, "done", {0.5f, 1}, {0, -26}, {200, 60}, "DONE");
    // Here DONE just closes the card. buildMenuScreens() later looks it up by the path "box/done"
    // and adds the return to the main panel, so neither name can change on its own.
    bind.close(done, p);
    p.setActive(false);
    m.profilePanel = &p;

    SceneObject& nameBox = ui::dialog(root, "naamPanel", {600, 300}, "YOUR NAME");
    SceneObject& n = *nameBox.parent();
    SceneObject& field = element(nameBox, "naam", {0.5f, 0}, {0, 120}, {480, 64});
    auto& fieldBox = field.addComponent<engine::UiImage>();
    fieldBox.color = pal::field;
    fieldBox.cornerRadius = pal::cornerSmall;
    fieldBox.borderWidth = 2;
    fieldBox.borderColor = pal::panelBorder;
    auto& input = field.addComponent<engine::UiInputField>();
    input.placeholder = "Type your name";
    input.textColor = pal::text;
    input.placeholderColor = pal::placeholder;
    input.focusColor = pal::accent;
    input.fontSize = pal::textBody;
    m.nameField = &input;
    // SAVE sends no text with its message, so the handler has to read it from m.nameField. Nor
    // does it close the dialog, unlike CANCEL.
    bind.to(ui::button(nameBox, "save", {0.5f, 1}, {-120, -26}, {200, 60}, "SAVE"), msg::naamSave);
    bind.close(ui::button(nameBox, "cancel", {0.5f, 1}, {120, -26}, {200, 60}, "CANCEL", pal::secondary), n);
    n.setActive(false);
    m.naamPanel = &n;
    bind.open(rename, n);

    SceneObject& list = screen(root, "mulkPanel");
    auto& dim = list.addComponent<engine::UiImage>();
    dim.color = pal::backdrop;
    dim.color.a = 0.9f;
    textAt(list, "title", {0.5f, 0}, {0, 40}, {1000, 56}, "CHOOSE YOUR COUNTRY", pal::textHeading, pal::accent);
    for (std::size_t page = 0; page < kCountryPages.size(); ++page) {
        // Three tabs at -330, 0 and 330; at 320 wide they stand 10 apart.
        ui::Tab t = ui::tab(list, fmt::format("tab{}", page), {0.5f, 0}, {-330 + 330 * static_cast<float>(page), 120},
                            {320, 56}, kCountryPages[page].title);
        bind.to(*t.button, msg::bareAzamSelectKaro, static_cast<int>(page));
        m.countryTabs[page] = t.highlight;
        SceneObject& grid = element(list, fmt::format("page{}", page), {0.5f, 0}, {0, 182}, {1060, 440});
        grid.getComponent<engine::UiRect>()->pivot = {0.5f, 0};
        // Each continent a caption and its rows of five entries, one under the other.
        float y = 0;
        // y is the running top of the next continent: its caption goes there and its entries start
        // 32 below.
        for (std::size_t k : kCountryPages[page].continents) {
            const Continent& continent = kContinents[k];
            textAt(grid, std::string(continent.name) + "Caption", {0, 0}, {4, y}, {400, 30}, continent.title,
                   pal::textSmall, pal::accent, engine::HAlign::left)
                .object()
                .getComponent<engine::UiRect>()
                ->pivot = {0, 0};
            // The group has no height of its own. It serves as the origin for its entries, which
            // are placed from its top-left corner.
            SceneObject& group = element(grid, continent.name, {0, 0}, {0, y + 32}, {1060, 0});
            group.getComponent<engine::UiRect>()->pivot = {0, 0};
            m.continents[k] = &group;
            // Five entries to a row, columns 212 apart and rows 68 apart. The first centre is at
            // 106, half a column in; entry 7 comes third in the second row, at x 530, y 68.
            for (std::size_t i = 0; i < continent.countries.size(); ++i) {
                countryEntry(group, bind, continent.countries[i],
                             {106 + 212 * static_cast<float>(i % 5), 68 * static_cast<float>(i / 5)});
            }
            // Adding 4 before dividing rounds the row count up. Asia's 17 countries need 4 rows
            // and take 32 + 272 = 304. Europe's 29 need 6 rows and take 440, the full height of
            // the grid, so a 31st European entry would run past it.
            y += 32 + 68 * static_cast<float>((continent.countries.size() + 4) / 5);
        }
        // The first page and its highlight start on and the others off, so the marked tab agrees
        // with the list on show.
        grid.setActive(page == 0);
        t.highlight->setActive(page == 0);
        m.countryPages[page] = &grid;
    }
    UiButton& back = ui::button(list, "back", {0.5f, 1}, {0, -40}, {220, 60}, "BACK", pal::panelRaised);
    // Closing is enough: the COUNTRY button opened the list without closing the profile card,
    // which is still there underneath.
    bind.close(back, list);
    list.setActive(false);
    m.mulkPanel = &list;
    bind.open(country, list);
    (void)back;
}

// --- the road to a race ------------------------------------------------------------------------

void buildTracks(SceneObject& root, const Binder& bind, MenuScreens& m) {
    // Needs m.mainPanel for its BACK button and sets m.trackPanel, which the lap and level screens
    // need for theirs.
    SceneObject& t = roadScreen(root, "trackPanel");
    heading(t, "CHOOSE A TRACK");
    struct Card {
        const char* title;
        const char* what;
        Color colour;
    };
    const std::array<Card, 3> cards{{{"TRACK 1", "Lap race: 7 riders, traffic", pal::secondary},
                                     {"TRACK 2", "Lap race: 7 riders, traffic", pal::secondary},
                                     {"CHALLENGES", "10 levels: beat the clock, dodge cars", pal::accentStrong}}};
    for (std::size_t i = 0; i < 3; ++i) {
        // Cards 320 wide at -350, 0 and 350, with 30 between them.
        const float x = -350 + 350 * static_cast<float>(i);
        UiButton& card =
            ui::plainButton(t, fmt::format("track{}", i), {0.5f, 0.5f}, {x, 40}, {320, 300}, pal::panelRaised);
        SceneObject& stripe = element(card.object(), "stripe", {0.5f, 0}, {0, 0}, {320, 120});
        auto& band = stripe.addComponent<engine::UiImage>();
        band.color = cards[i].colour;
        band.cornerRadius = pal::cornerSmall;
        band.raycastTarget = false;
        textAt(stripe, "number", {0.5f, 0.5f}, {0, 0}, {300, 80}, cards[i].title, pal::textHeading,
               i == 2 ? pal::textOnAccent : pal::text)
            .outline = i != 2;
        bodyText(card.object(), "what", {0.5f, 0}, {0, 180}, {280, 90}, cards[i].what, pal::textSmall, pal::textMuted);
        // The card's index is the selection: 0 and 1 for the two tracks, 2 for the challenges.
        bind.to(card, msg::trackSelect, static_cast<int>(i));
        // What follows belongs to the second card alone, the one track that has to be bought.
        if (i != 1) continue;
        // The locked track: the lock covers the card until it is bought. It is the card's
        // sibling, drawn over it, so that its clicks never reach the card.
        m.lockedTrack = &card.object();
        // Same anchor, offset and size as the card, so that it covers it exactly. If the cards are
        // moved or resized, the lock has to follow.
        SceneObject& lock = element(t, "taala", {0.5f, 0.5f}, {x, 40}, {320, 300});
        auto& cover = lock.addComponent<engine::UiImage>();
        cover.color = Color(0.04f, 0.05f, 0.09f, 1);  // opaque: the card's caption showed through
        cover.cornerRadius = pal::cornerSmall;
        textAt(lock, "name", {0.5f, 0}, {0, 40}, {300, 50}, "TRACK 2", pal::textHeading, pal::textMuted);
        textAt(lock, "locked", {0.5f, 0}, {0, 100}, {300, 50}, "LOCKED", pal::textHeading, pal::danger);
        textAt(lock, "price", {0.5f, 0}, {0, 156}, {300, 40}, "10000", pal::textBody, pal::accent);
        bind.to(ui::button(lock, "unlock", {0.5f, 1}, {0, -30}, {220, 62}, "UNLOCK"), msg::taalaKholo);
        m.taala = &lock;
    }
    backButton(t, bind, t, *m.mainPanel.get());
    m.incTrack = &notice(t, bind, "incTrack", "NOT ENOUGH CASH", "Track 2 costs 10000. Race to earn more.");
    // UNLOCK on the lock sends taalaKholo, while the YES of this question sends plzTaalaKholo:
    // asking and agreeing are separate messages. The price appears in the lock, this question and
    // the notice above, as plain text in each.
    m.aysss = &confirmation(t, bind, "aysss", "UNLOCK TRACK 2", "Open track 2 for 10000?", msg::plzTaalaKholo);
    t.setActive(false);
    m.trackPanel = &t;
}

void buildLaps(SceneObject& root, const Binder& bind, MenuScreens& m) {
    SceneObject& l = roadScreen(root, "lapPanel");
    heading(l, "HOW MANY LAPS?", "Against seven riders, through the traffic");
    for (int i = 0; i < 3; ++i) {
        const int laps = i + 1;  // the lap setting counts the start crossing too
        UiButton& b = ui::button(l, fmt::format("laps{}", laps), {0.5f, 0.5f}, {-300 + 300 * static_cast<float>(i), 20},
                                 {260, 150}, laps == 1 ? "1 LAP" : fmt::format("{} LAPS", laps),
                                 i == 1 ? pal::accent : pal::secondary);
        b.object().find("caption")->getComponent<engine::UiText>()->fontSize = pal::textHeading;
        // The value sent is one more than the caption says: "1 LAP" sends 2 and "3 LAPS" sends 4.
        // A handler that took it for the number of full laps would run one too many.
        bind.to(b, msg::lapSelect, laps + 1);
    }
    // Dereferenced without a check, so buildTracks() must have run before.
    SceneObject& trackPanel = *m.trackPanel.get();
    backButton(l, bind, l, trackPanel);
    l.setActive(false);
    m.lapPanel = &l;
}

void buildLevels(SceneObject& root, const Binder& bind, MenuScreens& m) {
    SceneObject& l = roadScreen(root, "lvlPanel");
    heading(l, "CHALLENGES", "Pass a level to open the next");
    for (int level = 0; level < 10; ++level) {
        // Two rows under the heading, clear of the objective and the play button below them.
        const float x = -440 + 220 * static_cast<float>(level % 5), y = 190 + 118 * static_cast<float>(level / 5);
        // Five columns 220 apart and rows 118 apart, for buttons of 200 by 110. Level index 7
        // stands in the middle of the second row, at x 0, y 308.
        UiButton& b =
            ui::plainButton(l, fmt::format("level{}", level), {0.5f, 0}, {x, y}, {200, 110}, pal::panelRaised);
        // First child: open; second: locked.
        SceneObject& open = element(b.object(), "open", {0.5f, 0.5f}, {0, 0}, {200, 110});
        textAt(open, "number", {0.5f, 0.5f}, {0, -10}, {180, 60}, std::to_string(level + 1), pal::textTitle,
               pal::accent);
        textAt(open, "caption", {0.5f, 1}, {0, -10}, {180, 28}, "LEVEL", pal::textSmall, pal::textMuted);
        SceneObject& locked = element(b.object(), "locked", {0.5f, 0.5f}, {0, 0}, {200, 110});
        textAt(locked, "number", {0.5f, 0.5f}, {0, -10}, {180, 60}, std::to_string(level + 1), pal::textTitle,
               pal::panelBorder);
        ui::tag(locked, "lock", {0.5f, 1}, {0, -10}, {120, 28}, "LOCKED", pal::danger);
        // The two faces cover the same area, so one must be off. Each level starts with its open
        // face; showing the locked one means switching both children.
        locked.setActive(false);
        // The message carries the index from 0, while the faces show the number from 1: the button
        // marked 10 sends 9.
        bind.to(b, msg::lvlSelect, level);
        m.levels[static_cast<std::size_t>(level)] = &b;
    }
    SceneObject& objective = element(l, "objective", {0.5f, 1}, {-90, -110}, {700, 130});
    panel(objective);
    m.objNum =
        &textAt(objective, "objNum", {0.5f, 0}, {0, 14}, {660, 40}, "Objective # : 1", pal::textBody, pal::accent);
    m.objText =
        &textAt(objective, "objText", {0.5f, 0}, {0, 62}, {660, 50}, "Complete the lap in 140 Sec", pal::textBody);
    m.objText->wrap = true;
    UiButton& play = ui::button(l, "play", {0.5f, 1}, {390, -110}, {220, 130}, "PLAY");
    play.object().find("caption")->getComponent<engine::UiText>()->fontSize = pal::textHeading;
    // No level goes with this message; the choice was sent earlier by the level's own button.
    bind.to(play, msg::aakhriPlay);
    // Goes back to the track panel, so buildTracks() has to come first here as well.
    backButton(l, bind, l, *m.trackPanel.get());
    l.setActive(false);
    m.lvlPanel = &l;
}

// A choice button of the pre-race screen with its tick at the right.
UiButton& choice(SceneObject& parent, const std::string& name, Vector2 offset, Vector2 size, const std::string& text,
                 engine::ObjectRef& tickOut, float font = pal::textBody) {
    UiButton& b = ui::button(parent, name, {0.5f, 0}, offset, size, text, pal::panelRaised);
    b.object().find("caption")->getComponent<engine::UiText>()->fontSize = font;
    // Writes the new tick into the caller's slot in MenuScreens. It is half as high as the button:
    // 40 on an 80 high mode button, 32 on a 64 high control button.
    tickOut = &ui::tick(b.object(), "tick", {1, 0.5f}, {-10, 0}, size.y * 0.5f);
    return b;
}

void buildPreRace(SceneObject& root, const Binder& bind, MenuScreens& m) {
    SceneObject& f = roadScreen(root, "ftSettings");
    heading(f, "RACE SETTINGS");
    // The two choice panels under the heading, the quick strip and the start below them.
    SceneObject& mode = element(f, "mode", {0.5f, 0}, {-290, 180}, {500, 300});
    panel(mode);
    textAt(mode, "caption", {0.5f, 0}, {0, 16}, {460, 40}, "MODE", pal::textBody, pal::textMuted);
    const char* modes[2] = {"SIMPLE", "VR HEADSET"};
    // The index is both the mode sent (0 simple, 1 VR) and the slot of its tick.
    for (int i = 0; i < 2; ++i) {
        bind.to(choice(mode, fmt::format("mode{}", i), {0, 76 + 100 * static_cast<float>(i)}, {420, 80}, modes[i],
                       m.mTeer[static_cast<std::size_t>(i)]),
                msg::modeSelection, i);
    }
    SceneObject& control = element(f, "control", {0.5f, 0}, {290, 180}, {500, 300});
    panel(control);
    textAt(control, "caption", {0.5f, 0}, {0, 16}, {460, 40}, "CONTROL", pal::textBody, pal::textMuted);
    const char* controls[3] = {"GAMEPAD", "HEAD TILT", "TOUCH & TILT"};
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Steps of 76 for buttons 64 high leave 12 between them; the third ends at 276 inside the
        // 300 panel.
        UiButton& b = choice(control, fmt::format("control{}", i), {0, 60 + 76 * static_cast<float>(i)}, {420, 64},
                             controls[i], m.cTeer[k]);
        // Three choices share two values: the gamepad sends 1, both tilt choices send 0. The
        // message alone does not tell head tilt from touch and tilt.
        bind.to(b, msg::controlSelection, i == 0 ? 1 : 0);
        m.controls[k] = &b;
    }
    // The second copy: a strip of the same choices above the start, for a quick change.
    SceneObject& strip = element(f, "quick", {0.5f, 1}, {-150, -120}, {760, 64});
    const char* chips[5] = {"SIMPLE", "VR", "PAD", "HEAD", "TOUCH"};
    for (int i = 0; i < 5; ++i) {
        // The first two chips are modes and the last three are controls, so control chips subtract
        // 2 to reach slots 0 to 2. The name is a reference: choice() writes straight into the
        // array it was picked from.
        engine::ObjectRef& t =
            i < 2 ? m.m2Teer[static_cast<std::size_t>(i)] : m.c2Teer[static_cast<std::size_t>(i - 2)];
        UiButton& b = choice(strip, fmt::format("chip{}", i), {-304 + 152 * static_cast<float>(i), 4}, {140, 56},
                             chips[i], t, pal::textSmall);
        b.object().find("caption")->getComponent<engine::UiRect>()->stretch(0, 0, 38, 0);  // clear of the tick
        if (i < 2) {
            bind.to(b, msg::modeSelection, i);
        } else {
            // The same values as in the large panel: PAD, at index 2, sends 1, and HEAD and TOUCH
            // send 0. Both copies must agree, as they drive the same setting.
            bind.to(b, msg::controlSelection, i == 2 ? 1 : 0);
            m.c0ntrols[static_cast<std::size_t>(i - 2)] = &b;
        }
    }
    UiButton& start = ui::button(f, "start", {0.5f, 1}, {390, -120}, {240, 90}, "START");
    start.object().find("caption")->getComponent<engine::UiText>()->fontSize = pal::textHeading;
    bind.to(start, msg::meharbaniGameShuruKaro);
    f.setActive(false);
    m.ftSettings = &f;
}

// Fully opaque, unlike roadScreen(), so whatever is below is hidden completely. The instruction
// screens and the loading screen use it.
SceneObject& coverScreen(SceneObject& root, const std::string& name) {
    SceneObject& s = screen(root, name);
    auto& backdrop = s.addComponent<engine::UiImage>();
    backdrop.color = pal::panel;
    backdrop.color.a = 1;
    return s;
}

// Two separate screens: a list of controls with a button to start, and a headset screen that has
// no button of its own.
void buildInstructions(SceneObject& root, const Binder& bind, MenuScreens& m) {
    SceneObject& simple = coverScreen(root, "sukhiLoading");
    textAt(simple, "title", {0.5f, 0}, {0, 80}, {1000, 60}, "HOW TO RIDE", pal::textTitle, pal::accent);
    const char* lines[4] = {"GAS on the right of the screen, BRAKE on the left (or W / S)",
                            "Tilt the device to steer (or A / D, the arrow keys)",
                            "NITRO from second gear, above 10 KPH (or Shift)",
                            "CAM switches between the chase view and the saddle (or C)"};
    for (int i = 0; i < 4; ++i)
        textAt(simple, fmt::format("line{}", i), {0.5f, 0}, {0, 200 + 64 * static_cast<float>(i)}, {1000, 44}, lines[i],
               pal::textBody);
    UiButton& go = ui::button(simple, "start", {0.5f, 1}, {0, -70}, {300, 90}, "RIDE!");
    go.object().find("caption")->getComponent<engine::UiText>()->fontSize = pal::textHeading;
    bind.to(go, msg::gameChaaluKar);
    simple.setActive(false);
    m.sukhiLoading = &simple;

    SceneObject& vr = coverScreen(root, "vrLoding");
    // Children 0 and 1 are the two hints.
    SceneObject& pad = element(vr, "gamepad", {0.5f, 0.5f}, {0, 40}, {1000, 200});
    bodyText(pad, "text", {0.5f, 0.5f}, {0, 0}, {900, 200},
             "Ride with the gamepad: A is the gas, B the brake, X the nitro, the stick steers.");
    SceneObject& head = element(vr, "head", {0.5f, 0.5f}, {0, 40}, {1000, 200});
    bodyText(head, "text", {0.5f, 0.5f}, {0, 0}, {900, 200},
             "Look level to ride, look up or down to brake; tilt your head to steer.");
    // Both hints start hidden. They fill the same area, so they are meant to be shown one at a
    // time.
    pad.setActive(false);
    head.setActive(false);
    // Added after the hints on purpose of order: created earlier, the title would become child 0
    // and move the hints from the places they are looked up by.
    textAt(vr, "title", {0.5f, 0}, {0, 120}, {1000, 60}, "PUT ON YOUR HEADSET", pal::textTitle, pal::accent);
    vr.setActive(false);
    m.vrLoding = &vr;
}

}  // namespace

// Creates everything under the given object and returns the handles to it. The calls below depend
// on their order: buildMain() comes first, buildTracks() before the lap and level screens, and a
// button is bound to a panel once that panel exists.
MenuScreens buildMenuScreens(SceneObject& menuObject) {
    MenuScreens m;
    menuObject.addComponent<engine::UiRect>();
    menuObject.addComponent<engine::Canvas>().sortOrder = 2;
    // Sits on the menu object because that is where each Binder message goes, open and close
    // included.
    menuObject.addComponent<ui::PanelSwitch>();
    m.root = &menuObject;
    const Binder bind{menuObject};

    const MainButtons main = buildMain(menuObject, bind, m);
    UiButton& garageButton = *main.garage;
    UiButton& settingsButton = *main.settings;
    UiButton& profileButton = *main.profile;
    UiButton& exitButton = *main.exit;

    // A child of the menu object and not of the main panel, so it stays when the main panel is
    // closed for the garage.
    SceneObject& cash = element(menuObject, "cash", {1, 0}, {-24, 20}, {280, 64});
    cash.getComponent<engine::UiRect>()->pivot = {1, 0};
    panel(cash);
    ui::tag(cash, "coin", {0, 0.5f}, {14, 0}, {40, 40}, "$", pal::accent).getComponent<engine::UiRect>()->pivot = {
        0, 0.5f};
    m.cash = &textAt(cash, "rokra", {1, 0.5f}, {-16, 0}, {200, 50}, "00000000", pal::textHeading, pal::positive,
                     engine::HAlign::right);

    // Where the player is: child 0 at rest on the main panel, the others with their screens.
    // Under the cash, clear of the banner across the top middle.
    SceneObject& where = element(*m.mainPanel.get(), "dummyPanel", {1, 0}, {-24, 92}, {280, 44});
    // The order of the words gives the child numbers used for binding below: 0 is MAIN MENU and 1
    // is GARAGE. The loop switches each one off, and the first is then switched on again.
    for (const char* word : {"MAIN MENU", "GARAGE", "PROFILE", "SETTINGS"})
        textAt(where, word, {0.5f, 0.5f}, {0, 0}, {280, 44}, word, pal::textBody, pal::textMuted, engine::HAlign::right)
            .object()
            .setActive(false);
    where.child(0)->setActive(true);
    m.dummyPanel = &where;

    buildGarage(menuObject, bind, m);
    SceneObject& garage = *m.garagePanel.get();
    backButton(garage, bind, garage, *m.mainPanel.get());
    // Added behind the close and open that backButton() has already bound: one click leaves the
    // garage, brings back the main panel and returns the place mark from child 1 to child 0.
    bind.close(*garage.find("back")->getComponent<UiButton>(), *where.child(1));
    bind.open(*garage.find("back")->getComponent<UiButton>(), *where.child(0));
    garage.setActive(false);
    // The way in mirrors the way out: the main panel closes, the garage opens, and OnGarage is
    // sent when both switches have been made. The place mark moves from child 0 to child 1.
    bind.close(garageButton, *m.mainPanel.get());
    bind.open(garageButton, garage);
    bind.to(garageButton, msg::OnGarage);
    bind.close(garageButton, *where.child(0));
    bind.open(garageButton, *where.child(1));

    buildSettings(menuObject, bind, m);
    // The main panel is not closed for the settings, so DONE there has nothing to reopen.
    bind.open(settingsButton, *m.settingsPanel.get());
    bind.to(settingsButton, msg::OnClickShowBigBanner);
    buildProfile(menuObject, bind, m);
    // The profile stands alone over the garage; the main panel comes back after it, its header
    // redrawn with the name and flag chosen there.
    bind.open(profileButton, *m.profilePanel.get());
    bind.close(profileButton, *m.mainPanel.get());
    // A second action on a button that already closes the profile. The lookup result is used
    // unchecked, so renaming the box or the button would end in a null pointer here.
    bind.open(*m.profilePanel->find("box/done")->getComponent<UiButton>(), *m.mainPanel.get());

    // Tracks before laps and levels: both of those dereference m.trackPanel for their BACK
    // buttons.
    buildTracks(menuObject, bind, m);
    buildLaps(menuObject, bind, m);
    buildLevels(menuObject, bind, m);
    buildPreRace(menuObject, bind, m);
    buildInstructions(menuObject, bind, m);

    m.rewardScreen = &buildRewardScreen(menuObject);
    // Hung on the menu object itself, unlike the notices of the garage and the track screen, so it
    // can be shown whichever panel is open.
    m.incPanelSimple =
        &notice(menuObject, bind, "incPanelSimple", "NOT ENOUGH CASH", "Race or share to earn more cash.");

    SceneObject& quitBox = ui::dialog(menuObject, "quitPanel", {560, 280}, "QUIT ROVANTA?", pal::danger);
    SceneObject& quit = *quitBox.parent();
    bodyText(quitBox, "text", {0.5f, 0}, {0, 110}, {500, 60}, "Your progress is saved.");
    // Neither button closes the dialog by itself, unlike those of confirmation(). STAY sends naa,
    // and hiding the panel is up to its handler.
    bind.to(ui::button(quitBox, "yes", {0.5f, 1}, {-120, -28}, {200, 62}, "QUIT", pal::danger), msg::quitHaan);
    bind.to(ui::button(quitBox, "no", {0.5f, 1}, {120, -28}, {200, 62}, "STAY"), msg::naa);
    quit.setActive(false);
    m.quitPanel = &quit;
    bind.open(exitButton, quit);

    SceneObject& toast = element(menuObject, "toaster", {0.5f, 1}, {0, -130}, {560, 64});
    panel(toast, pal::panelRaised);
    textAt(toast, "text", {0.5f, 0.5f}, {0, 0}, {540, 50}, "No gamepad connected", pal::textBody, pal::danger);
    toast.setActive(false);
    m.toaster = &toast;

    // Left active, unlike the other cover screens, so the menu starts out covered until the handle
    // in m.loding is used to hide it. Title, sizes, offsets and colours are the same as in
    // buildLoadingView(); change both together, or the picture jumps when one replaces the other.
    SceneObject& loading = coverScreen(menuObject, "loding");
    textAt(loading, "title", {0.5f, 0.5f}, {0, -30}, {1000, 150}, "ROVANTA", 96, pal::accent);
    textAt(loading, "loading", {0.5f, 0.5f}, {0, 60}, {1000, 45}, "loading", pal::textBody, pal::textMuted);
    m.loding = &loading;

    SceneObject& click = menuObject.scene().create("btnSfx", &menuObject);
    // No clip is set here; the source is handed out empty through m.btnSfx.
    click.addComponent<engine::AudioSource>();
    m.btnSfx = &click;
    return m;
}

// --- the bike's colours and the show bike --------------------------------------------------------

std::array<Color, kBikeColours> bikeColourTints() {
    // The position is the colour number that the garage's swatches send. Colour 0 is the sport
    // look's own paint, the one marked STOCK, so new colours belong at the end.
    return {lookPaint(BikeLook::sport), Color::hex(0x1E6FD9), Color::hex(0x2BB673),
            Color::hex(0xF5C518),       Color::hex(0x8E44AD), Color::hex(0x2B2F36)};
}

std::array<std::shared_ptr<const engine::Texture>, kBikeColours> bikeColourTextures() {
    // One flat texture of 2 by 2 pixels for each tint, under the same index, so a colour number
    // fits both arrays.
    std::array<std::shared_ptr<const engine::Texture>, kBikeColours> out;
    const auto tints = bikeColourTints();
    for (std::size_t c = 0; c < out.size(); ++c)
        out[c] = engine::Texture::make(fmt::format("fpBike{}", c), 2, 2, tints[c]);
    return out;
}

ShowBike buildShowBike(SceneObject& spot) {
    // The riding bike's proportions (its wheels stand where the ride put them).
    BikeAnchors at;
    at.steer = {0, 0.38f, 0.55f};
    // Works out to (0, -0.45, 0.70): 0.38 - 0.83 and 0.55 + 0.15. That is the height of the back
    // axle, so the bike stands level, with 1.4 between the axles.
    at.axleFront = at.steer + engine::Vector3{0, -0.83f, 0.15f};
    at.axleBack = {0, -0.45f, -0.7f};
    at.wheelRadius = 0.33f;
    // Painted white, so that the colour's tint is the colour.
    BikeMeshes looks = bikeMeshes(BikeLook::sport, Color::white(), at);
    ShowBike bike;
    // Two materials carry the paint, one for the steering part and one for the body, axles and
    // wheels. Recolouring the bike means changing both.
    bike.bodyMaterial = engine::Material::make("tpMat", Color::white());
    bike.steerMaterial = engine::Material::make("fpMat", Color::white());
    // The lamps have their own material, so a new colour on the other two leaves them as they are.
    auto lamp = engine::Material::make("showBikeLamp", Color::white(), false);
    engine::Scene& scene = spot.scene();
    SceneObject& root = scene.create("showBike", &spot);
    // Raises the bike until its tyres touch the spot's ground: 0.33 + 0.45 = 0.78, which puts the
    // axles at 0.33, one wheel radius up.
    root.setLocalPosition({0, at.wheelRadius - at.axleBack.y, 0});
    // A quarter turn, which lays the bike's length along the spot's x axis instead of its z axis.
    root.setLocalRotation(engine::Quaternion::euler(0, 90, 0));
    auto part = [&](const char* name, SceneObject* parent, engine::Vector3 p, engine::MeshData data,
                    const std::shared_ptr<engine::Material>& material) -> SceneObject& {
        // Takes over the mesh data and shares the material. It returns the object so that further
        // parts can be hung on it.
        SceneObject& o = scene.create(name, parent);
        o.setLocalPosition(p);
        o.addComponent<engine::MeshRenderer>(engine::Mesh::make(std::move(data), name), material, true);
        return o;
    };
    part("body", &root, {0, 0, 0}, std::move(looks.body), bike.bodyMaterial);
    part("bodyLamps", &root, {0, 0, 0}, std::move(looks.bodyLamps), lamp);
    SceneObject& steer = part("steer", &root, at.steer, std::move(looks.steer), bike.steerMaterial);
    part("steerLamps", &steer, {0, 0, 0}, std::move(looks.steerLamps), lamp);
    // Hung on the steering part, so turning that takes the front wheel along. The anchor is given
    // in the bike's space, hence the subtraction: the local offset is (0, -0.83, 0.15).
    SceneObject& front =
        part("axleFront", &steer, at.axleFront - at.steer, std::move(looks.axleFront), bike.bodyMaterial);
    // At zero offset from the axle, so the wheel can roll about its own origin without leaving its
    // place.
    part("wheelFront", &front, {0, 0, 0}, std::move(looks.wheelFront), bike.bodyMaterial);
    SceneObject& rear = part("axleBack", &root, at.axleBack, std::move(looks.axleBack), bike.bodyMaterial);
    part("wheelBack", &rear, {0, 0, 0}, std::move(looks.wheelBack), bike.bodyMaterial);
    bike.root = &root;
    return bike;
}

// Needs a finished show bike, since the last part is hung on its root. The rider himself stands on
// the floor object and does not turn with the bike.
GarageRider buildGarageRider(SceneObject& floor, const ShowBike& bike) {
    using engine::Quaternion;
    using engine::Vector3;
    const RiderLook look = riderLook(BikeLook::sport, lookPaint(BikeLook::sport));
    auto skin = engine::Material::make("garageRider", Color::white());
    engine::Scene& scene = floor.scene();
    auto part = [&](const char* name, SceneObject& parent, Vector3 p, engine::MeshData data) -> SceneObject& {
        SceneObject& o = scene.create(name, &parent);
        o.setLocalPosition(p);
        // With no mesh data the object is a bare joint: a place to turn or to hang parts on, with
        // nothing to draw. The root, the head and the tank are made this way.
        if (!data.positions.empty())
            o.addComponent<engine::MeshRenderer>(engine::Mesh::make(std::move(data), name), skin, true);
        return o;
    };
    // Drawn along z, hung along -y.
    auto hung = [](engine::MeshData data) {
        // A quarter turn about x takes +z to -y. Normals get the same turn, or the lighting would
        // still be that of the lying arm; at scale one they keep their length.
        const auto down = engine::Matrix4::trs({}, Quaternion::euler(90, 0, 0), Vector3::one());
        for (auto& p : data.positions) p = down.transformPoint(p);
        for (auto& n : data.normals) n = down.transformVector(n);
        return data;
    };
    GarageRider r;
    // Off the turntable, behind it as the menu's camera sees it (from the floor's -z) and a
    // little to the right, turned to the bike: farther from the camera than any end of the
    // turning bike, so he never stands in front of it. The hips a leg's length over the deck.
    SceneObject& root = part("garageRider", floor, {0.4f, 0.17f + 0.92f, 1.8f}, {});
    // 180 faces straight back along -z, and the rest aims at the floor's origin: from x 0.4, z 1.8
    // that is atan(0.4 / 1.8), about 12.5 degrees. Moving the rider calls for a new angle.
    root.setLocalRotation(Quaternion::euler(0, 193, 0));
    SceneObject& torso = part("torso", root, {0, 0, 0}, riderTorso(look));
    // Leans 6 degrees forward. Head and arms are children of the torso and lean with it, while the
    // legs hang on the root and stay upright.
    torso.setLocalRotation(Quaternion::euler(6, 0, 0));
    SceneObject& head = part("head", torso, {0, 0.68f, 0.03f}, {});
    r.male = &part("helmet", head, {0, 0, 0}, riderHelmet(look));
    // A second full helmet with a tapering tube down its back, in one mesh. Both helmets hang on
    // the same head joint, so either follows the head's movement and one of them must be hidden;
    // the plain one shows first.
    engine::MeshData pony = riderHelmet(look);
    mesh::addTube(pony, {0, -0.02f, -0.12f}, {0, -0.24f, -0.19f}, 0.045f, 0.022f, 8, Color::hex(0x3a2418));
    r.female = &part("helmetPonytail", head, {0, 0, 0}, std::move(pony));
    r.female->setActive(false);
    SceneObject* arms[2] = {};
    for (int i = 0; i < 2; ++i) {
        // -1 for the left and 1 for the right. It mirrors the shoulder position and is passed on
        // to the arm's mesh as well.
        const float side = i == 0 ? -1.0f : 1.0f;
        arms[i] =
            &part(i == 0 ? "armLeft" : "armRight", torso, {side * 0.21f, 0.46f, 0}, hung(riderArm(look, 0.56f, side)));
    }
    SceneObject* legs[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // The hip and both points of the leg are mirrored by the same sign. The points are
        // relative to the hip, the lower one 0.86 beneath it.
        legs[i] = &part(i == 0 ? "legLeft" : "legRight", root, {side * 0.12f, 0, 0.03f},
                        riderLeg(look, {side * 0.02f, -0.44f, 0.04f}, {side * 0.02f, -0.86f, 0}));
    }
    r.root = &root;
    r.torso = &torso;
    r.head = &head;
    r.armLeft = arms[0];
    r.armRight = arms[1];
    r.legLeft = legs[0];
    r.legRight = legs[1];
    SceneObject& bikeRoot = *bike.root.get();
    // An empty marker at the bike's tank, not part of the rider's own tree. As a child of the bike
    // it moves with it, so its position stays right while the bike turns.
    r.tank = &part("tank", bikeRoot, {0, 0.35f, 0.05f}, {});
    return r;
}

}  // namespace rovanta

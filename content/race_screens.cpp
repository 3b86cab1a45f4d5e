/*
 * Builds the race canvas in one pass and returns a RaceScreens full of references to the parts
 * that change during a race. Each helper hangs one group of elements under the canvas and records
 * in that struct what must later be shown, moved or filled with text. Names, amounts and flags are
 * left blank, so the tree is only a frame until they are supplied. The canvas itself is hidden at
 * the end; of its direct children only the board and the standing panel stay active, so those two
 * appear as soon as the canvas does. The others need their own activation, and some also need one
 * of their children activated.
 */
#include "content/race_screens.h"

#include <fmt/format.h>

#include <string>

#include "content/messages.h"
#include "content/palette.h"
#include "content/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace rovanta {

namespace pal = palette;
using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using ui::element;
using ui::label;
using ui::panel;
using ui::textAt;

namespace {

// Indexed by place - 1, so third place is kPlaces[2], "3rd". The loops over places and result rows
// below run to 8 and rely on this length.
constexpr const char* kPlaces[8] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};

// A band across the middle of the screen with one big word, between the board on the left and
// the place panel on the right (560 units leave them clear down to a 4:3 window).
SceneObject& banner(SceneObject& parent, const std::string& name, const std::string& text, Color color, float y) {
    SceneObject& o = element(parent, name, {0.5f, 0.5f}, {0, y}, {560, 120});
    panel(o, Color(pal::panel.r, pal::panel.g, pal::panel.b, 0.8f));
    // The word gets a child of its own that stretches over the band, so the band's size is the
    // only one to change.
    SceneObject& t = o.scene().create("text", &o);
    t.addComponent<engine::UiRect>().stretch();
    label(t, text, pal::textTitle * 1.3f, color);
    return o;
}

// All eight rows are created at the same spot, one on top of the other, and only fan out once the
// driver places them.
void buildBoard(SceneObject& canvas, RaceScreens& s) {
    // Rows are laid out 105 canvas units apart by the board's driver; the board is drawn at
    // 0.42 of that, so eight rows take about 350 units down the left edge.
    SceneObject& board = element(canvas, "board", {0, 0}, {16, 16}, {520, 105});
    // The scale shrinks the width too: 520 * 0.42 is about 218 units, so with the 16 unit margin
    // the board ends near x = 234.
    board.setLocalScale({0.42f, 0.42f, 1});
    s.board = &board;
    for (std::size_t k = 0; k < 8; ++k) {
        SceneObject& row = element(board, fmt::format("row{}", k), {0, 0}, {0, 0}, {520, 92});
        auto& plate = row.addComponent<engine::UiImage>();
        // The amber look belongs to row 0, not to a rider. The plate, the text colour and the
        // outline all test k == 0 and have to change together to stay readable.
        plate.color = k == 0 ? pal::accent : pal::panel;
        plate.cornerRadius = 24;
        plate.raycastTarget = false;
        // Offsets run from the row's left edge: the flag covers 14 to 118 and the label 136 to
        // 506, inside the 520 unit row.
        SceneObject& flag = element(row, "flag", {0, 0.5f}, {14, 0}, {104, 70});
        auto& image = flag.addComponent<engine::UiImage>();
        image.cornerRadius = 8;
        image.raycastTarget = false;
        SceneObject& name = element(row, "label", {0, 0.5f}, {136, 0}, {370, 92});
        // One line: the board cuts a long name to the label's width.
        auto& text = label(name, "", 56, k == 0 ? pal::textOnAccent : pal::text, engine::HAlign::left);
        // Row 0 has dark text on amber, where a near-black outline would only blur the letters;
        // the light text of the other rows needs it.
        text.outline = k != 0;
        text.wrap = false;
        s.boardRows[k] = &row;
    }
}

// Captions hang from the left edge and the lap and time values from the right, hence their
// negative x. The box ends at y = 16 + 228 = 244 and the bonus badge starts at 256, so a taller
// box means moving the badge as well.
void buildStanding(SceneObject& canvas, RaceScreens& s) {
    SceneObject& box = element(canvas, "standing", {1, 0}, {-16, 16}, {250, 228});
    panel(box);
    s.standing = &box;
    textAt(box, "posCaption", {0, 0}, {18, 10}, {100, 30}, "POS", pal::textSmall, pal::textMuted, engine::HAlign::left);
    s.pos = &textAt(box, "pos", {0, 0}, {18, 34}, {214, 64}, "-/8", pal::textTitle, pal::accent, engine::HAlign::left);
    textAt(box, "lapCaption", {0, 0}, {18, 104}, {90, 34}, "LAP", pal::textSmall, pal::textMuted, engine::HAlign::left);
    s.lapText =
        &textAt(box, "lapText", {1, 0}, {-18, 104}, {130, 34}, "", pal::textBody, pal::text, engine::HAlign::right);
    textAt(box, "timeCaption", {0, 0}, {18, 144}, {90, 34}, "TIME", pal::textSmall, pal::textMuted,
           engine::HAlign::left);
    s.timeTxt = &textAt(box, "timeTxt", {1, 0}, {-18, 144}, {130, 34}, "00:00", pal::textBody, pal::text,
                        engine::HAlign::right);
    textAt(box, "raceCaption", {0, 0}, {18, 182}, {90, 34}, "RACE", pal::textSmall, pal::textMuted,
           engine::HAlign::left);
    s.raceTime = &textAt(box, "raceTime", {1, 0}, {-18, 182}, {130, 34}, "00:00", pal::textBody, pal::textMuted,
                         engine::HAlign::right);
}

void buildOpeningAndBadge(SceneObject& canvas, RaceScreens& s) {
    SceneObject& opening = banner(canvas, "kachuKooma", "GET READY", pal::accent, -90);
    textAt(opening, "hint", {0.5f, 1}, {0, -6}, {1000, 30}, "The countdown starts in a moment", pal::textSmall,
           pal::textMuted);
    opening.setActive(false);
    s.kachuKooma = &opening;

    // Under the position panel, where the eye goes for the place: "NEAR MISS +30".
    SceneObject& badge = element(canvas, "bonusItem", {1, 0}, {-16, 256}, {250, 70});
    panel(badge, pal::positive);
    // The caption at a size that fits its box, the "+" and the amount after it.
    textAt(badge, "caption", {0, 0.5f}, {14, 0}, {120, 40}, "NEAR MISS", 18, pal::textOnAccent, engine::HAlign::left);
    // The plus is aligned right and ends at 160, the amount is aligned left and starts at 162, so
    // they stay together however many digits the amount has. Only the amount is kept in the
    // struct, as the other two texts are fixed.
    textAt(badge, "plus", {0, 0.5f}, {136, 0}, {24, 50}, "+", pal::textHeading, pal::textOnAccent,
           engine::HAlign::right);
    s.bamtText = &textAt(badge, "bamtText", {0, 0.5f}, {162, 0}, {80, 50}, "", pal::textHeading, pal::textOnAccent,
                         engine::HAlign::left);
    badge.setActive(false);
    s.bonusItem = &badge;
}

// The four words share one position and each starts hidden inside a hidden parent. Showing a step
// takes both the parent and that word, with the previous word switched off.
void buildCountdown(SceneObject& canvas, RaceScreens& s) {
    SceneObject& counting = element(canvas, "counting", {0.5f, 0.5f}, {0, -90}, {400, 240});
    for (const char* word : {"3", "2", "1", "GO!"}) {
        // Tells "GO!" from the digits by its second character: in "3" that is the terminator, in
        // "GO!" it is 'O'. A two-digit step such as "10" would be taken for the go word.
        const bool go = word[1] != '\0';
        SceneObject& o = element(counting, go ? "go" : word, {0.5f, 0.5f}, {0, 0}, {400, 240});
        label(o, word, go ? 150.0f : 190.0f, go ? pal::positive : pal::accent).shadow = true;
        o.setActive(false);
    }
    counting.setActive(false);
    s.counting = &counting;
}

void buildFinishBanner(SceneObject& canvas, RaceScreens& s) {
    // As wide as the other middle banners: the board and the place panel stay in view.
    SceneObject& tOver = element(canvas, "tOver", {0.5f, 0.5f}, {0, -60}, {560, 180});
    panel(tOver, Color(pal::panel.r, pal::panel.g, pal::panel.b, 0.85f));
    // The race shows child (place - 1) alone, so each place carries its own caption.
    for (int place = 1; place <= 8; ++place) {
        // First place is amber, second and third are green, fourth to eighth use the plain text
        // colour.
        const Color colour = place == 1 ? pal::accent : place <= 3 ? pal::positive : pal::text;
        // The zero size is replaced by the stretch below, which makes each place fill the banner.
        // Places are created in order so that place 1 is the first child; an element added to the
        // banner before this loop would shift every place by one.
        SceneObject& o = element(tOver, fmt::format("place{}", place), {0, 0}, {0, 0}, {0, 0});
        o.getComponent<engine::UiRect>()->stretch();
        textAt(o, "caption", {0.5f, 0}, {0, 14}, {800, 40}, "RACE OVER", pal::textBody, pal::textMuted);
        SceneObject& words = element(o, "words", {0.5f, 0}, {0, 60}, {540, 100});
        label(words, fmt::format("YOU FINISHED {}", kPlaces[place - 1]), pal::textTitle, colour);
        o.setActive(false);
    }
    tOver.setActive(false);
    s.tOver = &tOver;
}

void buildResults(SceneObject& canvas, RaceScreens& s) {
    // Row i starts at kTop + i * kRow: row 0 at 96, just under the title that ends at 68, and row
    // 7 at 446. The last stripe ends at 490, which leaves the bottom of the 540 unit board for the
    // reward line.
    constexpr float kRow = 50, kTop = 96;
    // A little below the middle, clear of the pause button at the top and of the board and the
    // place panel at the sides: drawn at 0.8, it fits between them down to a 4:3 window (608
    // units there), and its top stays below the place panel's bottom.
    SceneObject& board = element(canvas, "scoreScreen", {0.5f, 0.5f}, {0, 56}, {736, kTop + 8 * kRow + 44});
    // Drawn size is about 589 by 432 units, so little of the 608 unit gap is left; widening the
    // board means lowering this scale.
    board.setLocalScale({0.8f, 0.8f, 1});
    panel(board);
    textAt(board, "title", {0.5f, 0}, {0, 18}, {700, 50}, "RESULTS", pal::textHeading, pal::accent);
    for (std::size_t i = 0; i < 8; ++i) {
        const float y = kTop + kRow * static_cast<float>(i);
        // Six units less than the row pitch, which leaves a gap between the stripes.
        SceneObject& row = element(board, fmt::format("row{}", i), {0.5f, 0}, {0, y}, {692, kRow - 6});
        auto& stripe = row.addComponent<engine::UiImage>();
        stripe.color = i % 2 ? pal::panel : pal::panelRaised;
        stripe.cornerRadius = pal::cornerSmall;
        stripe.raycastTarget = false;
        textAt(row, "place", {0, 0.5f}, {14, 0}, {70, 40}, kPlaces[i], pal::textBody,
               i == 0 ? pal::accent : pal::textMuted, engine::HAlign::left);
        // The name, second text and country are kept as objects rather than as their labels, so
        // the label has to be fetched from the object to set its text.
        s.goNaam[i] = &element(row, "name", {0, 0.5f}, {96, 0}, {250, 40});
        label(*s.goNaam[i].get(), "", pal::textBody, Color::white(), engine::HAlign::left);
        s.goKaam[i] = &element(row, "second", {0, 0.5f}, {340, 0}, {110, 40});
        label(*s.goKaam[i].get(), "", pal::textSmall, Color::white(), engine::HAlign::left);
        s.goFlags[i] = &element(row, "flag", {0, 0.5f}, {452, 0}, {54, 36});
        auto& flag = s.goFlags[i]->addComponent<engine::UiImage>();
        flag.cornerRadius = 4;
        flag.raycastTarget = false;
        s.goFlagNames[i] = &element(row, "country", {0, 0.5f}, {518, 0}, {170, 40});
        label(*s.goFlagNames[i].get(), "", pal::textSmall, pal::textMuted, engine::HAlign::left);
    }
    s.goReward = &textAt(board, "reward", {0.5f, 1}, {0, -4}, {700, 30}, "", pal::textBody, pal::positive);
    board.setActive(false);
    s.scoreScreen = &board;
}

// Three separate endings, each hidden and shown on its own. Only the first has buttons, so it is
// the only one that uses raceSetUp.
void buildEndPanels(SceneObject& canvas, SceneObject& raceSetUp, RaceScreens& s) {
    SceneObject& over = element(canvas, "goPanel", {0.5f, 0.5f}, {0, 0}, {560, 300});
    panel(over);
    textAt(over, "title", {0.5f, 0}, {0, 26}, {520, 70}, "GAME OVER", pal::textTitle, pal::danger);
    s.goWhy =
        &textAt(over, "why", {0.5f, 0}, {0, 100}, {520, 40}, "You hit oncoming traffic", pal::textBody, pal::textMuted);
    // The two buttons sit 130 units either side of the centre and are 230 wide, which leaves 30
    // units between them.
    ui::button(over, "restart", {0.5f, 1}, {-130, -30}, {230, 70}, "RESTART")
        .onClick.push_back({&raceSetUp, std::string(msg::restartGame), {}});
    auto& menu = ui::button(over, "menu", {0.5f, 1}, {130, -30}, {230, 70}, "MENU", pal::secondary);
    // This is msg::gotoMenu, while the pause screen's menu button sends msg::menu; the two are
    // separate messages and not interchangeable.
    menu.onClick.push_back({&raceSetUp, std::string(msg::gotoMenu), {}});
    menu.backKey = true;
    over.setActive(false);
    s.goPanel = &over;

    // As wide as the reference resolution, so the band runs from edge to edge there and has square
    // corners.
    SceneObject& result = element(canvas, "bwGame", {0.5f, 0.5f}, {0, -60}, {1280, 160});
    panel(result, Color(pal::panel.r, pal::panel.g, pal::panel.b, 0.85f)).cornerRadius = 0;
    textAt(result, "passed", {0.5f, 0.5f}, {0, 0}, {1000, 100}, "LEVEL PASSED", pal::textTitle * 1.3f, pal::positive);
    textAt(result, "failed", {0.5f, 0.5f}, {0, 0}, {1000, 100}, "GAME OVER", pal::textTitle * 1.3f, pal::danger);
    textAt(result, "reward", {0.5f, 1}, {0, -8}, {1000, 40}, "", pal::textBody, pal::accent);
    // "passed" and "failed" occupy the same place, so both start hidden and whoever shows the band
    // must pick one. The loop reaches only children that already exist; one added after it would
    // show together with the band.
    for (auto* child : result.children()) child->setActive(false);
    result.setActive(false);
    s.bwGame = &result;

    SceneObject& link = element(canvas, "mpGoObj", {0.5f, 0.5f}, {0, 0}, {560, 180});
    panel(link);
    textAt(link, "title", {0.5f, 0}, {0, 24}, {520, 50}, "RACE OVER", pal::textHeading, pal::accent);
    s.posInfoGO = &textAt(link, "posInfoGO", {0.5f, 0}, {0, 96}, {520, 50}, "", pal::textBody);
    link.setActive(false);
    s.mpGoObj = &link;
}

}  // namespace

// The canvas comes first because every helper needs it as parent. Its sort order of 1 keeps it
// under the pause canvas, which uses 4.
RaceScreens buildRaceScreens(engine::Scene& scene, SceneObject& raceSetUp) {
    RaceScreens s;
    SceneObject& canvas = scene.create("gpUIs");
    canvas.addComponent<engine::Canvas>().sortOrder = 1;
    s.canvas = &canvas;
    buildBoard(canvas, s);
    buildStanding(canvas, s);
    buildCountdown(canvas, s);
    buildOpeningAndBadge(canvas, s);
    SceneObject& lap = banner(canvas, "nLap", "NEW LAP", pal::accent, -90);
    lap.setActive(false);
    s.nLap = &lap;
    // This banner spans 120 units above the middle down to the middle, and the new lap banner 150
    // to 30 above it, so the two overlap if both are active.
    SceneObject& wrongWay = banner(canvas, "wrongWay", "WRONG WAY", pal::danger, -60);
    wrongWay.setActive(false);
    s.wrongWay = &wrongWay;
    buildFinishBanner(canvas, s);
    buildResults(canvas, s);
    buildEndPanels(canvas, raceSetUp, s);
    canvas.setActive(false);
    return s;
}

}  // namespace rovanta

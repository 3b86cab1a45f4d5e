#include "race/score_wala_kaam.h"

#include <algorithm>

#include "bike/race_rules.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "race/standings_rules.h"

namespace rovanta {

namespace {

// The player, still riding, goes below the riders level with it: the place they share is the
// worse one, so the player's line sits where its own display puts it (8th of 8 at the start).
void playerLastAmongLevel(std::array<int, 8>& rows, const std::array<int, 8>& finish, const std::array<int, 8>& live) {
    if (rows[0] < 0 || finish[0] != 0) return;
    int last = rows[0];
    for (std::size_t k = 1; k < rows.size(); ++k) {
        if (finish[k] == 0 && live[k] == live[0] && rows[k] > last) last = rows[k];
    }
    // The level riders between move up a row each.
    for (std::size_t k = 1; k < rows.size(); ++k) {
        if (finish[k] == 0 && live[k] == live[0] && rows[k] > rows[0] && rows[k] <= last) --rows[k];
    }
    rows[0] = last;
}

}  // namespace

std::array<BoardLine, 8> boardLines(const std::array<int, 8>& finish, const std::array<int, 8>& live) {
    std::array<int, 8> rows = resultRows(finish, live);
    playerLastAmongLevel(rows, finish, live);
    std::array<BoardLine, 8> lines;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (rows[k] < 0) continue;
        const bool finished = finish[k] >= 1 && finish[k] <= 8;
        lines[k] = {rows[k], finished ? finish[k] : std::max(live[k], rows[k] + 1)};
    }
    return lines;
}

namespace {

// Bytes of the UTF-8 letter that ends at `end` (a name may hold any letter).
std::size_t lastLetterStart(std::string_view text, std::size_t end) {
    std::size_t i = end;
    while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) --i;
    return i > 0 ? i - 1 : 0;
}

}  // namespace

std::string fitWithEllipsis(std::string_view text, float width, const std::function<float(std::string_view)>& measure) {
    if (measure(text) <= width) return std::string(text);
    static constexpr std::string_view kEllipsis = "\u2026";
    std::size_t end = text.size();
    while (end > 0) {
        end = lastLetterStart(text, end);
        std::string cut(text.substr(0, end));
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        cut += kEllipsis;
        if (measure(cut) <= width) return cut;
    }
    return std::string(kEllipsis);
}

void scoreWalaKaam::onEnable() {
    for (std::size_t k = 0; k < seqObjs.size(); ++k) {
        engine::SceneObject* row = seqObjs[k].get();
        engine::SceneObject* flag = row ? row->child(0) : nullptr;
        auto* image = flag ? flag->getComponent<engine::UiImage>() : nullptr;
        const int country = omni::mulk[k];
        if (image && country >= 0 && country < static_cast<int>(jhanday.size()))
            image->sprite = jhanday[static_cast<std::size_t>(country)];
    }
    layOut(1);
}

void scoreWalaKaam::onFrame() { layOut(std::min(engine().time().deltaTime * switchSpeed, 1.0f)); }

void scoreWalaKaam::layOut(float blend) {
    std::array<int, 8> finish, live;
    for (std::size_t k = 0; k < 8; ++k) {
        finish[k] = omni::finishPosition(static_cast<int>(k));
        live[k] = omni::livePosition(static_cast<int>(k));
    }
    const std::array<BoardLine, 8> lines = boardLines(finish, live);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        engine::SceneObject* row = seqObjs[k].get();
        if (!row) continue;
        const BoardLine& line = lines[k];
        // A row coming onto the board starts on its place: there is nowhere it slides from.
        const bool coming = !row->activeSelf();
        row->setActive(line.row >= 0);
        if (line.row < 0) continue;
        // The player's plate in the colour of the place its line reads.
        if (k == 0) {
            if (auto* plate = row->getComponent<engine::UiImage>()) plate->color = plateColour(line.place);
        }
        // Canvas y grows downwards: a row's height above the top row is its negative y.
        if (auto* rect = row->getComponent<engine::UiRect>()) {
            rect->anchoredPosition.y =
                engine::lerp(rect->anchoredPosition.y, -boardRowHeight(line.row + 1), coming ? 1 : blend);
        }
        showLabel(k, *row, line.place);
    }
}

void scoreWalaKaam::showLabel(std::size_t racer, engine::SceneObject& row, int place) {
    engine::SceneObject* label = row.child(1);
    auto* text = label ? label->getComponent<engine::UiText>() : nullptr;
    if (!text) return;
    std::string full = boardLabel(place, omni::naamKiList[racer]);
    std::string& last = fullLabels_[racer];
    if (full == last && !text->text.empty()) return;
    last = full;
    const auto* ui = engine().system<engine::UiSystem>();
    auto* box = label->getComponent<engine::UiRect>();
    if (ui && ui->fontsLoaded() && box) {
        const auto measure = [&](std::string_view s) { return ui->measureText(s, text->fontSize, text->bold).x; };
        full = fitWithEllipsis(full, box->sizeDelta.x, measure);
    }
    text->text = std::move(full);
}

}  // namespace rovanta

#include "race/score_wala_kaam.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "race/standings_rules.h"

namespace rovanta {

std::array<BoardLine, 8> boardLines(const std::array<int, 8>& positions) {
    std::array<int, 8> racers{1, 2, 3, 4, 5, 6, 7, 0};
    // Unplaced (0) and out-of-range positions rank after every real place.
    auto rank = [&](int racer) {
        const int p = positions[static_cast<std::size_t>(racer)];
        return p >= 1 && p <= 8 ? p : 9;
    };
    std::stable_sort(racers.begin(), racers.end(), [&](int a, int b) { return rank(a) < rank(b); });
    std::array<BoardLine, 8> lines;
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = {racers[i], static_cast<int>(i) + 1};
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
    // A fresh board starts with its rows in place, not sliding out of one heap.
    layOut(1);
}

void scoreWalaKaam::onFrame() {
    if (engine::SceneObject* own = seqObjs[0].get()) {
        if (auto* plate = own->getComponent<engine::UiImage>()) plate->color = plateColour(omni::momo);
    }
    layOut(std::min(engine().time().deltaTime * switchSpeed, 1.0f));
}

void scoreWalaKaam::layOut(float blend) {
    std::array<int, 8> positions;
    for (std::size_t k = 0; k < positions.size(); ++k) positions[k] = omni::livePosition(static_cast<int>(k));
    const auto* ui = engine().system<engine::UiSystem>();
    for (const BoardLine& line : boardLines(positions)) {
        engine::SceneObject* row = seqObjs[static_cast<std::size_t>(line.racer)].get();
        if (!row) continue;
        // Canvas y grows downwards: a row's height above the top row is its negative y.
        if (auto* rect = row->getComponent<engine::UiRect>()) {
            rect->anchoredPosition.y = engine::lerp(rect->anchoredPosition.y, -boardRowHeight(line.place), blend);
        }
        engine::SceneObject* label = row->child(1);
        auto* text = label ? label->getComponent<engine::UiText>() : nullptr;
        if (!text) continue;
        std::string full = boardLabel(line.place, omni::naamKiList[static_cast<std::size_t>(line.racer)]);
        std::string& last = fullLabels_[static_cast<std::size_t>(line.racer)];
        if (full == last && !text->text.empty()) continue;
        last = full;
        auto* box = label->getComponent<engine::UiRect>();
        if (ui && ui->fontsLoaded() && box) {
            const auto measure = [&](std::string_view s) { return ui->measureText(s, text->fontSize, text->bold).x; };
            full = fitWithEllipsis(full, box->sizeDelta.x, measure);
        }
        text->text = std::move(full);
    }
}

}  // namespace rovanta

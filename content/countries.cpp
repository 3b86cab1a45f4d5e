/*
 * Turns a table of flag descriptions into RGBA pictures. build() assembles the table from small
 * helpers that make stripes and marks, and countries() keeps the one copy. drawFlag() samples each
 * pixel through colourAt(), which finds the stripe under a point and then asks covers() which
 * marks paint over it. Points run from 0 to 1 across and down, so a design does not depend on the
 * picture's size; the aspect ratio enters to keep discs round and bars evenly thick.
 */
#include "content/countries.h"

#include <algorithm>
#include <cmath>

namespace rovanta {
namespace {

using K = FlagMarkKind;

// H stacks its stripes from the top and V sets them side by side from the left; the flag only
// changes which coordinate colourAt() follows.
FlagDesign H(std::vector<FlagStripe> s, std::vector<FlagMark> m = {}) { return {false, std::move(s), std::move(m)}; }
FlagDesign V(std::vector<FlagStripe> s, std::vector<FlagMark> m = {}) { return {true, std::move(s), std::move(m)}; }
FlagMark disc(float x, float y, float r, std::uint32_t c) { return {K::disc, x, y, r, 0, c}; }
FlagMark cross(float x, float y, float t, std::uint32_t c) { return {K::cross, x, y, t, 0, c}; }
// The upright stands at 0.36 of the width, left of the middle, while the bar stays at mid-height.
FlagMark nordic(float t, std::uint32_t c) { return cross(0.36f, 0.5f, t, c); }
// The two zeros go unread: a saltire follows the flag's own diagonals, so it has a thickness but
// no position.
FlagMark saltire(float t, std::uint32_t c) { return {K::saltire, 0, 0, t, 0, c}; }
FlagMark rect(float x0, float y0, float x1, float y1, std::uint32_t c) { return {K::rect, x0, y0, x1, y1, c}; }
FlagMark triangle(float tip, std::uint32_t c) { return {K::triangle, tip, 0, 0, 0, c}; }
FlagMark diamond(float inset, std::uint32_t c) { return {K::diamond, inset, 0, 0, 0, c}; }

// Stripes of equal weight, starting with a. An odd count also ends with a: 13 gives seven of a and
// six of b.
std::vector<FlagStripe> alternate(std::uint32_t a, std::uint32_t b, int count) {
    std::vector<FlagStripe> s;
    for (int i = 0; i < count; ++i) s.push_back({i % 2 ? b : a, 1});
    return s;
}

// Packed as 0xRRGGBB, the layout drawFlag() takes apart by shifting.
constexpr std::uint32_t kRed = 0xce1126, kWhite = 0xffffff, kGreen = 0x007a3d, kBlue = 0x0033a0, kNavy = 0x012169,
                        kYellow = 0xfcd116, kBlack = 0x000000, kOrange = 0xff883e, kGold = 0xffc400, kSky = 0x74acdf,
                        kMaroon = 0x8d1b3d;

// An entry's position is its country index. The menu's continent lists refer to countries by that
// number, so an entry inserted in the middle would shift the later ones and has to be matched
// there.
std::vector<Country> build() {
    // Marks overpaint earlier ones, and several designs depend on it. Turkey's crescent is a white
    // disc of radius 0.25 with a red disc of radius 0.2 laid over it, its centre moved from x 0.38
    // to 0.42.
    return {
        {"Afghanistan",
         V({{kBlack}, {0xd32011}, {0x007a36}}, {disc(0.5f, 0.5f, 0.2f, kWhite), disc(0.5f, 0.5f, 0.14f, 0xd32011)})},
        {"Albania", H({{0xe41e20}}, {disc(0.5f, 0.5f, 0.28f, kBlack), rect(0.46f, 0.15f, 0.54f, 0.85f, kBlack)})},
        {"Argentina", H({{kSky}, {kWhite}, {kSky}}, {disc(0.5f, 0.5f, 0.12f, 0xf6b40e)})},
        {"Australia", H({{kNavy}}, {rect(0, 0, 0.5f, 0.5f, kWhite), cross(0.25f, 0.25f, 0.1f, 0xe4002b),
                                    disc(0.25f, 0.76f, 0.1f, kWhite), disc(0.78f, 0.3f, 0.06f, kWhite),
                                    disc(0.72f, 0.7f, 0.06f, kWhite)})},
        {"Austria", H({{0xed2939}, {kWhite}, {0xed2939}})},
        {"Bangladesh", H({{0x006a4e}}, {disc(0.45f, 0.5f, 0.3f, 0xf42a41)})},
        {"Belgium", V({{kBlack}, {0xfdda24}, {0xef3340}})},
        {"Brazil", H({{0x009c3b}}, {diamond(0.08f, 0xffdf00), disc(0.5f, 0.5f, 0.22f, 0x002776)})},
        {"Bulgaria", H({{kWhite}, {0x00966e}, {0xd62612}})},
        {"Cameroon", V({{0x007a5e}, {kRed}, {kYellow}}, {disc(0.5f, 0.5f, 0.1f, kYellow)})},
        {"Canada", V({{0xd52b1e, 1}, {kWhite, 2}, {0xd52b1e, 1}}, {disc(0.5f, 0.5f, 0.24f, 0xd52b1e)})},
        {"Chile", H({{kWhite}, {0xd52b1e}}, {rect(0, 0, 0.34f, 0.5f, 0x0039a6), disc(0.17f, 0.25f, 0.1f, kWhite)})},
        {"China", H({{0xee1c25}}, {disc(0.17f, 0.28f, 0.13f, 0xffff00), disc(0.33f, 0.12f, 0.04f, 0xffff00),
                                   disc(0.38f, 0.25f, 0.04f, 0xffff00), disc(0.38f, 0.42f, 0.04f, 0xffff00)})},
        {"Colombia", H({{0xfcd116, 2}, {0x003893, 1}, {0xce1126, 1}})},
        {"Croatia", H({{0xff0000}, {kWhite}, {0x171796}},
                      {rect(0.42f, 0.25f, 0.58f, 0.62f, 0xff0000), rect(0.46f, 0.3f, 0.5f, 0.38f, kWhite),
                       rect(0.5f, 0.38f, 0.54f, 0.46f, kWhite)})},
        {"Czechia", H({{kWhite}, {0xd7141a}}, {triangle(0.5f, 0x11457e)})},
        {"Denmark", H({{0xc8102e}}, {nordic(0.14f, kWhite)})},
        {"Egypt", H({{kRed}, {kWhite}, {kBlack}}, {disc(0.5f, 0.5f, 0.1f, 0xc09300)})},
        {"Estonia", H({{0x0072ce}, {kBlack}, {kWhite}})},
        {"Finland", H({{kWhite}}, {nordic(0.22f, 0x002f6c)})},
        {"France", V({{0x0055a4}, {kWhite}, {0xef4135}})},
        {"Germany", H({{kBlack}, {0xdd0000}, {0xffce00}})},
        {"Ghana", H({{0xce1126}, {0xfcd116}, {0x006b3f}}, {disc(0.5f, 0.5f, 0.12f, kBlack)})},
        {"Greece",
         H(alternate(0x0d5eaf, kWhite, 9), {rect(0, 0, 0.37f, 0.56f, 0x0d5eaf), cross(0.185f, 0.28f, 0.11f, kWhite)})},
        {"Hungary", H({{0xcd2a3e}, {kWhite}, {0x436f4d}})},
        {"Iceland", H({{0x02529c}}, {nordic(0.28f, kWhite), nordic(0.14f, 0xdc1e35)})},
        {"India",
         H({{0xff9933}, {kWhite}, {0x138808}},
           {disc(0.5f, 0.5f, 0.13f, 0x000080), disc(0.5f, 0.5f, 0.09f, kWhite), disc(0.5f, 0.5f, 0.03f, 0x000080)})},
        {"Indonesia", H({{0xff0000}, {kWhite}})},
        {"Iran", H({{0x239f40}, {kWhite}, {0xda0000}}, {disc(0.5f, 0.5f, 0.1f, 0xda0000)})},
        {"Ireland", V({{0x169b62}, {kWhite}, {0xff883e}})},
        {"Italy", V({{0x009246}, {kWhite}, {0xce2b37}})},
        {"Ivory Coast", V({{0xf77f00}, {kWhite}, {0x009e60}})},
        {"Jamaica",
         H({{0x009b3a}}, {triangle(0.42f, kBlack), rect(0.58f, 0, 1, 1, 0x009b3a), saltire(0.14f, 0xfed100)})},
        {"Japan", H({{kWhite}}, {disc(0.5f, 0.5f, 0.3f, 0xbc002d)})},
        {"Jordan", H({{kBlack}, {kWhite}, {0x007a3d}}, {triangle(0.45f, 0xce1126), disc(0.16f, 0.5f, 0.06f, kWhite)})},
        {"Latvia", H({{0x9e3039, 2}, {kWhite, 1}, {0x9e3039, 2}})},
        {"Lithuania", H({{0xfdb913}, {0x006a44}, {0xc1272d}})},
        {"Malaysia", H(alternate(0xcc0001, kWhite, 14),
                       {rect(0, 0, 0.5f, 0.57f, 0x010066), disc(0.2f, 0.28f, 0.17f, 0xffcc00),
                        disc(0.24f, 0.28f, 0.14f, 0x010066), disc(0.36f, 0.28f, 0.07f, 0xffcc00)})},
        {"Mali", V({{0x14b53a}, {0xfcd116}, {0xce1126}})},
        {"Mexico", V({{0x006847}, {kWhite}, {0xce1126}}, {disc(0.5f, 0.5f, 0.14f, 0x8c5a2b)})},
        {"Morocco", H({{0xc1272d}}, {disc(0.5f, 0.5f, 0.22f, 0x006233), disc(0.5f, 0.5f, 0.16f, 0xc1272d)})},
        {"Netherlands", H({{0xae1c28}, {kWhite}, {0x21468b}})},
        {"Nigeria", V({{0x008751}, {kWhite}, {0x008751}})},
        {"Norway", H({{0xba0c2f}}, {nordic(0.28f, kWhite), nordic(0.14f, 0x00205b)})},
        {"Pakistan",
         V({{kWhite, 1}, {0x01411c, 3}},
           {disc(0.62f, 0.5f, 0.3f, kWhite), disc(0.67f, 0.43f, 0.26f, 0x01411c), disc(0.72f, 0.36f, 0.06f, kWhite)})},
        {"Peru", V({{0xd91023}, {kWhite}, {0xd91023}})},
        {"Poland", H({{kWhite}, {0xdc143c}})},
        {"Portugal",
         V({{0x006600, 2}, {0xff0000, 3}},
           {disc(0.4f, 0.5f, 0.22f, 0xffcc00), disc(0.4f, 0.5f, 0.14f, 0xff0000), disc(0.4f, 0.5f, 0.1f, kWhite)})},
        {"Qatar", V({{kWhite, 1}, {kMaroon, 3}})},
        {"Romania", V({{0x002b7f}, {0xfcd116}, {0xce1126}})},
        {"Russia", H({{kWhite}, {0x0039a6}, {0xd52b1e}})},
        {"Saudi Arabia",
         H({{0x006c35}}, {rect(0.25f, 0.3f, 0.75f, 0.45f, kWhite), rect(0.25f, 0.62f, 0.75f, 0.68f, kWhite)})},
        {"Senegal", V({{0x00853f}, {0xfdef42}, {0xe31b23}}, {disc(0.5f, 0.5f, 0.12f, 0x00853f)})},
        {"South Korea", H({{kWhite}}, {disc(0.5f, 0.5f, 0.25f, 0x0047a0), disc(0.5f, 0.4f, 0.17f, 0xcd2e3a),
                                       disc(0.57f, 0.52f, 0.08f, 0x0047a0), rect(0.14f, 0.14f, 0.22f, 0.3f, kBlack),
                                       rect(0.78f, 0.14f, 0.86f, 0.3f, kBlack), rect(0.14f, 0.7f, 0.22f, 0.86f, kBlack),
                                       rect(0.78f, 0.7f, 0.86f, 0.86f, kBlack)})},
        {"Spain", H({{0xaa151b, 1}, {0xf1bf00, 2}, {0xaa151b, 1}}, {rect(0.24f, 0.35f, 0.34f, 0.62f, 0xaa151b)})},
        {"Sri Lanka",
         V({{0xffb700, 1}, {0x005f56, 2}, {0xff5b00, 2}, {0xffb700, 1}, {0x8d153a, 12}, {0xffb700, 1}},
           {rect(0, 0, 1, 0.05f, 0xffb700), rect(0, 0.95f, 1, 1, 0xffb700), disc(0.68f, 0.5f, 0.2f, 0xffb700)})},
        {"Sweden", H({{0x006aa7}}, {nordic(0.2f, 0xfecc02)})},
        {"Switzerland",
         H({{0xda291c}}, {rect(0.4f, 0.2f, 0.6f, 0.8f, kWhite), rect(0.3125f, 0.4f, 0.6875f, 0.6f, kWhite)})},
        {"Thailand", H({{0xa51931, 1}, {0xf4f5f8, 1}, {0x2d2a4a, 2}, {0xf4f5f8, 1}, {0xa51931, 1}})},
        {"Turkey", H({{0xe30a17}}, {disc(0.38f, 0.5f, 0.25f, kWhite), disc(0.42f, 0.5f, 0.2f, 0xe30a17),
                                    disc(0.58f, 0.5f, 0.08f, kWhite)})},
        {"Ukraine", H({{0x0057b7}, {0xffd700}})},
        {"United Kingdom", H({{kNavy}}, {saltire(0.2f, kWhite), saltire(0.07f, 0xc8102e),
                                         cross(0.5f, 0.5f, 0.33f, kWhite), cross(0.5f, 0.5f, 0.2f, 0xc8102e)})},
        {"United States",
         H(alternate(0xb22234, kWhite, 13),
           {rect(0, 0, 0.4f, 0.54f, 0x3c3b6e), disc(0.1f, 0.14f, 0.04f, kWhite), disc(0.2f, 0.14f, 0.04f, kWhite),
            disc(0.3f, 0.14f, 0.04f, kWhite), disc(0.15f, 0.27f, 0.04f, kWhite), disc(0.25f, 0.27f, 0.04f, kWhite),
            disc(0.1f, 0.4f, 0.04f, kWhite), disc(0.2f, 0.4f, 0.04f, kWhite), disc(0.3f, 0.4f, 0.04f, kWhite)})},
        {"Vietnam", H({{0xda251d}}, {disc(0.5f, 0.5f, 0.22f, 0xffff00)})},
    };
}

// Whether the mark covers the point (x, y) of a flag of the given aspect (width / height).
bool covers(const FlagMark& m, float x, float y, float aspect) {
    switch (m.kind) {
        case K::disc:
            // The x offset is scaled to height units before measuring, or discs would come out as
            // ellipses. At 64 by 40 the aspect is 1.6, so Japan's disc of radius 0.3 ends 0.1875
            // of the width from its centre, which is 12 pixels, the same as 0.3 of the height.
            return std::hypot((x - m.a) * aspect, y - m.b) <= m.c;
        case K::cross:
            // Being inside either bar is enough. The thickness is the full one, so half of it lies
            // on each side of a bar's centre line.
            return std::fabs((x - m.a) * aspect) <= m.c * 0.5f || std::fabs(y - m.b) <= m.c * 0.5f;
        case K::saltire: {
            // Distance to the two diagonals, in height units.
            const float px = x * aspect, len = std::hypot(aspect, 1.0f);
            // Each diagonal is a line through two corners, and dividing by its length turns the
            // difference into a true distance. At aspect 1.6 the length is about 1.89, so the
            // point (0.5, 0.4) lies 0.16 / 1.89, about 0.085, from both.
            const float d1 = std::fabs(px - y * aspect) / len, d2 = std::fabs(px - (1 - y) * aspect) / len;
            return std::min(d1, d2) * 1.0f <= m.c * 0.5f;
        }
        case K::rect:
            // Left and top edges belong to the rectangle, right and bottom ones do not, so two
            // rectangles sharing an edge do not both claim it.
            return x >= m.a && x < m.c && y >= m.b && y < m.d;
        case K::triangle:
            // The reach shrinks evenly from the tip at mid-height to nothing at the top and
            // bottom. With a tip at 0.5, a point at y 0.25 is covered up to x 0.25.
            return x <= m.a * (1 - std::fabs(y - 0.5f) * 2);
        case K::diamond: {
            // The vertical inset is multiplied by the aspect so that the gap is equal on all
            // sides: 0.08 at 64 by 40 gives 5.12 pixels both ways. Both half-sizes must stay above
            // zero, which limits the inset to less than 0.5 / aspect on a wide flag.
            const float half = 0.5f - m.a;
            return std::fabs(x - 0.5f) / half + std::fabs(y - 0.5f) / (0.5f - m.a * aspect) <= 1;
        }
    }
    return false;
}

std::uint32_t colourAt(const FlagDesign& f, float x, float y, float aspect) {
    // The grey remains as the field when a design has no stripes.
    std::uint32_t c = 0x808080;
    int total = 0;
    // A weight below 1 counts as 1, here and in the running sum, so the total cannot be zero once
    // there is a stripe to divide for.
    for (auto& s : f.stripes) total += std::max(1, s.weight);
    const float u = f.vertical ? x : y;
    int run = 0;
    for (auto& s : f.stripes) {
        run += std::max(1, s.weight);
        c = s.rgb;
        // The colour is taken before the test, so the last stripe also catches a point that
        // rounding leaves beyond the final boundary. Pakistan's weights 1 and 3 put the boundary
        // at 1/4: u = 0.2 stops at white, u = 0.3 goes on to green.
        if (u < static_cast<float>(run) / static_cast<float>(total)) break;
    }
    // No early exit: the last mark covering the point decides.
    for (auto& m : f.marks) {
        if (covers(m, x, y, aspect)) c = m.rgb;
    }
    return c;
}

}  // namespace

const std::vector<Country>& countries() {
    // Built on the first call and kept until the program ends, so references into the table stay
    // valid.
    static const std::vector<Country> all = build();
    return all;
}

std::vector<std::uint8_t> drawFlag(const FlagDesign& flag, int width, int height) {
    // A size of zero or less becomes 1, which keeps the aspect and the sample positions free of a
    // division by zero.
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0;
            for (int s = 0; s < 4; ++s) {
                // The four samples sit at 0.25 and 0.75 of the pixel in each direction; s % 2
                // picks the column and s / 2 the row.
                const float fx =
                    (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / static_cast<float>(width);
                const float fy =
                    (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / static_cast<float>(height);
                const std::uint32_t c = colourAt(flag, fx, fy, aspect);
                r += static_cast<int>((c >> 16) & 255);
                g += static_cast<int>((c >> 8) & 255);
                b += static_cast<int>(c & 255);
            }
            auto* p =
                &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
            // The average is cut down, not rounded: two white and two black samples give 510 / 4 =
            // 127.
            p[0] = static_cast<std::uint8_t>(r / 4);
            p[1] = static_cast<std::uint8_t>(g / 4);
            p[2] = static_cast<std::uint8_t>(b / 4);
            p[3] = 255;
        }
    }
    return px;
}

}  // namespace rovanta

/*
 * Builds the coloured meshes of the bikes and their riders in code, out of boxes, bars, tubes,
 * lathed rings and lofted panels. For a bike, bikeMeshes turns the look into a palette and lets
 * one body function fill the part meshes in the bike's own coordinates (x right, y up, z forward).
 * It then adds the swing arm and shifts the steering and axle parts so that their pivots lie at
 * the origin. Wheels, rear lamp and flame are built round their own origins, the flame last
 * because it needs the exhaust tips the body functions record. Rider parts come from separate
 * functions that share a RiderLook, each in its own local frame.
 */
#include "content/bike_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "content/mesh_kit.h"
#include "engine/render/mesh_builders.h"

namespace rovanta {

using engine::Color;
using engine::Matrix4;
using engine::MeshData;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// --- colours ---------------------------------------------------------------------------------

const Color kBlack = Color::hex(0x1b1c1f);
const Color kTyre = Color::hex(0x222226);
const Color kEngine = Color::hex(0x44474d);
const Color kSteel = Color::hex(0x8d939b);
const Color kChrome = Color::hex(0xd3d8de);
const Color kSeat = Color::hex(0x202023);
const Color kGold = Color::hex(0xd9a521);
const Color kLamp = Color::hex(0xfff3d1);
const Color kAmber = Color::hex(0xffa229);
const Color kSmoke = Color::hex(0x2e3f52);
const Color kPlate = Color::hex(0xeeeee2);

// Scales brightness and leaves alpha alone. Channels are capped at 1, so a factor above 1 can
// shift the hue of a bright colour: with 1.2, a channel of 0.9 stops at 1 while one of 0.5 goes to
// 0.6.
Color shade(Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// --- shapes ----------------------------------------------------------------------------------

Matrix4 at(Vector3 p, Quaternion q = Quaternion::identity()) { return Matrix4::trs(p, q, Vector3::one()); }

// The size is the full extent, half of it to either side of the centre, and q turns the box about
// that centre.
void box(MeshData& m, Vector3 centre, Vector3 size, Color c, Quaternion q = Quaternion::identity()) {
    mesh::addBox(m, at(centre, q), size, c);
}

// A cross-section of a body panel square to z: from yBottom to yTop, halfBottom and halfTop
// wide at each end, centred on x.
struct Section {
    // The widths are halves: 0.18 makes a panel 0.36 m wide. Sections are written as plain number
    // lists, so the order of the fields matters. The last one, x, may be left out for a panel on
    // the centre line; the street bike's tank shrouds pass it to sit at either side.
    float z, yBottom, yTop, halfBottom, halfTop;
    float x = 0;
};

// Panels lofted through consecutive sections (tanks, seats, tails, fairings, cases).
void loft(MeshData& m, std::initializer_list<Section> sections, Color c) {
    // Each section after the first closes one hull with the section before it, so four sections
    // give three hulls and a single section gives nothing. Neighbouring hulls share the section
    // between them, which keeps the panel free of gaps.
    const Section* prev = nullptr;
    for (const Section& s : sections) {
        if (prev) {
            const Section& a = *prev;
            // Both rings go round in the same order, low x and high x on the earlier section, then
            // high x and low x on the later one, so that corner i of the top belongs above corner
            // i of the bottom.
            const Vector3 bottom[4] = {{a.x - a.halfBottom, a.yBottom, a.z},
                                       {a.x + a.halfBottom, a.yBottom, a.z},
                                       {s.x + s.halfBottom, s.yBottom, s.z},
                                       {s.x - s.halfBottom, s.yBottom, s.z}};
            const Vector3 top[4] = {{a.x - a.halfTop, a.yTop, a.z},
                                    {a.x + a.halfTop, a.yTop, a.z},
                                    {s.x + s.halfTop, s.yTop, s.z},
                                    {s.x - s.halfTop, s.yTop, s.z}};
            mesh::addHull(m, bottom, top, c);
        }
        prev = &s;
    }
}

// A thin stripe lying on the top of a loft made of the same sections.
void topStripe(MeshData& m, std::initializer_list<Section> sections, float half, Color c) {
    const Section* prev = nullptr;
    for (const Section& s : sections) {
        if (prev) {
            const Section& a = *prev;
            // The bar is 8 mm thick and centred 4 mm above the panel, so its underside rests on
            // the panel's top and its visible face stands 8 mm clear. Lying in the same plane, the
            // two surfaces would flicker.
            mesh::addBar(m, {a.x, a.yTop + 0.004f, a.z}, {s.x, s.yTop + 0.004f, s.z}, {half * 2, 0.008f},
                         {half * 2, 0.008f}, c);
        }
        prev = &s;
    }
}

// A mudguard: an arc of flat bars over a wheel centred on `centre`, angles in degrees from
// straight ahead (+z) up over the top (90).
void arc(MeshData& m, Vector3 centre, float radius, float from, float to, float width, Color c, int pieces = 6) {
    // Angles run in the y-z plane: 0 degrees gives an offset along +z, 90 along +y, and more than
    // 90 comes down behind the wheel.
    auto point = [&](float deg) {
        const float a = deg * engine::kPi / 180;
        return centre + Vector3{0, std::sin(a) * radius, std::cos(a) * radius};
    };
    for (int i = 0; i < pieces; ++i) {
        const float a0 = from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces);
        const float a1 = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(pieces);
        // The direction from the wheel's centre to the middle of the piece orients the bar, so its
        // flat side faces outwards. The pieces are chords and dip slightly inside the arc: from 25
        // to 125 degrees in 6 pieces each spans 16.7 degrees and dips about 1 percent of the
        // radius, which the 3 cm that callers add to the wheel radius has to cover.
        const Vector3 p = point(a0), q = point(a1), mid = point((a0 + a1) * 0.5f);
        mesh::addBar(m, p, q, {width, 0.014f}, {width, 0.014f}, c, (mid - centre).normalized());
    }
}

// Moves positions only; a pure shift leaves normals as they are.
void translate(MeshData& m, Vector3 by) {
    for (auto& p : m.positions) p += by;
}

// A wheel about x at the origin: tyre with rounded shoulders, a rim, spokes in a contrasting
// colour so the spin reads, hub and brake discs.
struct WheelStyle {
    // The palettes fill this struct by position, width first and the two flags last, so moving a
    // field would change the wheels without a compile error wherever the types still fit.
    float width = 0.14f;
    Color rim, spokes;
    int spokeCount = 5;
    bool twinDiscs = false;  // front wheels of the faster bikes
    bool sprocket = false;   // rear wheels
};

// The wheel turns about x with its centre at the origin, so it can be spun without an offset. All
// sizes come from the radius and the style's width: h is half the width, and the rim sits at 68
// percent of the radius.
MeshData wheel(float radius, const WheelStyle& w) {
    MeshData m;
    const float h = w.width * 0.5f;
    const float rimR = radius * 0.68f;
    // Profile points are pairs of x and radius, swept round the x axis. The tread has its full
    // radius over the middle 45 percent of the width (27 mm to either side for a 12 cm tyre), then
    // falls away over the shoulders. The profile stays open towards the axle, where the rim parts
    // close it.
    mesh::addLathe(m, Matrix4::identity(),
                   {{-h * 0.8f, rimR},
                    {-h, radius * 0.8f},
                    {-h * 0.85f, radius * 0.94f},
                    {-h * 0.45f, radius},
                    {h * 0.45f, radius},
                    {h * 0.85f, radius * 0.94f},
                    {h, radius * 0.8f},
                    {h * 0.8f, rimR}},
                   20, kTyre);
    // Rim: a lip on each side, the tyre's white line just outside it.
    for (float s : {-1.0f, 1.0f}) {
        mesh::addLathe(m, Matrix4::identity(), {{s * h * 0.78f, rimR * 0.9f}, {s * h * 0.8f, rimR + 0.004f}}, 20,
                       w.rim);
        mesh::addLathe(m, Matrix4::identity(), {{s * h * 0.905f, radius * 0.83f}, {s * h * 0.93f, radius * 0.86f}}, 20,
                       shade(w.rim, 1.2f));
    }
    // The band between the two lips forms the rim's inner barrel. It is darker than the lips so
    // that it reads as lying in their shadow.
    mesh::addLathe(m, Matrix4::identity(), {{-h * 0.78f, rimR * 0.9f}, {h * 0.78f, rimR * 0.9f}}, 20,
                   shade(w.rim, 0.7f));
    // Spokes from the hub to the rim, each as a pair for the bigger counts' lightness.
    const float hubR = radius * 0.16f;
    for (int i = 0; i < w.spokeCount; ++i) {
        // Spokes are spread evenly over the full turn, 72 degrees apart for five of them, starting
        // straight up.
        const float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(w.spokeCount);
        const Vector3 dir{0, std::cos(a), std::sin(a)};
        // More than 8 spokes are made thinner: the street look's ten are 18 mm instead of 32 mm,
        // which keeps the gaps near the hub open.
        const float thick = w.spokeCount > 8 ? 0.018f : 0.032f;
        // The outer end goes to 92 percent of the rim radius, just past the inner barrel at 90
        // percent, so no gap shows between spoke and rim.
        mesh::addBar(m, dir * hubR, dir * (rimR * 0.92f), {thick * 1.3f, h * 0.7f}, {thick, h * 0.5f}, w.spokes,
                     Vector3::right());
    }
    mesh::addTube(m, {-h * 0.75f, 0, 0}, {h * 0.75f, 0, 0}, hubR, hubR, 10, kSteel);
    mesh::addTube(m, {-h * 0.95f, 0, 0}, {h * 0.95f, 0, 0}, radius * 0.06f, radius * 0.06f, 8, kChrome);
    // A disc is a flat ring that starts just outside the hub, plus a 6 mm edge. The sign test
    // turns that edge towards the middle of the wheel on either side.
    auto disc = [&](float x, float r, Color c) {
        mesh::addLathe(m, Matrix4::identity(), {{x, hubR * 1.1f}, {x, r}}, 18, c);
        mesh::addLathe(m, Matrix4::identity(), {{x, r}, {x - (x > 0 ? 0.006f : -0.006f), r}}, 18, shade(c, 0.8f));
    };
    const float discR = rimR * 0.55f;
    disc(-h * 0.8f - 0.004f, discR, kChrome);
    // The second brake disc and the sprocket take the same x position, so a style should set at
    // most one of the two flags, as the palettes do.
    if (w.twinDiscs) disc(h * 0.8f + 0.004f, discR, kChrome);
    if (w.sprocket) disc(h * 0.8f + 0.004f, rimR * 0.6f, kEngine);
    return m;
}

// The wheel as it shows from afar: the tyre's outline in half the sides, and the rim with its
// spokes as one disc of their colours mixed on each side (round a hole at the axle: a lathe
// band from the axis itself winds half its triangles the wrong way).
MeshData farWheel(float radius, const WheelStyle& w) {
    MeshData m;
    const float h = w.width * 0.5f;
    const float rimR = radius * 0.68f;
    mesh::addLathe(m, Matrix4::identity(),
                   {{-h * 0.8f, rimR},
                    {-h, radius * 0.85f},
                    {-h * 0.45f, radius},
                    {h * 0.45f, radius},
                    {h, radius * 0.85f},
                    {h * 0.8f, rimR}},
                   10, kTyre);
    // The mix comes to 42 percent rim, 28 percent spokes and 30 percent tyre, so the flat disc has
    // about the tone that the separate parts blend into at a distance.
    const Color wheelFace = engine::lerp(engine::lerp(w.rim, w.spokes, 0.4f), kTyre, 0.3f);
    for (float s : {-1.0f, 1.0f})
        mesh::addLathe(m, Matrix4::identity(), {{s * h * 0.78f, radius * 0.1f}, {s * h * 0.78f, rimR}}, 10, wheelFace);
    return m;
}

// --- the looks -------------------------------------------------------------------------------

struct Palette {
    Color paint, accent, frame, fork, forkLower, swingArm;
    WheelStyle front, back;
};

// Paint is the one colour the caller chooses; the look fixes the others. The switch has no
// default, so a new look needs its own case here, or its colours stay as Color's constructor
// leaves them. The same holds for the switches in bikeMeshes and riderLook.
Palette palette(BikeLook look, Color paint) {
    Palette p;
    p.paint = paint;
    switch (look) {
        case BikeLook::sport:
            p.accent = Color::hex(0xf4f4f0);
            p.frame = Color::hex(0x9aa2ab);
            // Gold is also a signal: forks() and swingArm() compare the fork colour with kGold and
            // then make the blocks beside the front axle and the shock gold too. Another gold
            // value would lose both.
            p.fork = kGold;
            p.forkLower = kBlack;
            p.swingArm = Color::hex(0x9aa2ab);
            // The wheel styles copy p.accent, so it has to be set before these two lines.
            p.front = {0.12f, kBlack, p.accent, 5, true, false};
            p.back = {0.17f, kBlack, p.accent, 5, false, true};
            break;
        case BikeLook::street:
            p.accent = kBlack;
            p.frame = Color::hex(0x33373c);
            p.fork = kChrome;
            p.forkLower = Color::hex(0x2a2c30);
            p.swingArm = Color::hex(0x33373c);
            p.front = {0.12f, paint, paint, 10, true, false};
            p.back = {0.17f, paint, paint, 10, false, true};
            break;
        case BikeLook::tourer:
            p.accent = Color::hex(0xc4cad2);
            p.frame = Color::hex(0x2b2e33);
            p.fork = kChrome;
            p.forkLower = Color::hex(0xaab0b8);
            p.swingArm = Color::hex(0x8e959e);
            p.front = {0.13f, Color::hex(0x4a4f57), kChrome, 6, true, false};
            p.back = {0.16f, Color::hex(0x4a4f57), kChrome, 6, false, true};
            break;
        case BikeLook::rider:
            p.accent = Color::hex(0xeeeeee);
            p.frame = kBlack;
            p.fork = kSteel;
            p.forkLower = kBlack;
            p.swingArm = kBlack;
            p.front = {0.12f, Color::hex(0x2d2f33), Color::hex(0xb8bec6), 5, false, false};
            p.back = {0.15f, Color::hex(0x2d2f33), Color::hex(0xb8bec6), 5, false, true};
            break;
    }
    return p;
}

// The parts every look shares: engine, frame spars, swing arm, shock, forks, bars, plate.
void engineBlock(MeshData& m, bool finned) {
    // The case spans y from -0.435 to -0.185. The cylinder block above starts at y = -0.2, a
    // little inside it, and leans forward as it rises, so the joint stays closed.
    box(m, {0, -0.31f, 0.08f}, {0.3f, 0.25f, 0.44f}, kEngine);
    mesh::addBar(m, {0, -0.2f, 0.22f}, {0, 0.04f, 0.32f}, {0.27f, 0.2f}, {0.25f, 0.18f}, kEngine, Vector3::forward());
    if (finned) {
        for (int i = 0; i < 4; ++i) {
            const float t = 0.2f + 0.2f * static_cast<float>(i);
            // The start point and the step {0, 0.24, 0.1} repeat the cylinder block's lower end
            // and its length, which puts the fins at 20, 40, 60 and 80 percent of the way up. Move
            // the block and these numbers have to move with it. At 0.30 by 0.23 the fins stand 1.5
            // cm out from the 0.27 by 0.20 block all round.
            const Vector3 c = Vector3{0, -0.2f, 0.22f} + Vector3{0, 0.24f, 0.1f} * t;
            mesh::addBar(m, c - Vector3{0, 0.008f, 0.003f}, c + Vector3{0, 0.008f, 0.003f}, {0.3f, 0.23f},
                         {0.3f, 0.23f}, Color::hex(0x5a5e65), Vector3::forward());
        }
    }
    mesh::addTube(m, {-0.17f, -0.33f, 0.02f}, {0.17f, -0.33f, 0.02f}, 0.095f, 0.095f, 12, kSteel);
    box(m, {0, -0.44f, 0.1f}, {0.22f, 0.06f, 0.3f}, Color::hex(0x303236));  // sump
}

void spars(MeshData& m, Color c) {
    for (float s : {-1.0f, 1.0f})
        mesh::addBar(m, {s * 0.1f, 0.27f, 0.5f}, {s * 0.12f, -0.14f, -0.17f}, {0.05f, 0.13f}, {0.05f, 0.1f}, c);
    // One tube on the centre line joins the two spars at the front; it is drawn once, outside the
    // mirrored loop.
    mesh::addTube(m, {0, 0.14f, 0.56f}, {0, 0.42f, 0.52f}, 0.045f, 0.045f, 8, c);  // steering head
}

void trellis(MeshData& m, Color c) {
    const Vector3 head{0, 0.3f, 0.5f};
    for (float s : {-1.0f, 1.0f}) {
        const Vector3 topFront{s * 0.09f, 0.3f, 0.46f}, topBack{s * 0.12f, 0.12f, -0.2f};
        const Vector3 lowFront{s * 0.1f, 0.1f, 0.44f}, lowBack{s * 0.12f, -0.16f, -0.14f};
        const Vector3 middle{s * 0.11f, 0.21f, 0.14f}, subframe{s * 0.1f, 0.16f, -0.55f};
        // Each pair is one tube between named joints: the upper and lower rails, the uprights at
        // both ends, a V that runs from the lower rail's ends up to the middle joint, and the
        // strut back under the seat. Sharing the joints keeps the tube ends together when one of
        // them is moved.
        const Vector3 tubes[][2] = {{topFront, topBack}, {lowFront, lowBack}, {topFront, lowFront}, {topBack, lowBack},
                                    {lowFront, middle},  {middle, lowBack},   {topBack, subframe}};
        for (const auto& t : tubes) mesh::addTube(m, t[0], t[1], 0.018f, 0.018f, 6, c);
    }
    // Subtracting a negative z moves the lower end forward, to z = 0.56 against 0.48 at the top,
    // so the steering head leans back as it rises.
    mesh::addTube(m, head - Vector3{0, 0.18f, -0.06f}, head + Vector3{0, 0.12f, -0.02f}, 0.045f, 0.045f, 8, c);
}

// The number plate on a hanger under the tail's end (z, y: where the tail's underside ends).
void platePiece(MeshData& m, float z, float y, BikeMeshes& out) {
    mesh::addBar(m, {0, y, z + 0.12f}, {0, y - 0.1f, z}, {0.09f, 0.015f}, {0.09f, 0.015f}, kBlack, Vector3::back());
    box(m, {0, y - 0.15f, z - 0.01f}, {0.18f, 0.11f, 0.012f}, kPlate, Quaternion::euler(-12, 0, 0));
    for (float s : {-1.0f, 1.0f}) {
        mesh::addBar(m, {s * 0.02f, y - 0.05f, z + 0.06f}, {s * 0.12f, y - 0.05f, z + 0.04f}, {0.012f, 0.012f},
                     {0.012f, 0.012f}, kBlack);
        // The amber blocks go into the lamp mesh and not into m, which keeps what shines apart
        // from the painted body.
        box(out.bodyLamps, {s * 0.13f, y - 0.05f, z + 0.04f}, {0.05f, 0.028f, 0.04f}, kAmber);
    }
}

// The side, 1 or -1, mirrors just the three fixed pipe sections in front of the silencer. canFront
// and canBack are used as given, so a caller who wants the other side has to negate their x as
// well, as the tourer does for its second pipe.
void exhaust(MeshData& m, BikeMeshes& out, float side, Vector3 canFront, Vector3 canBack, Color can, float radius) {
    mesh::addTube(m, {side * 0.04f, -0.2f, 0.33f}, {side * 0.06f, -0.47f, 0.2f}, 0.03f, 0.03f, 8, kSteel);
    mesh::addTube(m, {side * 0.06f, -0.47f, 0.2f}, {side * 0.1f, -0.5f, -0.05f}, 0.03f, 0.03f, 8, kSteel);
    mesh::addTube(m, {side * 0.1f, -0.5f, -0.05f}, canFront, 0.03f, 0.03f, 8, kSteel);
    mesh::addTube(m, canFront, canBack, radius, radius * 0.88f, 10, can);
    const Vector3 dir = (canBack - canFront).normalized();
    const Vector3 tip = canBack + dir * 0.04f;
    mesh::addTube(m, canBack, tip, radius * 0.6f, radius * 0.55f, 10, kChrome);
    // The recorded point lies 5 cm behind the silencer, 1 cm clear of the end pipe, so the flame
    // starts outside the metal. The order counts: bikeMeshes takes the first tip as the origin of
    // the flame mesh.
    out.exhaustTips.push_back(tip + dir * 0.01f);
}

void forks(BikeMeshes& out, const BikeAnchors& a, const Palette& p, float gap) {
    // The fork's direction and length come from the line between the steer pivot and the front
    // axle, so the two anchors must not coincide.
    const Vector3 down = (a.axleFront - a.steer).normalized();
    const float length = (a.axleFront - a.steer).length();
    for (float s : {-1.0f, 1.0f}) {
        const Vector3 top = a.steer + Vector3{s * gap, 0.03f, 0};
        // The upper tubes go into the steering mesh and the lower legs into the axle mesh, so the
        // two can move against each other with the suspension. The lower leg has the larger
        // radius, about 36 mm against 26 mm, and so takes the upper tube inside it.
        mesh::addTube(out.steer, top, top + down * (length * 0.55f), 0.026f, 0.026f, 8, p.fork);
        const Vector3 foot = a.axleFront + Vector3{s * gap, 0, 0};
        mesh::addTube(out.axleFront, foot - down * 0.02f, foot - down * (length * 0.5f), 0.037f, 0.035f, 8,
                      p.forkLower);
        box(out.axleFront, foot + Vector3{0, 0.09f, -0.09f}, {0.035f, 0.075f, 0.06f},
            p.fork == kGold ? kGold : kEngine);
    }
    mesh::addTube(out.axleFront, a.axleFront - Vector3{gap + 0.03f, 0, 0}, a.axleFront + Vector3{gap + 0.03f, 0, 0},
                  0.018f, 0.018f, 8, kChrome);
    box(out.steer, a.steer + Vector3{0, 0.03f, 0}, {gap * 2 + 0.09f, 0.035f, 0.08f}, kSteel);
    box(out.steer, a.steer + Vector3{0, -0.1f, 0.02f}, {gap * 2 + 0.08f, 0.035f, 0.08f}, kSteel);
}

void swingArm(BikeMeshes& out, const BikeAnchors& a, const Palette& p, float radius) {
    // The pivot is a fixed point in the bike's coordinates, level with the rear end of the frame,
    // while the axle comes from the anchors. The arms stretch to fit the distance between them,
    // but the pivot has to be changed by hand if the frame or engine moves.
    const Vector3 pivot{0, -0.2f, -0.17f};
    for (float s : {-1.0f, 1.0f})
        mesh::addBar(out.axleBack, a.axleBack + Vector3{s * 0.11f, 0, 0}, pivot + Vector3{s * 0.125f, 0, 0},
                     {0.045f, 0.07f}, {0.05f, 0.1f}, p.swingArm);
    mesh::addBar(out.axleBack, pivot + Vector3{-0.12f, 0.0f, -0.1f}, pivot + Vector3{0.12f, 0.0f, -0.1f},
                 {0.06f, 0.06f}, {0.06f, 0.06f}, p.swingArm);
    mesh::addTube(out.axleBack, a.axleBack - Vector3{0.14f, 0, 0}, a.axleBack + Vector3{0.14f, 0, 0}, 0.02f, 0.02f, 8,
                  kChrome);
    // Chain on the left, hugger over the front of the tyre, the shock between the arms.
    mesh::addBar(out.axleBack, a.axleBack + Vector3{-0.1f, 0.105f, 0}, pivot + Vector3{-0.1f, 0.06f, 0.05f},
                 {0.012f, 0.02f}, {0.012f, 0.02f}, Color::hex(0x2a2a2c));
    // The hugger starts 45 degrees above straight ahead and ends 15 degrees past the top, in four
    // pieces of 15 degrees. Like the rest of this function it goes into the axle mesh, so it keeps
    // its distance from the tyre as the wheel moves.
    arc(out.axleBack, a.axleBack, radius + 0.03f, 45, 105, 0.14f, kBlack, 4);
    mesh::addTube(out.axleBack, pivot + Vector3{0, -0.06f, -0.14f}, pivot + Vector3{0, 0.17f, -0.16f}, 0.038f, 0.038f,
                  8, p.fork == kGold ? kGold : Color::hex(0xc0392b));
    mesh::addTube(out.axleBack, pivot + Vector3{0, 0.17f, -0.16f}, pivot + Vector3{0, 0.24f, -0.17f}, 0.022f, 0.022f, 8,
                  kChrome);
}

// Bars with grips at (+-0.3, 0, 0) from the steer pivot, where the rider's hands rest.
void bars(BikeMeshes& out, const BikeAnchors& a, float rise, bool clipOns, Color barColour) {
    MeshData& m = out.steer;
    // All points are relative to the steer pivot. Whatever the rise, the bars come back to the
    // pivot's height at x = 0.26, and the grips run from 0.25 to 0.355, so their middle stays at
    // about 0.3 where the hands are expected.
    const Vector3 s = a.steer;
    for (float k : {-1.0f, 1.0f}) {
        // Clip-ons go straight from the fork to the grip and ignore the rise. The other kind
        // climbs two risers, runs outwards at that height and then bends down to the grip.
        if (clipOns) {
            mesh::addTube(m, s + Vector3{k * 0.09f, -0.02f, 0.01f}, s + Vector3{k * 0.26f, 0, -0.01f}, 0.016f, 0.016f,
                          6, barColour);
        } else {
            mesh::addTube(m, s + Vector3{k * 0.05f, 0.03f, 0}, s + Vector3{k * 0.05f, 0.03f + rise, 0}, 0.02f, 0.02f, 6,
                          kSteel);
            mesh::addTube(m, s + Vector3{0, 0.03f + rise, 0}, s + Vector3{k * 0.2f, 0.03f + rise, -0.01f}, 0.014f,
                          0.014f, 6, barColour);
            mesh::addTube(m, s + Vector3{k * 0.2f, 0.03f + rise, -0.01f}, s + Vector3{k * 0.26f, 0, -0.02f}, 0.014f,
                          0.014f, 6, barColour);
        }
        mesh::addTube(m, s + Vector3{k * 0.25f, 0, -0.015f}, s + Vector3{k * 0.355f, -0.003f, -0.02f}, 0.022f, 0.022f,
                      8, Color::hex(0x151517));
        mesh::addTube(m, s + Vector3{k * 0.355f, -0.003f, -0.02f}, s + Vector3{k * 0.37f, -0.003f, -0.02f}, 0.017f,
                      0.017f, 6, kChrome);
        mesh::addBar(m, s + Vector3{k * 0.22f, 0.01f, 0.02f}, s + Vector3{k * 0.33f, 0.005f, 0.08f}, {0.012f, 0.008f},
                     {0.012f, 0.008f}, kSteel);
    }
}

void barMirrors(BikeMeshes& out, const BikeAnchors& a) {
    // These mirrors belong to the steering mesh and turn with the bars, unlike parts added to the
    // body.
    for (float k : {-1.0f, 1.0f}) {
        const Vector3 foot = a.steer + Vector3{k * 0.2f, 0.03f, 0.01f}, head = a.steer + Vector3{k * 0.28f, 0.2f, 0};
        mesh::addTube(out.steer, foot, head, 0.008f, 0.008f, 5, kBlack);
        box(out.steer, head + Vector3{k * 0.02f, 0.02f, 0}, {0.1f, 0.06f, 0.02f}, kBlack);
    }
}

// The body functions share one contract, which bikeMeshes relies on. They write their parts in the
// bike's coordinates, including those of the steering and front axle, which are shifted later.
// They also set brakeLightAt and call exhaust() at least once so that the flame has a tip to start
// from.
void sportBody(BikeMeshes& out, const Palette& p, const BikeAnchors& a) {
    MeshData& m = out.body;
    engineBlock(m, false);
    spars(m, p.frame);
    // Side panels and belly around the engine, the nose, the screen.
    loft(m,
         {{-0.12f, -0.36f, -0.02f, 0.16f, 0.18f},
          {0.28f, -0.48f, 0.12f, 0.2f, 0.22f},
          {0.56f, -0.13f, 0.2f, 0.15f, 0.2f}},
         p.paint);
    loft(m, {{-0.1f, -0.2f, -0.13f, 0.165f, 0.175f}, {0.3f, -0.28f, -0.2f, 0.205f, 0.215f}}, p.accent);
    loft(m,
         {{0.48f, -0.12f, 0.3f, 0.2f, 0.17f}, {0.72f, -0.07f, 0.24f, 0.15f, 0.11f}, {0.87f, 0.0f, 0.14f, 0.07f, 0.05f}},
         p.paint);
    loft(m, {{0.5f, 0.29f, 0.45f, 0.16f, 0.11f}, {0.7f, 0.23f, 0.27f, 0.12f, 0.08f}}, kSmoke);
    for (float s : {-1.0f, 1.0f}) {
        box(out.bodyLamps, {s * 0.055f, 0.085f, 0.805f}, {0.08f, 0.045f, 0.06f}, kLamp,
            Quaternion::euler(0, s * 20, 0));
        mesh::addBar(m, {s * 0.16f, 0.27f, 0.56f}, {s * 0.25f, 0.31f, 0.55f}, {0.015f, 0.015f}, {0.015f, 0.015f},
                     kBlack);
        box(m, {s * 0.27f, 0.32f, 0.55f}, {0.1f, 0.05f, 0.025f}, kBlack);
    }
    // The named list lets loft and topStripe work from the same sections, so the stripe follows
    // the tank when its shape is edited. The array behind the list lives as long as this variable,
    // so it can be passed twice.
    const std::initializer_list<Section> tank = {{-0.04f, 0.12f, 0.25f, 0.14f, 0.12f},
                                                 {0.12f, 0.12f, 0.36f, 0.18f, 0.14f},
                                                 {0.34f, 0.16f, 0.34f, 0.17f, 0.12f},
                                                 {0.48f, 0.2f, 0.3f, 0.13f, 0.09f}};
    loft(m, tank, p.paint);
    topStripe(m, tank, 0.035f, p.accent);
    loft(m, {{-0.04f, 0.1f, 0.19f, 0.13f, 0.11f}, {-0.42f, 0.12f, 0.22f, 0.11f, 0.09f}}, kSeat);
    const std::initializer_list<Section> tail = {
        {-0.3f, 0.03f, 0.2f, 0.13f, 0.12f}, {-0.58f, 0.12f, 0.3f, 0.09f, 0.07f}, {-0.8f, 0.21f, 0.29f, 0.045f, 0.035f}};
    loft(m, tail, p.paint);
    topStripe(m, tail, 0.03f, p.accent);
    // The lamp sits 5 mm behind the tail's last section at z = -0.8 and about half way up it. It
    // has to follow when the tail's end is moved, or it sinks into the paint or floats behind it.
    out.brakeLightAt = {0, 0.245f, -0.805f};
    platePiece(m, -0.74f, 0.16f, out);
    exhaust(m, out, 1, {0.2f, -0.34f, -0.28f}, {0.21f, -0.22f, -0.62f}, Color::hex(0x3a3d44), 0.07f);
    forks(out, a, p, 0.09f);
    bars(out, a, 0, true, kBlack);
    box(out.steer, a.steer + Vector3{0, 0.07f, 0.05f}, {0.15f, 0.06f, 0.05f}, kBlack, Quaternion::euler(-30, 0, 0));
    arc(out.axleFront, a.axleFront, a.wheelRadius + 0.03f, 25, 125, 0.11f, p.paint);
}

void streetBody(BikeMeshes& out, const Palette& p, const BikeAnchors& a) {
    MeshData& m = out.body;
    engineBlock(m, true);
    trellis(m, p.frame);
    const std::initializer_list<Section> tank = {{-0.05f, 0.12f, 0.26f, 0.15f, 0.13f},
                                                 {0.12f, 0.1f, 0.38f, 0.2f, 0.16f},
                                                 {0.36f, 0.14f, 0.36f, 0.19f, 0.13f},
                                                 {0.5f, 0.2f, 0.31f, 0.12f, 0.08f}};
    loft(m, tank, p.paint);
    topStripe(m, tank, 0.05f, p.accent);
    // Shrouds on the tank's sides, the short seat and an upswept tail.
    for (float s : {-1.0f, 1.0f})
        loft(m, {{0.1f, 0.05f, 0.3f, 0.02f, 0.02f, s * 0.19f}, {0.42f, 0.1f, 0.3f, 0.015f, 0.015f, s * 0.17f}},
             p.accent);
    loft(m, {{-0.05f, 0.1f, 0.2f, 0.14f, 0.12f}, {-0.46f, 0.12f, 0.23f, 0.12f, 0.1f}}, kSeat);
    // The painted tail begins at z = -0.4, ahead of the seat's end at -0.46, so the two overlap
    // and leave no slit between them.
    loft(m, {{-0.4f, 0.08f, 0.22f, 0.12f, 0.1f}, {-0.66f, 0.19f, 0.28f, 0.06f, 0.04f}}, p.paint);
    out.brakeLightAt = {0, 0.235f, -0.665f};
    platePiece(m, -0.62f, 0.15f, out);
    exhaust(m, out, 1, {0.15f, -0.48f, -0.08f}, {0.19f, -0.39f, -0.38f}, kBlack, 0.065f);
    forks(out, a, p, 0.09f);
    bars(out, a, 0.05f, false, kBlack);
    barMirrors(out, a);
    // Round headlight and a small fly screen that turn with the bars.
    const Vector3 lamp = a.steer + Vector3{0, -0.17f, 0.13f};
    mesh::addTube(out.steer, lamp, lamp + Vector3{0, 0, 0.08f}, 0.07f, 0.09f, 12, kBlack);
    // The lens has its own mesh, yet it must stay in the shell that belongs to the steering mesh.
    // That works because bikeMeshes shifts both by the same amount. It is slightly smaller than
    // the shell's front, 78 mm against 90 mm in radius, which leaves a dark ring round it.
    mesh::addTube(out.steerLamps, lamp + Vector3{0, 0, 0.08f}, lamp + Vector3{0, 0, 0.088f}, 0.078f, 0.078f, 12, kLamp);
    mesh::addBar(out.steer, lamp + Vector3{0, 0.09f, 0.06f}, lamp + Vector3{0, 0.2f, 0.03f}, {0.19f, 0.012f},
                 {0.16f, 0.012f}, p.paint, Vector3::forward());
    box(out.steer, a.steer + Vector3{0, 0.07f, 0.04f}, {0.13f, 0.05f, 0.06f}, kBlack, Quaternion::euler(-35, 0, 0));
    arc(out.axleFront, a.axleFront, a.wheelRadius + 0.03f, 35, 120, 0.1f, kBlack);
}

void tourerBody(BikeMeshes& out, const Palette& p, const BikeAnchors& a) {
    MeshData& m = out.body;
    engineBlock(m, false);
    spars(m, p.frame);
    loft(
        m,
        {{-0.1f, -0.32f, 0.0f, 0.18f, 0.2f}, {0.3f, -0.42f, 0.16f, 0.23f, 0.25f}, {0.56f, -0.12f, 0.24f, 0.18f, 0.23f}},
        p.paint);
    loft(m, {{0.46f, -0.12f, 0.36f, 0.25f, 0.2f}, {0.7f, -0.08f, 0.3f, 0.19f, 0.15f}, {0.86f, 0.0f, 0.2f, 0.1f, 0.08f}},
         p.paint);
    loft(m, {{0.48f, 0.35f, 0.56f, 0.2f, 0.16f}, {0.7f, 0.29f, 0.32f, 0.16f, 0.13f}}, Color::hex(0x6d8296));
    for (float s : {-1.0f, 1.0f}) {
        box(out.bodyLamps, {s * 0.09f, 0.13f, 0.8f}, {0.1f, 0.05f, 0.07f}, kLamp, Quaternion::euler(0, s * 22, 0));
        box(out.bodyLamps, {s * 0.2f, 0.22f, 0.66f}, {0.05f, 0.025f, 0.04f}, kAmber);
        box(m, {s * 0.3f, 0.33f, 0.55f}, {0.12f, 0.07f, 0.04f}, p.paint);
        // Hard cases either side of the rear wheel, with dark lids.
        box(m, {s * 0.3f, -0.04f, -0.56f}, {0.16f, 0.3f, 0.44f}, p.paint);
        // The lid is 5 mm larger than the case in width and length and starts 5 mm below its top,
        // so none of its faces lies in the same plane as one of the case's.
        box(m, {s * 0.3f, 0.13f, -0.56f}, {0.165f, 0.05f, 0.445f}, kBlack);
        // The case's outer side is at 0.30 + 0.08 = 0.38 m; the strip is 1 cm thick and centred at
        // 0.385, so it lies on that side.
        box(m, {s * 0.385f, 0.0f, -0.56f}, {0.01f, 0.05f, 0.3f}, p.accent);
        mesh::addBar(m, {s * 0.12f, 0.06f, -0.3f}, {s * 0.22f, 0.02f, -0.38f}, {0.02f, 0.02f}, {0.02f, 0.02f}, kBlack);
    }
    const std::initializer_list<Section> tank = {
        {-0.04f, 0.12f, 0.26f, 0.16f, 0.13f}, {0.14f, 0.12f, 0.36f, 0.2f, 0.15f}, {0.46f, 0.18f, 0.35f, 0.18f, 0.12f}};
    loft(m, tank, p.paint);
    topStripe(m, tank, 0.04f, p.accent);
    // A deep two-level seat, the carrier and a top case.
    loft(m, {{-0.04f, 0.08f, 0.19f, 0.15f, 0.14f}, {-0.38f, 0.08f, 0.2f, 0.15f, 0.14f}}, kSeat);
    // The second part begins where the first ends, at z = -0.38, with its top at 0.26 instead of
    // 0.20: the 6 cm step up to the passenger's seat.
    loft(m, {{-0.38f, 0.1f, 0.26f, 0.14f, 0.13f}, {-0.66f, 0.12f, 0.27f, 0.12f, 0.11f}}, kSeat);
    loft(m, {{-0.3f, -0.02f, 0.12f, 0.16f, 0.16f}, {-0.74f, 0.1f, 0.22f, 0.13f, 0.12f}}, p.paint);
    box(m, {0, 0.41f, -0.8f}, {0.38f, 0.25f, 0.3f}, p.paint);
    box(m, {0, 0.545f, -0.8f}, {0.385f, 0.025f, 0.305f}, kBlack);
    box(m, {0, 0.27f, -0.76f}, {0.3f, 0.04f, 0.3f}, kBlack);
    // Here the lamp goes on the back of the top case, which ends at -0.8 - 0.15 = -0.95, and not
    // on the tail under it.
    out.brakeLightAt = {0, 0.36f, -0.965f};
    platePiece(m, -0.74f, 0.09f, out);
    exhaust(m, out, 1, {0.19f, -0.38f, -0.2f}, {0.2f, -0.3f, -0.58f}, kChrome, 0.065f);
    // The second pipe has the side and both x values negated. The pipe on the +x side is added
    // first, so its tip is the one the flame mesh is placed by.
    exhaust(m, out, -1, {-0.19f, -0.38f, -0.2f}, {-0.2f, -0.3f, -0.58f}, kChrome, 0.065f);
    forks(out, a, p, 0.095f);
    bars(out, a, 0.07f, false, kSteel);
    for (float s : {-1.0f, 1.0f})
        mesh::addBar(out.steer, a.steer + Vector3{s * 0.3f, 0.0f, 0.04f}, a.steer + Vector3{s * 0.37f, 0.01f, 0.1f},
                     {0.05f, 0.09f}, {0.02f, 0.07f}, p.paint);
    arc(out.axleFront, a.axleFront, a.wheelRadius + 0.03f, 25, 125, 0.12f, p.paint);
}

void riderBikeBody(BikeMeshes& out, const Palette& p, const BikeAnchors& a) {
    MeshData& m = out.body;
    engineBlock(m, false);
    spars(m, p.frame);
    const std::initializer_list<Section> tank = {
        {-0.04f, 0.12f, 0.25f, 0.14f, 0.12f}, {0.14f, 0.12f, 0.36f, 0.18f, 0.14f}, {0.46f, 0.18f, 0.32f, 0.15f, 0.1f}};
    loft(m, tank, p.paint);
    topStripe(m, tank, 0.03f, p.accent);
    // A half fairing round the lamp, a flat seat, a plain tail.
    loft(m,
         {{0.46f, -0.05f, 0.33f, 0.18f, 0.15f}, {0.64f, 0.0f, 0.3f, 0.14f, 0.11f}, {0.77f, 0.04f, 0.22f, 0.08f, 0.06f}},
         p.paint);
    loft(m, {{0.5f, 0.3f, 0.42f, 0.14f, 0.11f}, {0.68f, 0.26f, 0.3f, 0.1f, 0.08f}}, kSmoke);
    // This headlight is part of the body's lamps and stays with the fairing, where the street
    // bike's turns with the bars. The fairing ends at z = 0.77, so the lens stands 2 cm out of it.
    mesh::addTube(out.bodyLamps, {0, 0.13f, 0.745f}, {0, 0.13f, 0.79f}, 0.065f, 0.065f, 10, kLamp);
    loft(m, {{-0.04f, 0.1f, 0.19f, 0.13f, 0.12f}, {-0.5f, 0.12f, 0.21f, 0.12f, 0.1f}}, kSeat);
    loft(m, {{-0.32f, 0.03f, 0.19f, 0.13f, 0.12f}, {-0.7f, 0.14f, 0.25f, 0.07f, 0.06f}}, p.paint);
    out.brakeLightAt = {0, 0.2f, -0.705f};
    platePiece(m, -0.66f, 0.12f, out);
    exhaust(m, out, 1, {0.18f, -0.42f, -0.15f}, {0.2f, -0.3f, -0.52f}, kSteel, 0.06f);
    forks(out, a, p, 0.09f);
    bars(out, a, 0.03f, false, kBlack);
    barMirrors(out, a);
    arc(out.axleFront, a.axleFront, a.wheelRadius + 0.03f, 30, 120, 0.1f, kBlack);
}

}  // namespace

// Only 1 and 2 pick another bike; 0, negative and larger numbers get the sport bike, so an unknown
// track still has a valid look.
BikeLook playerBikeLook(int track) {
    switch (track) {
        case 1:
            return BikeLook::street;
        case 2:
            return BikeLook::tourer;
        default:
            return BikeLook::sport;
    }
}

Color lookPaint(BikeLook look) {
    switch (look) {
        case BikeLook::sport:
            return Color::hex(0xc8102e);
        case BikeLook::street:
            return Color::hex(0xf07f13);
        case BikeLook::tourer:
            return Color::hex(0x1f4e8c);
        case BikeLook::rider:
            // This look has no colour of its own in the switch and takes the blue below, which
            // also gives the function a result for a value without a case.
            break;
    }
    return Color::hex(0x1f5fbf);
}

BikeMeshes bikeMeshes(BikeLook look, Color paint, const BikeAnchors& a) {
    BikeMeshes out;
    const Palette p = palette(look, paint);
    switch (look) {
        case BikeLook::sport:
            sportBody(out, p, a);
            break;
        case BikeLook::street:
            streetBody(out, p, a);
            break;
        case BikeLook::tourer:
            tourerBody(out, p, a);
            break;
        case BikeLook::rider:
            riderBikeBody(out, p, a);
            break;
    }
    // The swing arm goes in before the shifts below, because it is built in the bike's coordinates
    // and is part of the rear axle mesh.
    swingArm(out, a, p, a.wheelRadius);
    // From here on these meshes are relative to their pivots: a grip at steer + (0.3, 0, 0) ends
    // up at (0.3, 0, 0), so turning the mesh about its origin turns it about the steering axis.
    // Parts added to them after this point would be displaced. The body, its lamps, brakeLightAt
    // and the exhaust tips keep the bike's coordinates.
    translate(out.steer, -a.steer);
    translate(out.steerLamps, -a.steer);
    translate(out.axleFront, -a.axleFront);
    translate(out.axleBack, -a.axleBack);
    // The wheels are already centred on their axles and need no shift. The near and far versions
    // take the same radius and style, so they match in size and colours when one replaces the
    // other.
    out.wheelFront = wheel(a.wheelRadius, p.front);
    out.wheelBack = wheel(a.wheelRadius, p.back);
    out.wheelFrontFar = farWheel(a.wheelRadius, p.front);
    out.wheelBackFar = farWheel(a.wheelRadius, p.back);

    // The rear lamp: a wide lens in a dark housing (the light's glow brightens both).
    mesh::addBox(out.brakeLight, Matrix4::identity(), {0.15f, 0.05f, 0.03f}, Color::hex(0x8a0c0c));
    // The housing is 1 cm wider on each side and sits 12 mm further forward, so seen from behind
    // the lens stands 17 mm proud with a dark rim round it.
    mesh::addBox(out.brakeLight, at({0, 0, 0.012f}), {0.17f, 0.065f, 0.02f}, Color::hex(0x3a0606));

    // The nitro flame: a white-hot core inside a blue cone at every tip, drawn see-through.
    const Vector3 first = out.exhaustTips.empty() ? Vector3{} : out.exhaustTips.front();
    // A quarter turn about x lays the cones along the bike's length, pointing backwards.
    const Quaternion back = Quaternion::euler(-90, 0, 0);
    // Cones are placed relative to the first tip, so the mesh has to be attached at that point.
    // With one exhaust it lies at the origin; the tourer's second flame comes out about 0.4 m to
    // the -x side. Without tips the loop does not run and the flame stays empty.
    for (const Vector3& tip : out.exhaustTips) {
        mesh::addCone(out.flame, at(tip - first, back), 0.075f, 0.55f, 10, Color(0.25f, 0.45f, 1.0f, 0.45f));
        mesh::addCone(out.flame, at(tip - first, back), 0.045f, 0.32f, 8, Color(1.0f, 0.9f, 0.65f, 0.85f));
    }
    return out;
}

// Boots, gloves and visor are the same for the four looks and are set before the switch. The
// bike's paint reaches the helmet stripe in each case, which ties the rider to the bike.
RiderLook riderLook(BikeLook look, Color paint) {
    RiderLook r;
    r.boots = Color::hex(0x18181a);
    r.gloves = Color::hex(0x202022);
    r.visor = Color::hex(0x14202e);
    switch (look) {
        case BikeLook::sport:
            r.suit = Color::hex(0xd02a2a);
            r.accent = Color::hex(0xf4f4f0);
            r.legs = Color::hex(0xd02a2a);
            r.helmet = Color::hex(0xf4f4f0);
            r.helmetStripe = paint;
            // The lean goes with the height of the bars in the body functions: 50 degrees for a
            // rise of 0, 42 for 0.03, 36 for 0.05 and 30 for 0.07. A change to one should be
            // matched in the other.
            r.torsoPitch = 50;
            break;
        case BikeLook::street:
            r.suit = Color::hex(0x2b2d31);
            r.accent = paint;
            r.legs = Color::hex(0x2f4c73);
            r.helmet = Color::hex(0x1d1e21);
            r.helmetStripe = paint;
            r.torsoPitch = 36;
            break;
        case BikeLook::tourer:
            r.suit = Color::hex(0x5d6670);
            r.accent = Color::hex(0xd8f23a);
            r.legs = Color::hex(0x3e444b);
            r.helmet = Color::hex(0xe8eaec);
            r.helmetStripe = paint;
            r.torsoPitch = 30;
            break;
        case BikeLook::rider:
            // The suit takes the full paint colour and the legs a darker shade of it, so riders
            // with different paints can be told apart by their clothes as well as by their bikes.
            r.suit = paint;
            r.accent = Color::hex(0xeeeeee);
            r.legs = shade(paint, 0.55f);
            r.helmet = Color::hex(0xeeeeee);
            r.helmetStripe = paint;
            r.torsoPitch = 42;
            break;
    }
    return r;
}

// The torso is built upright with the hips at the origin and the neck ending at y = 0.6. The
// look's torsoPitch is not applied here, so whoever places the mesh has to tilt it.
MeshData riderTorso(const RiderLook& r) {
    MeshData m;
    box(m, {0, 0.02f, -0.03f}, {0.32f, 0.17f, 0.26f}, r.legs);
    const Vector3 bottom[4] = {
        {-0.15f, 0.08f, -0.11f}, {0.15f, 0.08f, -0.11f}, {0.15f, 0.08f, 0.1f}, {-0.15f, 0.08f, 0.1f}};
    const Vector3 top[4] = {{-0.2f, 0.46f, -0.12f}, {0.2f, 0.46f, -0.12f}, {0.2f, 0.46f, 0.11f}, {-0.2f, 0.46f, 0.11f}};
    mesh::addHull(m, bottom, top, r.suit);
    mesh::addBar(m, {-0.22f, 0.46f, 0}, {0.22f, 0.46f, 0}, {0.12f, 0.22f}, {0.12f, 0.22f}, r.suit, Vector3::forward());
    // The stripe follows the slope of the back, whose face goes from z = -0.11 at the waist to
    // -0.12 at the shoulders. It is centred 3 mm outside that face and so stays visible along its
    // length.
    mesh::addBar(m, {0, 0.1f, -0.113f}, {0, 0.5f, -0.123f}, {0.07f, 0.012f}, {0.09f, 0.012f}, r.accent,
                 Vector3::back());
    for (float s : {-1.0f, 1.0f})
        mesh::addBar(m, {s * 0.153f, 0.1f, 0}, {s * 0.203f, 0.46f, 0}, {0.012f, 0.05f}, {0.012f, 0.05f}, r.accent,
                     Vector3{s, 0, 0});
    mesh::addTube(m, {0, 0.5f, 0.0f}, {0, 0.6f, 0.02f}, 0.055f, 0.05f, 8, shade(r.suit, 0.6f));
    return m;
}

MeshData riderHelmet(const RiderLook& r) {
    MeshData m;
    MeshData ball = engine::buildSphere(0.145f, 12, 8);
    // buildSphere is not given a colour, so one is filled in per vertex before the ball joins
    // parts that have theirs. The count has to match the positions.
    ball.colors.assign(ball.positions.size(), r.helmet);
    mesh::append(m, ball, Matrix4::identity());
    const Vector3 bottom[4] = {
        {-0.1f, -0.035f, 0.07f}, {0.1f, -0.035f, 0.07f}, {0.085f, -0.035f, 0.14f}, {-0.085f, -0.035f, 0.14f}};
    const Vector3 top[4] = {
        {-0.1f, 0.06f, 0.06f}, {0.1f, 0.06f, 0.06f}, {0.08f, 0.06f, 0.125f}, {-0.08f, 0.06f, 0.125f}};
    mesh::addHull(m, bottom, top, r.visor);
    mesh::addBar(m, {0, 0.1f, 0.11f}, {0, 0.148f, 0.0f}, {0.045f, 0.01f}, {0.045f, 0.01f}, r.helmetStripe,
                 Vector3{0, 1, 0.5f});
    mesh::addBar(m, {0, 0.148f, 0.0f}, {0, 0.1f, -0.115f}, {0.045f, 0.01f}, {0.045f, 0.01f}, r.helmetStripe,
                 Vector3{0, 1, -0.5f});
    mesh::addBar(m, {0, 0.125f, -0.075f}, {0, 0.135f, -0.14f}, {0.1f, 0.02f}, {0.06f, 0.01f},
                 r.helmetStripe);  // spoiler
    return m;
}

// The hand runs along z, from 4 cm behind its origin to 9 cm ahead of it, and has no left or
// right, so both arms can use it.
MeshData riderHand(const RiderLook& r) {
    MeshData m;
    mesh::addBar(m, {0, 0, -0.04f}, {0, -0.01f, 0.09f}, {0.095f, 0.1f}, {0.08f, 0.07f}, r.gloves);
    return m;
}

MeshData riderArm(const RiderLook& r, float reach, float side, bool glove) {
    MeshData m;
    constexpr float kHalf = 0.31f;  // shoulder to elbow, elbow to wrist
    // The arm is an isosceles triangle with the shoulder at the origin and the hand at reach along
    // z. Half the reach is one leg of a right triangle with the upper arm as its longest side, and
    // bend is the other leg. A reach of 0.5 gives half = 0.25 and a bend of about 0.18 m. Beyond
    // 0.62 m half is capped, the bend is 0, and the arm is drawn straight and stretched.
    const float half = std::min(reach * 0.5f, kHalf);
    const float bend = std::sqrt(std::max(0.0f, kHalf * kHalf - half * half));
    // The direction (0.8, -0.6) has length 1, so the elbow is moved by exactly the bend: outwards
    // by the sign of side, and downwards.
    const Vector3 elbow = Vector3{0, 0, reach * 0.5f} + Vector3{side * 0.8f, -0.6f, 0} * bend;
    const Vector3 wrist{0, 0, reach - 0.06f};
    mesh::addBar(m, {0, 0, -0.02f}, elbow, {0.12f, 0.12f}, {0.1f, 0.1f}, r.suit);
    mesh::addBar(m, elbow, wrist, {0.1f, 0.1f}, {0.085f, 0.085f}, r.suit);
    box(m, elbow, {0.07f, 0.07f, 0.07f}, r.accent);
    // The hand begins at reach - 0.08, 2 cm before the forearm ends at reach - 0.06, which hides
    // the joint. Without the glove the arm simply stops at the wrist.
    if (glove)
        mesh::append(m, riderHand(r),
                     engine::Matrix4::trs({0, 0, reach - 0.04f}, engine::Quaternion::identity(), Vector3::one()));
    return m;
}

// The hip is the origin, and knee and foot are given relative to it. Thigh and shin pass different
// reference directions, up and forward, because one lies roughly level and the other roughly
// upright.
MeshData riderLeg(const RiderLook& r, Vector3 knee, Vector3 foot) {
    MeshData m;
    mesh::addBar(m, {0, 0.02f, -0.02f}, knee, {0.16f, 0.16f}, {0.13f, 0.13f}, r.legs, Vector3::up());
    // The boot's shaft begins 45 percent of the way down from the knee; the trouser leg ends at
    // the same point, so no gap opens between them.
    const Vector3 mid = knee + (foot - knee) * 0.45f;
    mesh::addBar(m, knee, mid, {0.12f, 0.12f}, {0.11f, 0.11f}, r.legs, Vector3::forward());
    mesh::addBar(m, mid, foot, {0.12f, 0.12f}, {0.1f, 0.1f}, r.boots, Vector3::forward());
    box(m, knee + Vector3{0, 0, 0.03f}, {0.1f, 0.1f, 0.1f}, r.accent);
    mesh::addBar(m, foot + Vector3{0, -0.02f, -0.07f}, foot + Vector3{0, -0.03f, 0.16f}, {0.09f, 0.1f}, {0.08f, 0.06f},
                 r.boots);
    return m;
}

// The origin is the eye, looking along +z. This is a separate, narrower model, not the outside
// bars: its grips are 0.16 m from the middle instead of 0.3. The bars, hands and dash are placed
// from barZ, barY and grip, but the tank and the elbows use fixed z values, so a change to barZ
// has to be carried over to them.
MeshData riderFirstPersonBody(const RiderLook& r, Color paint) {
    MeshData m;
    // About 0.6 m ahead of the eye and 17 degrees under the view's centre: the lower quarter of a
    // 60 degree view, the grips a third of the way out to its sides.
    const float barZ = 0.62f, barY = -0.2f, grip = 0.16f;
    // Top clamp with the fork tubes' caps, the bar between them.
    box(m, {0, barY - 0.035f, barZ + 0.02f}, {0.22f, 0.025f, 0.09f}, kEngine);
    for (float k : {-1.0f, 1.0f}) {
        mesh::addTube(m, {k * 0.08f, barY - 0.09f, barZ + 0.03f}, {k * 0.08f, barY - 0.02f, barZ + 0.03f}, 0.024f,
                      0.024f, 8, kChrome);
        mesh::addTube(m, {k * 0.03f, barY - 0.02f, barZ}, {k * (grip - 0.05f), barY, barZ - 0.01f}, 0.012f, 0.012f, 6,
                      kBlack);
        // Grip and the bar end.
        mesh::addTube(m, {k * (grip - 0.055f), barY, barZ - 0.01f}, {k * (grip + 0.05f), barY - 0.004f, barZ - 0.015f},
                      0.018f, 0.018f, 8, Color::hex(0x151517));
        mesh::addTube(m, {k * (grip + 0.05f), barY - 0.004f, barZ - 0.015f},
                      {k * (grip + 0.062f), barY - 0.004f, barZ - 0.015f}, 0.014f, 0.014f, 6, kChrome);
        // Lever ahead of the grip.
        mesh::addBar(m, {k * (grip - 0.06f), barY + 0.005f, barZ + 0.02f}, {k * (grip + 0.04f), barY, barZ + 0.055f},
                     {0.01f, 0.007f}, {0.01f, 0.007f}, kSteel);
        // The glove round the grip: the back of the hand up, knuckles over the front.
        mesh::addBar(m, {k * grip, barY + 0.012f, barZ - 0.07f}, {k * grip, barY + 0.018f, barZ + 0.035f},
                     {0.085f, 0.05f}, {0.08f, 0.042f}, r.gloves);
        mesh::addBar(m, {k * grip, barY + 0.03f, barZ - 0.04f}, {k * grip, barY + 0.036f, barZ + 0.01f},
                     {0.06f, 0.014f}, {0.06f, 0.014f}, r.accent);
        box(m, {k * (grip - 0.045f), barY + 0.005f, barZ - 0.005f}, {0.022f, 0.03f, 0.05f}, r.gloves);  // thumb
        // The forearm from the cuff down past the view's lower edge, the elbow out to the side.
        const Vector3 cuff{k * grip, barY + 0.012f, barZ - 0.07f};
        // At 0.46 m down and 0.2 m ahead the elbow lies about 66 degrees below the view's centre,
        // far outside a 60 degree view, so the open end of the sleeve stays out of sight.
        const Vector3 elbow{k * (grip + 0.12f), barY - 0.26f, 0.2f};
        mesh::addBar(m, cuff + Vector3{0, 0, 0.01f}, cuff + Vector3{k * 0.004f, -0.004f, -0.05f}, {0.09f, 0.062f},
                     {0.094f, 0.066f}, shade(r.gloves, 0.8f));
        // The sleeve starts 5 mm inside the cuff's rear end, so the arm shows no gap at the wrist.
        mesh::addBar(m, cuff + Vector3{0, -0.004f, -0.045f}, elbow, {0.085f, 0.07f}, {0.11f, 0.1f}, r.suit);
        mesh::addBar(m, cuff + Vector3{k * 0.04f, 0.02f, -0.1f}, elbow + Vector3{k * 0.05f, 0.045f, 0.03f},
                     {0.012f, 0.01f}, {0.014f, 0.012f}, r.accent);
    }
    // The dash: a dark hood ahead of the clamp with a round clock and a small screen, tipped back
    // to face the rider.
    const Vector3 dash{0, barY - 0.01f, barZ + 0.13f};
    // Offsets on the dash are multiplied by this rotation, which lets them be written in the
    // dash's own axes: x across it, y up its face and -z out towards the rider. An offset added
    // without it would leave the tilted face.
    const Quaternion tip = Quaternion::euler(-55, 0, 0);
    box(m, dash, {0.2f, 0.11f, 0.03f}, kBlack, tip);
    box(m, dash + tip * Vector3{0, 0.058f, 0.004f}, {0.2f, 0.008f, 0.022f}, shade(paint, 0.8f), tip);  // the hood's lip
    // Half the hood's 3 cm thickness plus 2 mm: the instruments start just in front of the hood
    // and not in the same plane.
    const Vector3 face = dash + tip * Vector3{0, 0, -0.017f};
    {
        MeshData clock = engine::buildSphere(0.036f, 12, 4);
        clock.colors.assign(clock.positions.size(), Color::hex(0x0d1014));
        // Flattening the sphere to 15 percent in z makes a domed dial of 36 mm radius that stands
        // only 5.4 mm out of the face.
        mesh::append(m, clock, Matrix4::trs(face + tip * Vector3{-0.045f, 0, 0}, tip, {1, 1, 0.15f}));
        // The needle reaches 8 mm out, past the dial's 5.4 mm. The 40 degree turn stands on the
        // right of the product, so it happens within the dial's plane before the whole is tipped.
        box(m, face + tip * Vector3{-0.045f, 0.012f, -0.006f}, {0.006f, 0.03f, 0.004f}, kAmber,
            tip * Quaternion::euler(0, 0, 40));
        box(m, face + tip * Vector3{0.045f, 0, -0.002f}, {0.07f, 0.045f, 0.006f}, Color::hex(0x24506b), tip);
        // The bright bar reaches 8 mm out and the screen behind it 5 mm, so it is seen on top.
        box(m, face + tip * Vector3{0.045f, 0.008f, -0.006f}, {0.04f, 0.012f, 0.004f}, Color::hex(0x9fe3ff), tip);
    }
    // Warning lamps under the clock.
    for (int i = 0; i < 3; ++i)
        box(m, face + tip * Vector3{-0.02f + 0.02f * static_cast<float>(i), -0.043f, -0.004f}, {0.012f, 0.008f, 0.004f},
            i == 1 ? Color::hex(0x39d353) : kAmber, tip);
    // The tank's top between the arms, rising towards the clamp, with its filler cap.
    loft(m,
         {{0.2f, barY - 0.32f, barY - 0.2f, 0.16f, 0.1f},
          {0.42f, barY - 0.26f, barY - 0.1f, 0.17f, 0.1f},
          {0.56f, barY - 0.16f, barY - 0.06f, 0.12f, 0.07f}},
         paint);
    // The stripe repeats the tank's first two sections and leaves out the third, so it ends at z =
    // 0.42. The numbers are a copy and have to be changed along with those above.
    topStripe(m, {{0.2f, barY - 0.32f, barY - 0.2f, 0.16f, 0.1f}, {0.42f, barY - 0.26f, barY - 0.1f, 0.17f, 0.1f}},
              0.025f, shade(paint, 0.55f));
    // At z = 0.36 the tank's top is about 0.127 below barY, so the cap starts practically on the
    // surface and rises 1.5 cm from it.
    mesh::addTube(m, {0, barY - 0.125f, 0.36f}, {0, barY - 0.11f, 0.37f}, 0.03f, 0.03f, 10, kChrome);
    return m;
}

}  // namespace rovanta

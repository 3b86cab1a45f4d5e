// The one palette of the game's screens: every menu, HUD and dialog takes its colours, corner
// radii and text sizes from here so the screens look like one game. Sizes are in canvas units
// of the 1280x720 reference resolution.
#pragma once

#include "engine/core/math.h"

namespace rovanta::palette {

using engine::Color;

// Surfaces: a deep night blue, so panels read over a bright sky and a dark road alike.
constexpr Color backdrop = Color::hex(0x0B0F18, 0.72f);  // dims the scene behind a dialog
constexpr Color panel = Color::hex(0x161D2B, 0.94f);
constexpr Color panelRaised = Color::hex(0x222C40, 0.97f);
constexpr Color panelBorder = Color::hex(0x3A4760);
constexpr Color field = Color::hex(0x0F1522);

// Action colours.
constexpr Color accent = Color::hex(0xF5A623);        // amber: primary buttons, focus, gauges
constexpr Color accentStrong = Color::hex(0xFF6B1A);  // the red zone of the tachometer, nitro
constexpr Color secondary = Color::hex(0x3B82C4);     // secondary buttons
constexpr Color positive = Color::hex(0x34C77B);      // owned, passed, cash gained
constexpr Color danger = Color::hex(0xE5484D);        // locked, failed, quit

// Text.
constexpr Color text = Color::hex(0xF4F6FA);
constexpr Color textMuted = Color::hex(0xA3ADBF);
constexpr Color textOnAccent = Color::hex(0x1A1203);
constexpr Color placeholder = Color::hex(0x6F7A8E);

// Legibility over the 3D scene.
constexpr Color outline = Color::hex(0x05070C, 0.85f);
constexpr Color shadow = Color::hex(0x000000, 0.55f);

// Button looks, multiplied into the button's image and its children.
constexpr Color tintNormal = Color(1, 1, 1, 1);
constexpr Color tintHover = Color(0.9f, 0.9f, 0.9f, 1);
constexpr Color tintPressed = Color(0.74f, 0.74f, 0.74f, 1);
constexpr Color tintDisabled = Color(0.62f, 0.62f, 0.62f, 0.5f);

constexpr float cornerLarge = 18;  // panels
constexpr float cornerSmall = 10;  // buttons, fields

constexpr float textTitle = 52;
constexpr float textHeading = 36;
constexpr float textBody = 28;
constexpr float textSmall = 22;

}  // namespace rovanta::palette

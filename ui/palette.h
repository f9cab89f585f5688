// The colours of the game's look that texts and art share: every screen takes them from here,
// so a text checked against its background is checked with the colour the screen really uses.
#pragma once
#include "engine/math.h"

namespace game::palette {

inline constexpr eng::Color kNavy = eng::Color::rgb(0x1E2A47);   // outlines, text on light art
inline constexpr eng::Color kCream = eng::Color::rgb(0xFFF6E5);  // light text, panel bodies
inline constexpr eng::Color kGold = eng::Color::rgb(0xFFD23F);   // titles
inline constexpr eng::Color kGreen = eng::Color::rgb(0x4CC25B);  // gains (+2 leaves, coins)

}  // namespace game::palette

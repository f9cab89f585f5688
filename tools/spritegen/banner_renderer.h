// Draws a line of localized text as a title banner: gradient fill, dark outline and a soft
// drop shadow, shrunk to fit a maximum width.
#pragma once
#include <string>
#include <vector>

#include "tools/spritegen/canvas.h"
#include "tools/spritegen/glyph_renderer.h"

namespace spritegen {

struct BannerStyle {
  Colour top, bottom;     // fill gradient
  Colour outline;         // outline colour
  int ptsize = 110;
  int outline_px = 9;
  int maxWidth = 960;
};

class BannerRenderer {
 public:
  explicit BannerRenderer(GlyphRenderer& glyphs) : glyphs_(glyphs) {}
  // fonts: the language font first, then fallbacks for characters it lacks.
  Canvas render(const std::vector<FontSpec>& fonts, const std::string& text, const BannerStyle& style);

 private:
  GlyphRenderer& glyphs_;
};

}  // namespace spritegen

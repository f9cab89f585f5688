/*
 * Shrinks a line of text until its outlined form fits or a minimum size is reached, then stacks
 * shadow, outline and gradient fill on a padded canvas.
 */
#include "tools/spritegen/banner_renderer.h"

#include <algorithm>

namespace spritegen {

Canvas BannerRenderer::render(const std::vector<FontSpec>& fonts, const std::string& text, const BannerStyle& style) {
  int pt = style.ptsize;
  int o = style.outline_px;
  Mask fill, edge;
  const int pad = 6;
  const int shadow = std::max(4, o - 2);
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Both masks get margin o, so their letters line up when painted at the same position.
    fill = glyphs_.renderLine(fonts, text, pt, 0, o);
    edge = glyphs_.renderLine(fonts, text, pt, o, o);
    if (edge.w + 2 * pad <= style.maxWidth || pt <= 24) break;
    pt = pt * 9 / 10;
    o = std::max(3, style.outline_px * pt / style.ptsize);
  }
  if (edge.w == 0) return Canvas(1, 1);
  Canvas c(edge.w + 2 * pad, edge.h + 2 * pad + shadow);
  Colour shade = style.outline;
  shade[3] = 0.45f;
  c.paint(edge, pad, pad + shadow, shade);
  c.paint(edge, pad, pad, style.outline);
  c.paintGradient(fill, pad, pad, style.top, style.bottom);
  return c;
}

}  // namespace spritegen

/*
 * Turns text into coverage masks with SDL_ttf, and masks into letter tiles or whole lines. A font
 * is opened once and kept; open sets size and outline on that shared object at every call, so the
 * returned pointer has the requested settings only until the next open of the same font. The other
 * methods therefore go through open right before they use a font.
 */
#include "tools/spritegen/glyph_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/spritegen/charsets.h"

namespace spritegen {

// Calls into SDL_ttf, so the renderer must be destroyed before TTF_Quit.
GlyphRenderer::~GlyphRenderer() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* GlyphRenderer::open(const FontSpec& font, int ptsize, int outline) {
  auto key = std::make_pair(font.path, font.index);
  auto it = fonts_.find(key);
  TTF_Font* f = nullptr;
  if (it == fonts_.end()) {
    f = TTF_OpenFontIndex(font.path.c_str(), ptsize, font.index);
    if (!f) {
      std::fprintf(stderr, "spritegen: cannot open font %s: %s\n", font.path.c_str(), TTF_GetError());
      return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (!font.script.empty()) TTF_SetFontScriptName(f, font.script.c_str());
    fonts_[key] = f;
  } else {
    f = it->second;
  }
  TTF_SetFontSize(f, ptsize);
  TTF_SetFontOutline(f, outline);
  return f;
}

Mask GlyphRenderer::render(const FontSpec& font, const std::string& text, int ptsize, int outline) {
  Mask m;
  TTF_Font* f = open(font, ptsize, outline);
  if (!f) return m;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return m;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!c) return m;
  m.w = c->w;
  m.h = c->h;
  m.a.resize(static_cast<size_t>(m.w * m.h));
  SDL_LockSurface(c);
  for (int y = 0; y < m.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const char*>(c->pixels) + y * c->pitch);
    // The text is white, so alpha alone holds the coverage; ARGB8888 keeps it in the top 8 bits of
    // the 32-bit value on either byte order.
    for (int x = 0; x < m.w; ++x) m.a[static_cast<size_t>(y * m.w + x)] = static_cast<float>(row[x] >> 24) / 255.f;
  }
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return m;
}

int GlyphRenderer::ascent(const FontSpec& font, int ptsize) {
  TTF_Font* f = open(font, ptsize, 0);
  return f ? TTF_FontAscent(f) : 0;
}

bool GlyphRenderer::provides(const FontSpec& font, char32_t ch) {
  TTF_Font* f = open(font, 40, 0);
  return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(ch)) != 0;
}

Canvas GlyphRenderer::letterTile(const FontSpec& font, const std::string& text, LetterLayout layout, int tile) {
  Canvas out(tile, tile);
  const int margin = tile / 16;
  const int maxInk = tile - 2 * margin;
  // Capital height at 100 pt sets the common scale.
  const Mask ref = render(font, layout == LetterLayout::Baseline ? "H" : "\xE3\x81\x82", 100);  // "H" or "あ"
  const auto rb = ref.inkBox();
  const float refH = static_cast<float>(std::max(1, rb[3] - rb[1]));
  // Baseline: capitals are half the tile tall; centred scripts a little larger.
  const float target = layout == LetterLayout::Baseline ? 0.5f * static_cast<float>(tile) : 0.66f * static_cast<float>(tile);
  // In a 128 tile with a reference 70 high, 100 * 64 / 70 gives 91 pt for the baseline layout.
  float size = 100.f * target / refH;
  for (int attempt = 0; attempt < 12; ++attempt) {
    const int pt = std::max(8, static_cast<int>(std::lround(size)));
    const Mask m = render(font, text, pt);
    const auto b = m.inkBox();
    if (b[2] <= b[0]) return out;  // nothing to draw
    const int inkW = b[2] - b[0], inkH = b[3] - b[1];
    const int x = (tile - inkW) / 2 - b[0];
    int y;
    if (layout == LetterLayout::Baseline) {
      const int cap = static_cast<int>(std::lround(refH * static_cast<float>(pt) / 100.f));
      // Capitals end up centred: with tile 128 and cap 64 the baseline is at 96, so they span 32
      // to 96. Accents and descenders reach beyond that without moving the baseline.
      const int baseline = (tile + cap) / 2;
      y = baseline - ascent(font, pt);
    } else {
      y = (tile - inkH) / 2 - b[1];
    }
    const bool fits = inkW <= maxInk && y + b[1] >= margin / 2 && y + b[3] <= tile - margin / 2;
    // The last attempt draws even if the ink does not fit, at about 40% of the first size.
    if (fits || attempt == 11) {
      out.paint(m, x, y, {1.f, 1.f, 1.f, 1.f});
      return out;
    }
    // Too wide or too tall: shrink, and centre the ink when the baseline layout cannot hold it.
    size *= 0.92f;
    if (inkH > maxInk) layout = LetterLayout::Centred;
  }
  return out;
}

}  // namespace spritegen

namespace spritegen {

Mask GlyphRenderer::renderLine(const std::vector<FontSpec>& fonts, const std::string& text, int ptsize, int outline,
                               int margin) {
  // Split into runs of one font each.
  struct Run {
    size_t font;
    std::string text;
  };
  std::vector<Run> runs;
  const std::vector<char32_t> cps = decodeUtf8(text);
  for (char32_t c : cps) {
    // Takes the first font that has the character, or the last font when none has; fonts must not
    // be empty.
    size_t f = 0;
    while (f + 1 < fonts.size() && !provides(fonts[f], c)) ++f;
    if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
    runs.back().text += utf8(c);
  }
  int maxAscent = 0;
  for (const Run& r : runs) maxAscent = std::max(maxAscent, ascent(fonts[r.font], ptsize));
  struct Placed {
    Mask m;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = 0, w = 0, h = 0;
  for (const Run& r : runs) {
    const FontSpec& font = fonts[r.font];
    Mask m = render(font, r.text, ptsize, outline);
    // An outlined surface is larger by outline on each side, so it starts that much earlier. With
    // margin 9 the plain surface starts at 9 and one with outline 9 at 0, which puts its letters
    // at 9 again.
    const int px = margin + x - outline;
    // Fonts with a smaller ascent move down, so the runs share one baseline.
    const int py = margin + maxAscent - ascent(font, ptsize) - outline;
    w = std::max(w, px + m.w);
    h = std::max(h, py + m.h);
    // The advance is measured without outline, so runs start at the same place in a plain and an
    // outlined mask.
    TTF_Font* f = open(font, ptsize, 0);
    int adv = 0, unused = 0;
    if (f) TTF_SizeUTF8(f, r.text.c_str(), &adv, &unused);
    x += adv;
    placed.push_back({std::move(m), px, py});
  }
  Mask out;
  out.w = std::max(1, w + margin);
  out.h = std::max(1, h + margin);
  out.a.assign(static_cast<size_t>(out.w * out.h), 0.f);
  for (const Placed& p : placed)
    for (int j = 0; j < p.m.h; ++j)
      for (int i = 0; i < p.m.w; ++i) {
        const int X = p.x + i, Y = p.y + j;
        if (X < 0 || Y < 0 || X >= out.w || Y >= out.h) continue;
        float& d = out.a[static_cast<size_t>(Y * out.w + X)];
        // Taking the larger value keeps overlapping runs within 1, where adding could exceed it.
        d = std::max(d, p.m.at(i, j));
      }
  return out;
}

}  // namespace spritegen

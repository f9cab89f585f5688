#include "engine/sdl/text_renderer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/text_script.h"

namespace eng {

namespace {

int outlineWidth(const TextStyle& s) { return s.outline.a ? std::max(1, s.pixelSize / 14) : 0; }

struct PlacedRun {
  SDL_Surface* fill = nullptr;
  SDL_Surface* outline = nullptr;
  int x = 0, ascent = 0;
};

struct Line {
  std::vector<PlacedRun> runs;
  int width = 0, ascent = 0, descent = 0;
};

// Splits a paragraph at spaces into lines no wider than `width` (a word wider than the width
// stays on its own line).
template <class Measure>
std::vector<std::string> wrapParagraph(const std::string& para, int width, Measure measure) {
  if (width <= 0 || measure(para) <= width) return {para};
  std::vector<std::string> lines;
  std::string current;
  size_t i = 0;
  while (i <= para.size()) {
    size_t sp = para.find(' ', i);
    if (sp == std::string::npos) sp = para.size();
    std::string word = para.substr(i, sp - i);
    std::string candidate = current.empty() ? word : current + " " + word;
    if (!current.empty() && measure(candidate) > width) {
      lines.push_back(current);
      current = word;
    } else {
      current = std::move(candidate);
    }
    i = sp + 1;
  }
  lines.push_back(current);
  return lines;
}

}  // namespace

TextRenderer::~TextRenderer() {
  for (auto& [k, e] : cache_) SDL_DestroyTexture(e.tex.texture);
}

int TextRenderer::measure(const std::string& line, const TextStyle& style) {
  int total = 0;
  auto provides = [this](FontFamily f, char32_t cp) { return fonts_.provides(f, cp); };
  for (const auto& run : splitRuns(line, provides)) {
    TTF_Font* font = fonts_.get(run.family, style.bold, style.pixelSize);
    if (!font) continue;
    TTF_SetFontScriptName(font, run.scriptTag);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, run.utf8.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

SDL_Surface* TextRenderer::renderSurface(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return nullptr;
  TTF_Font* base = fonts_.get(FontFamily::Sans, style.bold, style.pixelSize);
  if (!base) return nullptr;
  const int o = outlineWidth(style);
  const SDL_Color fillColor = style.outline.a ? style.fill : SDL_Color{255, 255, 255, 255};
  auto provides = [this](FontFamily f, char32_t cp) { return fonts_.provides(f, cp); };
  auto measureFn = [&](const std::string& s) { return measure(s, style); };

  std::vector<Line> lines;
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t nl = utf8.find('\n', start);
    if (nl == std::string::npos) nl = utf8.size();
    for (const std::string& text : wrapParagraph(utf8.substr(start, nl - start), style.wrapWidth, measureFn)) {
      Line line;
      line.ascent = TTF_FontAscent(base);
      line.descent = -TTF_FontDescent(base);
      for (const auto& run : splitRuns(text, provides)) {
        TTF_Font* font = fonts_.get(run.family, style.bold, style.pixelSize);
        if (!font || run.utf8.empty()) continue;
        TTF_SetFontScriptName(font, run.scriptTag);
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        PlacedRun pr;
        pr.fill = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), fillColor);
        if (!pr.fill) continue;
        if (o > 0) {
          TTF_SetFontOutline(font, o);
          pr.outline = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), style.outline);
          TTF_SetFontOutline(font, 0);
        }
        pr.x = line.width;
        pr.ascent = TTF_FontAscent(font);
        line.ascent = std::max(line.ascent, pr.ascent);
        line.descent = std::max(line.descent, pr.fill->h - pr.ascent);
        line.width += pr.fill->w;
        line.runs.push_back(pr);
      }
      lines.push_back(std::move(line));
    }
    start = nl + 1;
  }

  int width = 0, height = 0;
  for (const auto& l : lines) {
    width = std::max(width, l.width);
    height += l.ascent + l.descent;
  }
  SDL_Surface* out = nullptr;
  if (width > 0 && height > 0)
    out = SDL_CreateRGBSurfaceWithFormat(0, width + 2 * o, height + 2 * o, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    // Transparent pixels carry the fill colour so filtered edges do not darken.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, fillColor.r, fillColor.g, fillColor.b, 0));
    int top = 0;
    for (const auto& l : lines) {
      int lx = style.align == TextAlign::Left ? 0
               : style.align == TextAlign::Right ? width - l.width
                                                 : (width - l.width) / 2;
      for (const auto& r : l.runs) {
        int y = top + l.ascent - r.ascent;
        if (r.outline) {
          SDL_Rect d{lx + r.x, y, r.outline->w, r.outline->h};
          SDL_SetSurfaceBlendMode(r.outline, SDL_BLENDMODE_BLEND);
          SDL_BlitSurface(r.outline, nullptr, out, &d);
        }
        SDL_Rect d{lx + r.x + o, y + o, r.fill->w, r.fill->h};
        SDL_SetSurfaceBlendMode(r.fill, o > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_BlitSurface(r.fill, nullptr, out, &d);
      }
      top += l.ascent + l.descent;
    }
  }
  for (auto& l : lines)
    for (auto& r : l.runs) {
      SDL_FreeSurface(r.fill);
      if (r.outline) SDL_FreeSurface(r.outline);
    }
  return out;
}

const TextTexture* TextRenderer::get(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return nullptr;
  key_.clear();
  key_.append(utf8);
  key_.push_back('\x1f');
  char buf[96];
  std::snprintf(buf, sizeof buf, "%d|%d|%d|%d|%02x%02x%02x%02x|%02x%02x%02x%02x", style.pixelSize,
                style.bold ? 1 : 0, static_cast<int>(style.align), style.wrapWidth, style.outline.r,
                style.outline.g, style.outline.b, style.outline.a, style.outline.a ? style.fill.r : 0,
                style.outline.a ? style.fill.g : 0, style.outline.a ? style.fill.b : 0,
                style.outline.a ? style.fill.a : 0);
  key_.append(buf);
  auto it = cache_.find(key_);
  if (it != cache_.end()) {
    it->second.lastUse = frame_;
    return &it->second.tex;
  }
  SDL_Surface* s = renderSurface(utf8, style);
  if (!s) return nullptr;
  TextTexture t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, s);
  t.width = s->w;
  t.height = s->h;
  t.tintable = style.outline.a == 0;
  SDL_FreeSurface(s);
  if (!t.texture) {
    log::warn(std::string("text texture could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  return &cache_.emplace(key_, Entry{t, frame_}).first->second.tex;
}

void TextRenderer::endFrame(int maxAge) {
  ++frame_;
  if (frame_ % 60 != 0 && cache_.size() < 1024) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUse > static_cast<std::uint64_t>(maxAge)) {
      SDL_DestroyTexture(it->second.tex.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng

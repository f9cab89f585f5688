/*
 * Lays out text in lines, draws it to a surface with SDL_ttf and caches the resulting textures.
 * Text is split at newlines, wrapped by measured width, and each line is cut into runs that share
 * a font and script. layoutSize() repeats the layout of renderSurface() without drawing, and fit()
 * calls it at several pixel sizes to find one that suits a box. get() is the drawing entry: it
 * looks up or makes the texture and stamps it with the current frame, and endFrame() drops those
 * unused for too long.
 */
#include "engine/sdl/text_renderer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "engine/log.h"
#include "engine/sdl/text_script.h"

namespace eng {

namespace {

// Zero when the outline colour is fully transparent, which the drawing code takes as no outline.
// Otherwise one pixel per 14 of text size, at least 1: size 42 gives 3, size 10 gives 1.
int outlineWidth(const TextStyle& s) { return s.outline.a ? std::max(1, s.pixelSize / 14) : 0; }

// One run drawn but not yet placed in the final picture. The surfaces are plain pointers that
// renderSurface frees at its end; x counts from the left end of the line, and ascent lets runs of
// different fonts share a baseline.
struct PlacedRun {
  SDL_Surface* fill = nullptr;
  SDL_Surface* outline = nullptr;
  int x = 0, ascent = 0;
};

struct Line {
  std::vector<PlacedRun> runs;
  int width = 0, ascent = 0, descent = 0;
};

bool isThaiMark(char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }
bool isThaiLeadingVowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }
// Thai vowels and signs that follow their consonant on the line.
bool isThaiFollowing(char32_t c) { return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 || c == 0x0E46; }
bool writtenWithoutSpaces(char32_t c) {
  Script s = scriptOf(c);
  return s == Script::Thai || s == Script::Kana || s == Script::Han;
}
// Signs that close what comes before them (no line starts with one).
bool closesBefore(char32_t c) {
  static constexpr std::u32string_view kClosing = U"!?.,;:)]}%\u3001\u3002\u300D\u300F\u3009\u300B\u3011\uFF01\uFF1F\uFF09\uFF0C\uFF0E\u30FC\u30FB\u2026\u00BB";
  if (kClosing.find(c) != std::u32string_view::npos) return true;
  // Small kana (ぁぃぅぇぉっゃゅょゎ, ァ..) stay with the kana before them.
  static constexpr std::u32string_view kSmallKana = U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE";
  return kSmallKana.find(c) != std::u32string_view::npos;
}
bool opensAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{\u300C\u300E\u3008\u300A\u3010\uFF08\u00AB";
  return kOpening.find(c) != std::u32string_view::npos;
}

// A piece of a paragraph between two break opportunities; `space` says whether a space
// separated it from the piece before (the space is dropped at a line end).
struct Piece { std::string utf8; bool space = false; };

// Where a paragraph may break besides its spaces: nowhere, at the line-break opportunities of
// the scripts written without spaces (Thai words by dictionary, Japanese by its rules), or
// between any two of their letters (for a word longer than a line).
enum class Breaks { AtSpaces, BetweenWords, BetweenLetters };

// One line breaker per thread, made on first use; null when ICU has none (a warning is logged
// once and words break between letters instead).
icu::BreakIterator* lineBreaker() {
  thread_local std::unique_ptr<icu::BreakIterator> breaker;
  // Kept apart from the pointer so that a failed creation is not tried, and warned about, again on
  // every call.
  thread_local bool made = false;
  if (!made) {
    made = true;
    UErrorCode status = U_ZERO_ERROR;
    breaker.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaker) {
      log::warn(std::string("no line breaker (") + u_errorName(status) + "): text breaks between letters");
      breaker.reset();
    }
  }
  return breaker.get();
}

// The byte offsets of `utf8` (well-formed) at which a line may break; empty when unknown.
std::vector<bool> lineBreakOpportunities(const std::string& utf8) {
  icu::BreakIterator* breaker = lineBreaker();
  if (!breaker) return {};
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  if (U_SUCCESS(status)) breaker->setText(text, status);
  std::vector<bool> at;
  if (U_SUCCESS(status)) {
    // One entry more than there are bytes, because the end of the text is itself reported as a
    // boundary. If ICU fails before this, the vector stays empty and breakPieces falls back to
    // letters.
    at.assign(utf8.size() + 1, false);
    for (int32_t b = breaker->first(); b != icu::BreakIterator::DONE; b = breaker->next())
      if (b >= 0 && static_cast<size_t>(b) <= utf8.size()) at[static_cast<size_t>(b)] = true;
  }
  utext_close(text);
  return at;
}

// Breaking between letters keeps a Thai combining mark on its letter, a leading vowel before
// its consonant, and closing signs and small kana off a line start.
bool mayBreakBetweenLetters(char32_t prev, char32_t c) {
  // At least one neighbour must belong to a script written without spaces, so a Latin word is not
  // split even in BetweenLetters mode.
  const bool dense = writtenWithoutSpaces(prev) || writtenWithoutSpaces(c);
  const bool keep = scriptOf(c) == Script::Mark || isThaiMark(c) || isThaiFollowing(c) || isThaiLeadingVowel(prev) ||
                    closesBefore(c) || opensAfter(prev);
  return dense && !keep;
}

// Walks the code points, closing the current piece at a space or at an allowed break. Spaces are
// not stored; the next piece just remembers that one came before it, so several in a row count as
// one and trailing ones vanish.
std::vector<Piece> breakPieces(const std::string& para, Breaks breaks) {
  std::vector<Piece> pieces;
  const std::u32string cps = decodeUtf8(para);
  // ICU works on the text as decoded (malformed bytes already replaced), so offsets agree.
  std::vector<size_t> offsets;
  std::vector<bool> opportunities;
  if (breaks == Breaks::BetweenWords) {
    std::string clean;
    // ICU reports byte offsets while the loop below counts code points; offsets[i] is where code
    // point i starts in the UTF-8 text.
    offsets.reserve(cps.size());
    for (char32_t c : cps) {
      offsets.push_back(clean.size());
      appendUtf8(clean, c);
    }
    opportunities = lineBreakOpportunities(clean);
    if (opportunities.empty()) breaks = Breaks::BetweenLetters;
  }
  Piece current;
  bool pendingSpace = false;
  for (size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c == U' ') {
      if (!current.utf8.empty()) pieces.push_back(std::move(current));
      current = Piece{};
      pendingSpace = true;
      continue;
    }
    if (breaks != Breaks::AtSpaces && !current.utf8.empty() && i > 0) {
      const char32_t prev = cps[i - 1];
      // ICU also allows breaks inside Latin text, such as after a hyphen. Asking for a neighbour
      // from a script without spaces ignores those, so Latin text breaks at its spaces alone.
      const bool split = breaks == Breaks::BetweenLetters
                             ? mayBreakBetweenLetters(prev, c)
                             : opportunities[offsets[i]] && (writtenWithoutSpaces(prev) || writtenWithoutSpaces(c));
      if (split) {
        pieces.push_back(std::move(current));
        current = Piece{};
      }
    }
    if (current.utf8.empty()) {
      current.space = pendingSpace;
      pendingSpace = false;
    }
    appendUtf8(current.utf8, c);
  }
  if (!current.utf8.empty()) pieces.push_back(std::move(current));
  return pieces;
}

// Splits a paragraph into lines no wider than `width` at its break opportunities. A piece
// wider than the width stays on its own line, or with `betweenLetters` is broken between its
// letters where it must be (and `wordSplit` is set).
template <class Measure>
std::vector<std::string> wrapParagraph(const std::string& para, int width, bool betweenLetters, Measure measure,
                                       bool* wordSplit) {
  // A width of zero or less means no wrapping. Text that fits is returned as it is, with repeated
  // spaces kept, whereas wrapping below joins pieces with single spaces.
  if (width <= 0 || measure(para) <= width) return {para};
  std::vector<std::string> lines;
  std::string current;
  for (const Piece& piece : breakPieces(para, betweenLetters ? Breaks::BetweenWords : Breaks::AtSpaces)) {
    if (!current.empty()) {
      // Greedy filling: a piece joins the line while the whole candidate still measures within the
      // width. The joined string is measured, not the sum of its pieces, since shaping can change
      // widths where they meet.
      std::string candidate = current + (piece.space ? " " : "") + piece.utf8;
      if (measure(candidate) <= width) {
        current = std::move(candidate);
        continue;
      }
      lines.push_back(std::move(current));
      current.clear();
    }
    if (!betweenLetters || measure(piece.utf8) <= width) {
      current = piece.utf8;
      continue;
    }
    // The line is empty at this point. The last part stays in `current`, so the next piece can
    // continue on the same line. A long Latin word comes back as a single part, stays wider than
    // the line and does not set wordSplit.
    for (const Piece& part : breakPieces(piece.utf8, Breaks::BetweenLetters)) {
      std::string candidate = current + part.utf8;
      if (!current.empty() && measure(candidate) > width) {
        lines.push_back(std::move(current));
        current = part.utf8;
        if (wordSplit) *wordSplit = true;
      } else {
        current = std::move(candidate);
      }
    }
  }
  lines.push_back(current);
  return lines;
}

template <class Measure>
std::vector<std::string> wrapText(const std::string& utf8, const TextStyle& style, Measure measure,
                                  bool* wordSplit = nullptr) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The comparison includes the end, so a trailing newline yields a last empty line: "a\n" gives
  // "a" and "".
  while (start <= utf8.size()) {
    size_t nl = utf8.find('\n', start);
    if (nl == std::string::npos) nl = utf8.size();
    for (std::string& l : wrapParagraph(utf8.substr(start, nl - start), style.wrapWidth,
                                           style.breakBetweenLetters, measure, wordSplit))
      lines.push_back(std::move(l));
    start = nl + 1;
  }
  return lines;
}

}  // namespace

TextRenderer::~TextRenderer() {
  for (auto& [k, e] : cache_) SDL_DestroyTexture(e.tex.texture);
}

// Adds up the widths of the runs, skipping any without a font, just as renderSurface does. The
// script tag stays set on the font after the call, so it is set again before each use; measuring
// with another tag than drawing could give other widths.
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

// Returns a new surface the caller must free, or null when there is nothing to draw. Runs are
// rendered first because line heights and the total size depend on them; then they are copied into
// one surface.
SDL_Surface* TextRenderer::renderSurface(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return nullptr;
  TTF_Font* base = fonts_.get(FontFamily::Sans, style.bold, style.pixelSize);
  if (!base) return nullptr;
  const int o = outlineWidth(style);
  // Without an outline the text is drawn white, so one texture can be tinted to any fill colour.
  // With an outline there are two colours and tinting would change both, so the real fill is drawn
  // in.
  const SDL_Color fillColor = style.outline.a ? style.fill : SDL_Color{255, 255, 255, 255};
  auto provides = [this](FontFamily f, char32_t cp) { return fonts_.provides(f, cp); };
  auto measureFn = [&](const std::string& s) { return measure(s, style); };

  std::vector<Line> lines;
  {
    for (const std::string& text : wrapText(utf8, style, measureFn)) {
      Line line;
      // Starting from the Sans font gives an empty line its normal height. TTF_FontDescent is
      // negative below the baseline, hence the sign change.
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
          // The outline is a setting of the font itself and fonts are reused, so it must go back
          // to 0 or later measuring and fills would come out larger.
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
        // Puts runs on a common baseline: with a line ascent of 40, a run whose ascent is 32
        // starts 8 pixels lower.
        int y = top + l.ascent - r.ascent;
        if (r.outline) {
          SDL_Rect d{lx + r.x, y, r.outline->w, r.outline->h};
          SDL_SetSurfaceBlendMode(r.outline, SDL_BLENDMODE_BLEND);
          SDL_BlitSurface(r.outline, nullptr, out, &d);
        }
        // The outline surface is larger by `o` on every side, so the fill is shifted by `o` both
        // ways to sit in its middle. It is drawn after the outline and must blend over it; without
        // an outline its pixels and alpha are copied unchanged.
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

// Holds whatever changes the pixels. The fill colour is written as zeros when there is no outline,
// so texts differing just in fill share one white texture. A new style field that affects drawing
// must be added here, or the caches return stale results.
std::string TextRenderer::styleKey(const std::string& utf8, const TextStyle& style) const {
  std::string key = utf8;
  key.push_back('\x1f');
  char buf[112];
  std::snprintf(buf, sizeof buf, "%d|%d|%d|%d|%d|%02x%02x%02x%02x|%02x%02x%02x%02x", style.pixelSize,
                style.bold ? 1 : 0, static_cast<int>(style.align), style.wrapWidth, style.breakBetweenLetters ? 1 : 0,
                style.outline.r, style.outline.g, style.outline.b, style.outline.a, style.outline.a ? style.fill.r : 0,
                style.outline.a ? style.fill.g : 0, style.outline.a ? style.fill.b : 0,
                style.outline.a ? style.fill.a : 0);
  key.append(buf);
  return key;
}

std::vector<std::string> TextRenderer::lines(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return {};
  return wrapText(utf8, style, [&](const std::string& s) { return measure(s, style); });
}

SDL_Point TextRenderer::layoutSize(const std::string& utf8, const TextStyle& style) {
  return layoutSize(utf8, style, nullptr);
}

// Must stay in step with renderSurface: same wrapping, same skipped runs, same ascent and descent
// rules and the same outline margin. Otherwise fit() would approve sizes that the drawn text does
// not have.
SDL_Point TextRenderer::layoutSize(const std::string& utf8, const TextStyle& style, bool* wordSplit) {
  if (utf8.empty()) return {0, 0};
  TTF_Font* base = fonts_.get(FontFamily::Sans, style.bold, style.pixelSize);
  if (!base) return {0, 0};
  auto provides = [this](FontFamily f, char32_t cp) { return fonts_.provides(f, cp); };
  auto measureFn = [&](const std::string& s) { return measure(s, style); };
  int width = 0, height = 0;
  for (const std::string& text : wrapText(utf8, style, measureFn, wordSplit)) {
    int ascent = TTF_FontAscent(base), descent = -TTF_FontDescent(base), lineWidth = 0;
    for (const auto& run : splitRuns(text, provides)) {
      TTF_Font* font = fonts_.get(run.family, style.bold, style.pixelSize);
      if (!font || run.utf8.empty()) continue;
      TTF_SetFontScriptName(font, run.scriptTag);
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, run.utf8.c_str(), &w, &h) != 0) continue;
      const int runAscent = TTF_FontAscent(font);
      ascent = std::max(ascent, runAscent);
      descent = std::max(descent, h - runAscent);
      lineWidth += w;
    }
    width = std::max(width, lineWidth);
    height += ascent + descent;
  }
  const int o = outlineWidth(style);
  if (width <= 0 || height <= 0) return {0, 0};
  return {width + 2 * o, height + 2 * o};
}

TextRenderer::Fit TextRenderer::fit(const std::string& utf8, const TextStyle& style, int boxWidth, int boxHeight,
                                    int minPixelSize) {
  const int top = std::max(1, style.pixelSize);
  // The floor cannot exceed the style's own size. When both are equal, the first trial is already
  // at the floor and may split words.
  const int floor = std::clamp(minPixelSize, 1, top);
  std::string key = styleKey(utf8, style);
  char buf[48];
  std::snprintf(buf, sizeof buf, "|fit %d %d %d", boxWidth, boxHeight, floor);
  key.append(buf);
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;

  TextStyle trial = style;
  auto tryAt = [&](int px) {
    trial.pixelSize = px;
    // Text that does not wrap keeps its lines whole and can be made to fit just by shrinking.
    if (style.wrapWidth > 0) trial.wrapWidth = boxWidth;
    bool wordSplit = false;
    Fit f{px, false, layoutSize(utf8, trial, &wordSplit)};
    // Above the floor a smaller size is better than a word broken between its letters.
    f.fits = f.size.x <= boxWidth && f.size.y <= boxHeight && (!wordSplit || px == floor);
    return f;
  };
  Fit best = tryAt(top);
  if (!best.fits) {
    // If even the floor does not fit, that result is returned with fits false, so the caller still
    // gets a size to draw at.
    best = tryAt(floor);
    if (best.fits) {
      // The largest size that fits lies in (floor, top): halve the interval.
      int lo = floor, hi = top;
      // `lo` has been seen to fit and `hi` not to. With floor 20, top 40 and 32 the largest that
      // fits: 30 fits, 35 does not, 32 fits, 33 does not, and the loop ends with 32 in `best`.
      // This relies on smaller text fitting whenever larger text does.
      while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        Fit f = tryAt(mid);
        if (f.fits) {
          lo = mid;
          best = f;
        } else {
          hi = mid;
        }
      }
    }
  }
  // A plain bound on memory: results can be worked out again from their inputs, so the whole cache
  // is simply emptied.
  if (fits_.size() > 4096) fits_.clear();
  fits_.emplace(std::move(key), best);
  return best;
}

// Gives null for empty text or when nothing could be drawn. The texture stays owned by the cache
// and endFrame may destroy it, so ask again each frame instead of keeping the pointer; asking also
// renews lastUse.
const TextTexture* TextRenderer::get(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return nullptr;
  key_ = styleKey(utf8, style);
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
  // Sweeps every 60th frame, or on every call once 1024 textures are held. With maxAge 120, a text
  // last used in frame 100 survives the sweep at 180 (age 80) and goes at 240 (age 140). The
  // counter is raised first, so text drawn in the frame just ended has age 1.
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

/*
 * Decodes UTF-8, classifies code points by script and groups them into runs for the shaper.
 * splitRuns() drives the rest: it decodes the text, asks scriptOf() about each code point, picks a
 * font family from that and from the glyphs the fonts have, and encodes the code point again into
 * its run. The functions keep no state between calls.
 */
#include "engine/sdl/text_script.h"

namespace eng {

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) { out.push_back(c); ++i; continue; }
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else { out.push_back(0xFFFD); ++i; continue; }
    // A sequence needs bytes i to i + extra. For E3 81 at the end of the text, extra is 2 and
    // reaches past it, so E3 becomes U+FFFD and the lone 81 another on the next round.
    if (i + extra >= s.size()) {  // truncated sequence at the end
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point for each sequence length; it rejects overlong forms such as C0 80, which
    // would decode to 0 in two bytes.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so valid characters after it survive: E3 41 42 gives
      // U+FFFD, A, B.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The first matching range wins, so the order counts: the ASCII letters come before the cut at
// 0xC0, and the multiplication and division signs before the Latin range around them.
Script scriptOf(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Script::Latin;
  if (c < 0xC0) return Script::Common;
  if (c == 0xD7 || c == 0xF7) return Script::Common;
  if (c <= 0x24F) return Script::Latin;
  if (c >= 0x300 && c <= 0x36F) return Script::Mark;
  if (c >= 0x370 && c <= 0x3FF) return Script::Greek;
  if (c >= 0x400 && c <= 0x52F) return Script::Cyrillic;
  if (c >= 0x0E00 && c <= 0x0E7F) return Script::Thai;
  if (c >= 0x1E00 && c <= 0x1EFF) return Script::Latin;
  if (c >= 0x2000 && c <= 0x2BFF) return Script::Common;  // punctuation, symbols, arrows
  if (c >= 0x3000 && c <= 0x303F) return Script::Kana;    // CJK punctuation
  if (c >= 0x3040 && c <= 0x30FF) return Script::Kana;    // hiragana, katakana
  if (c >= 0x31F0 && c <= 0x31FF) return Script::Kana;
  if (c >= 0x3400 && c <= 0x9FFF) return Script::Han;
  if (c >= 0xAC00 && c <= 0xD7AF) return Script::Hangul;
  if (c >= 0xFF00 && c <= 0xFFEF) return Script::Kana;    // full- and half-width forms
  if (c >= 0xFE00 && c <= 0xFE0F) return Script::Mark;    // variation selectors
  if (c == 0x200B || c == 0x200C || c == 0x200D) return Script::Mark;
  return Script::Other;
}

FontFamily familyForScript(Script s) {
  switch (s) {
    case Script::Kana:
    case Script::Han:
    case Script::Hangul: return FontFamily::Cjk;
    case Script::Thai: return FontFamily::Thai;
    default: return FontFamily::Sans;
  }
}

namespace {

const char* tagOf(Script s) {
  switch (s) {
    case Script::Cyrillic: return "Cyrl";
    case Script::Greek: return "Grek";
    case Script::Kana: return "Kana";
    case Script::Han: return "Hani";
    case Script::Hangul: return "Hang";
    case Script::Thai: return "Thai";
    default: return "Latn";
  }
}

bool isStrong(Script s) { return s != Script::Common && s != Script::Mark && s != Script::Other; }

}  // namespace

std::vector<TextRun> splitRuns(std::string_view utf8, const GlyphQuery& provides) {
  auto has = [&](FontFamily f, char32_t cp) { return !provides || provides(f, cp); };
  static constexpr FontFamily kOrder[] = {FontFamily::Sans, FontFamily::Cjk, FontFamily::Thai};
  std::vector<TextRun> runs;
  bool runHasStrong = false;
  for (char32_t cp : decodeUtf8(utf8)) {
    Script s = scriptOf(cp);
    FontFamily family;
    // A mark joins the run even when the font lacks it, because it has to be shaped together with
    // its base.
    if (!isStrong(s) && !runs.empty() && (s == Script::Mark || has(runs.back().family, cp))) {
      family = runs.back().family;  // neutral characters and marks join the current run
    } else {
      family = isStrong(s) ? familyForScript(s) : FontFamily::Sans;
      // When no family has the glyph, the preferred one stays.
      if (!has(family, cp))
        for (FontFamily f : kOrder)
          if (has(f, cp)) { family = f; break; }
    }
    if (runs.empty() || runs.back().family != family) {
      runs.push_back(TextRun{family, tagOf(s), {}});
      runHasStrong = isStrong(s);
    } else if (!runHasStrong && isStrong(s)) {
      // A run begun by digits or punctuation carries the default tag until its first strong
      // character: "1. Да" starts as Latn and becomes Cyrl. Later scripts in the same run do not
      // change it.
      runs.back().scriptTag = tagOf(s);
      runHasStrong = true;
    }
    appendUtf8(runs.back().utf8, cp);
  }
  return runs;
}

}  // namespace eng

// Which font family draws which characters: decodes UTF-8, tells the script of a code point,
// and cuts a text into runs that each go to one font family (Latin and Cyrillic to the sans
// face, Japanese kana and ideographs to the CJK face, Thai to the Thai face). Digits, spaces
// and punctuation stay in the run they are in when its font has them.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Script { Common, Latin, Cyrillic, Greek, Kana, Han, Hangul, Thai, Mark, Other };
enum class FontFamily { Sans = 0, Cjk = 1, Thai = 2 };
constexpr int kFontFamilyCount = 3;

struct TextRun {
  FontFamily family = FontFamily::Sans;
  const char* scriptTag = "Latn";  // ISO 15924 tag handed to the shaper
  std::string utf8;
};

// Decodes UTF-8; malformed bytes become U+FFFD (never throws).
std::u32string decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t cp);

Script scriptOf(char32_t cp);
// The family that draws a script by preference.
FontFamily familyForScript(Script s);

// Splits text into runs. `provides(family, cp)` says whether a family's font has the glyph;
// pass nullptr to assume every font has every glyph.
using GlyphQuery = std::function<bool(FontFamily, char32_t)>;
std::vector<TextRun> splitRuns(std::string_view utf8, const GlyphQuery& provides = nullptr);

}  // namespace eng

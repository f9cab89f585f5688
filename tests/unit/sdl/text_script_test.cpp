#include "engine/sdl/text_script.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(TextScript, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case { std::string in; std::u32string out; };
  const Case cases[] = {
      {"abc", U"abc"},
      {"Ёж", U"Ёж"},
      {"น้ำ", U"น้ำ"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"a\xFFz", U"a\uFFFDz"},             // invalid lead byte
      {"a\xE3z", U"a\uFFFDz"},             // truncated sequence followed by ASCII
      {"\xE3\x81", U"\uFFFD\uFFFD"},       // truncated at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},       // overlong encoding of '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate half
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(decodeUtf8(c.in), c.out);
  }
  std::string round;
  for (char32_t cp : std::u32string(U"Aé中\U0001F600")) appendUtf8(round, cp);
  EXPECT_EQ(round, "Aé中\U0001F600");
}

TEST(TextScript, ClassifiesCodePoints) {
  struct Case { char32_t cp; Script s; };
  const Case cases[] = {
      {U'a', Script::Latin},     {U'5', Script::Common},   {U' ', Script::Common},
      {U'ü', Script::Latin},     {U'ß', Script::Latin},    {U'Ж', Script::Cyrillic},
      {U'ё', Script::Cyrillic},  {U'あ', Script::Kana},     {U'カ', Script::Kana},
      {U'ー', Script::Kana},     {U'漢', Script::Han},      {U'ก', Script::Thai},
      {U'\u0E49', Script::Thai}, {U'\u0301', Script::Mark}, {U'…', Script::Common},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.cp));
    EXPECT_EQ(scriptOf(c.cp), c.s);
  }
}

// Fonts as installed: the Thai face has no Latin letters or digits; the CJK face has both.
bool fakeProvides(FontFamily f, char32_t cp) {
  if (f == FontFamily::Thai) return scriptOf(cp) == Script::Thai || cp == U' ';
  if (f == FontFamily::Sans) return scriptOf(cp) != Script::Kana && scriptOf(cp) != Script::Han && scriptOf(cp) != Script::Thai;
  return true;
}

std::string describe(const std::vector<TextRun>& runs) {
  std::string s;
  for (const auto& r : runs) {
    s += r.family == FontFamily::Sans ? "S" : r.family == FontFamily::Cjk ? "C" : "T";
    s += std::string("[") + r.scriptTag + ":" + r.utf8 + "]";
  }
  return s;
}

TEST(TextScript, SplitsRunsByFontFamily) {
  struct Case { std::string in; std::string runs; };
  const Case cases[] = {
      {"Hello 5", "S[Latn:Hello 5]"},
      {"Привет!", "S[Cyrl:Привет!]"},
      {"ด่าน 12", "T[Thai:ด่าน ]S[Latn:12]"},       // digits leave the Thai face
      {"น้ำที่", "T[Thai:น้ำที่]"},                   // marks stay with their base letters
      {"レベル 3", "C[Kana:レベル 3]"},               // the CJK face has digits
      {"Level ひらがな", "S[Latn:Level ]C[Kana:ひらがな]"},
      {"12 ก", "S[Latn:12 ]T[Thai:ก]"},
      {"e\u0301", "S[Latn:e\u0301]"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(describe(splitRuns(c.in, fakeProvides)), c.runs);
  }
  // Without glyph knowledge neutral characters simply follow the run they are in.
  EXPECT_EQ(describe(splitRuns("ด่าน 12")), "T[Thai:ด่าน 12]");
}

}  // namespace
}  // namespace eng

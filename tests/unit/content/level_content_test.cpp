// Checks the committed main-level archives of all 17 languages: line counts, field shapes,
// letters and case, spellability, bonus and special words, profanity and the difficulty
// curve, and that the game's own loader reads every file into the maps it expects.
#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/level_line.h"
#include "core/level_data.h"
#include "engine/resources.h"
#include "platform/zip_archive.h"

namespace {

// Unpacks the level archives of each language into Level records and runs every test once per
// language over them. English is joined from three files by the letters field, while the other
// languages hold all four fields in one line. The records are loaded on first use and kept in a
// cache shared by the tests, in file order, because the repetition and difficulty checks treat the
// position in the list as the level number. The last test sends the same archives through the
// game's own parser and compares its state with these records.
enum class Script { Latin, Cyrillic, Kana, Thai };

struct LanguageCase {
  const char* code;
  const char* prefix;
  int levels;
  Script script;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.code; }

const LanguageCase kLanguages[] = {
    {"en", "en_", 2915, Script::Latin},  {"de", "de_", 1475, Script::Latin},
    {"fr", "fr_", 1235, Script::Latin},  {"it", "it_", 995, Script::Latin},
    {"es", "es_", 935, Script::Latin},   {"nl", "nl_", 995, Script::Latin},
    {"da", "da_", 995, Script::Latin},   {"pt", "pt_", 995, Script::Latin},
    {"pl", "pl_", 875, Script::Latin},   {"se", "se_", 935, Script::Latin},
    {"hu", "hu_", 995, Script::Latin},   {"cs", "cs_", 995, Script::Latin},
    {"no", "no_", 935, Script::Latin},   {"fi", "fi_", 935, Script::Latin},
    {"jp", "jp_", 1325, Script::Kana},   {"ru", "ru_", 485, Script::Cyrillic},
    {"th", "th_", 635, Script::Thai},
};

// Gives one element per code point, so size() counts letters and not bytes, which the length
// checks rely on. The buffer is sized from countChar32() first and then filled exactly, without a
// terminator.
std::u32string toU32(const std::string& s) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
  std::u32string out(static_cast<size_t>(u.countChar32()), U'\0');
  UErrorCode err = U_ZERO_ERROR;
  u.toUTF32(reinterpret_cast<UChar32*>(out.data()), static_cast<int32_t>(out.size()), err);
  return out;
}

std::string toUtf8(const std::u32string& s) {
  std::string out;
  icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(s.data()), static_cast<int32_t>(s.size()))
      .toUTF8String(out);
  return out;
}

// These are one-to-one mappings, so a word keeps its length. A letter without a single-character
// partner stays as it is, as ß does in upperOf.
char32_t lowerOf(char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); }
char32_t upperOf(char32_t c) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))); }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    // CR LF counts as two breaks with an empty line between them, and empty lines are dropped, so
    // both line endings give the same result.
    if (c == '\n' || c == '\r') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::vector<std::string> split(const std::string& s, char sep) {
  // There is always at least one field: splitting "" gives one empty string, not an empty list.
  // Callers that want "no words" must test for the empty string first.
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == sep) out.emplace_back();
    else out.back() += c;
  }
  return out;
}

// A missing resource and an archive that cannot be read both come back as nullopt, so callers can
// only report the two together.
std::optional<std::string> archiveText(const std::string& resourcePath) {
  eng::ResourceStore store(WG_SOURCE_RESOURCES);
  auto bytes = store.readBytes(resourcePath);
  if (!bytes) return std::nullopt;
  std::string text;
  if (!plat::ZipArchive::readLastEntryText(*bytes, plat::ZipArchive::buildPassword(), text))
    return std::nullopt;
  return text;
}

// The committed profanity list (lower case, one entry a line, "#" comments).
const std::set<std::u32string>& profanity() {
  // Read once per process and then shared by all languages. A file that cannot be opened leaves
  // the set empty, which the caller has to check.
  static const std::set<std::u32string> words = [] {
    std::set<std::u32string> out;
    std::ifstream in(std::string(WG_TEST_FIXTURES) + "/profanity.txt");
    std::string line;
    while (std::getline(in, line)) {
      // getline removes only the LF. A CR left at the end would become part of the entry, and no
      // level word would ever match it.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '#') out.insert(toU32(line));
    }
    return out;
  }();
  return words;
}

// The committed forms the block list removed per language ("code<TAB>word" lines).
const std::map<std::string, std::set<std::u32string>>& blockedForms() {
  static const std::map<std::string, std::set<std::u32string>> forms = [] {
    std::map<std::string, std::set<std::u32string>> out;
    std::ifstream in(std::string(WG_TEST_FIXTURES) + "/blocked_forms.txt");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const size_t tab = line.find('\t');
      // The language code before the first tab selects the set, and the rest of the line is the
      // form. Lines without a tab are skipped.
      if (tab != std::string::npos) out[line.substr(0, tab)].insert(toU32(line.substr(tab + 1)));
    }
    return out;
  }();
  return forms;
}

bool keyLetter(Script script, char32_t c) {
  switch (script) {
    case Script::Latin:
      // Upper-case alphabetic alone would also admit Greek and Cyrillic capitals; the limit below
      // U+0370 keeps them out of the Latin wheels.
      return u_isupper(static_cast<UChar32>(c)) && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) &&
             (c < 0x0370) && c != U'ß' && c != U'ẞ';
    case Script::Cyrillic:
      // The range covers А to Я. Ё lies outside that run and needs its own test.
      return (c >= 0x0410 && c <= 0x042F) || c == 0x0401;
    case Script::Kana:
      // Hiragana including the small forms, plus the long-vowel mark, which has its code point in
      // the katakana block.
      return (c >= 0x3041 && c <= 0x3096) || c == 0x30FC;
    case Script::Thai:  // the letters that have a key image
      return (c >= 0x0E01 && c <= 0x0E3A) || (c >= 0x0E40 && c <= 0x0E4E);
  }
  return false;
}

// One parsed level of any language.
struct Level {
  std::string letters;
  std::vector<std::string> grid;
  // Empty when the level has no special word. Otherwise it is a grid word in mixed case, in which
  // the lower-case letters are the stars.
  std::string special;
  std::vector<std::string> bonus;
};

// The levels of a language, read from the committed archives (English: three files joined
// by their letters keys). Fails the test when a file is missing or malformed in shape.
std::vector<Level> loadLevels(const LanguageCase& lang) {
  std::vector<Level> out;
  if (std::string(lang.code) == "en") {
    auto lw = archiveText("English/en_levelword");
    auto ew = archiveText("English/en_eword");
    auto sw = archiveText("English/en_sword");
    EXPECT_TRUE(lw && ew && sw) << "English archives missing or unreadable";
    if (!lw || !ew || !sw) return out;
    std::map<std::string, std::string> bonus, special;
    auto readMap = [](const std::string& text, std::map<std::string, std::string>& into, const char* file) {
      for (const auto& l : lines(text)) {
        // Both extra files use "letters-value" lines. A line with another number of fields is
        // reported and skipped, so that one bad line does not end the whole load.
        auto f = split(l, '-');
        EXPECT_EQ(f.size(), 2u) << file << ": " << l;
        if (f.size() != 2) continue;
        // emplace keeps the first entry when a key comes twice and reports the second through its
        // false result.
        EXPECT_TRUE(into.emplace(f[0], f[1]).second) << file << ": key twice: " << f[0];
      }
    };
    readMap(*ew, bonus, "en_eword");
    readMap(*sw, special, "en_sword");
    std::set<std::string> keys;
    for (const auto& l : lines(*lw)) {
      auto f = split(l, '-');
      EXPECT_EQ(f.size(), 2u) << "en_levelword: " << l;
      if (f.size() != 2) continue;
      keys.insert(f[0]);
      // The main file alone decides which levels exist and in what order; special and bonus words
      // are only looked up by the letters.
      Level lv{f[0], split(f[1], ';'), {}, {}};
      if (auto it = special.find(f[0]); it != special.end()) lv.special = it->second;
      if (auto it = bonus.find(f[0]); it != bonus.end()) lv.bonus = split(it->second, ';');
      out.push_back(std::move(lv));
    }
    // The lookups above go from level to extras, so an entry with mistyped letters would simply go
    // unused. This pass goes the other way and reports it.
    for (const auto* m : {&bonus, &special})
      for (const auto& [k, v] : *m) EXPECT_TRUE(keys.count(k)) << "key of no level: " << k;
    return out;
  }
  const std::string path = std::string("Level/") + lang.prefix + "wordlevels";
  auto text = archiveText(path);
  EXPECT_TRUE(text) << path << " missing or unreadable";
  if (!text) return out;
  for (const auto& l : lines(*text)) {
    // Empty fields survive the split, so a level without special and bonus words still has four
    // fields: "ACT-CAT--" gives "ACT", "CAT", "" and "".
    auto f = split(l, '-');
    EXPECT_EQ(f.size(), 4u) << path << ": " << l;
    if (f.size() != 4) continue;
    Level lv{f[0], split(f[1], ';'), f[2], {}};
    // Without this test, an empty field would become one empty bonus word instead of none.
    if (!f[3].empty()) lv.bonus = split(f[3], ';');
    out.push_back(std::move(lv));
  }
  return out;
}

// Pack index of a level (the level map's pack arithmetic).
int packOf(bool english, int i) {
  // English packs hold 5, 5, 10 and 15 levels, then 20 each for packs 4 to 49 and 40 each from
  // pack 50 on. The last of 2915 levels has index 2914, which gives 1959 / 40 + 50 = 98, so there
  // are 99 packs.
  if (english) {
    if (i < 10) return i / 5;
    if (i < 20) return 2;
    if (i < 35) return 3;
    if (i < 955) return (i - 35) / 20 + 4;
    return (i - 955) / 40 + 50;
  }
  // The other languages have 5 levels in pack 0, 10 each in packs 1 to 16, 20 each in packs 17 to
  // 26 and 30 each after that. Index 1474, the last German level, gives 1109 / 30 + 27 = 63, the
  // last of 64 packs.
  if (i < 5) return 0;
  if (i < 165) return (i - 5) / 10 + 1;
  if (i < 365) return (i - 165) / 20 + 17;
  return (i - 365) / 30 + 27;
}

class LevelContent : public ::testing::TestWithParam<LanguageCase> {
 protected:
  // GoogleTest builds a new fixture object for each test, so the loaded levels live in a
  // function-local static instead of a member.
  static std::map<std::string, std::vector<Level>>& cache() {
    static std::map<std::string, std::vector<Level>> c;
    return c;
  }
  const std::vector<Level>& levels() {
    auto& c = cache();
    auto it = c.find(GetParam().code);
    // An incomplete result is cached as well. The failures that loadLevels reports therefore show
    // up in the first test that asks for the language, and later tests in the same process work on
    // what was read. References into the map stay valid when other languages are added.
    if (it == c.end()) it = c.emplace(GetParam().code, loadLevels(GetParam())).first;
    return it->second;
  }
};

TEST_P(LevelContent, HasExactlyTheLevelTotal) {
  EXPECT_EQ(static_cast<int>(levels().size()), GetParam().levels);
}

TEST_P(LevelContent, LettersAreUniqueKeysOfThreeToSevenNfcKeyLetters) {
  const Script script = GetParam().script;
  UErrorCode err = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(err);
  ASSERT_TRUE(U_SUCCESS(err));
  std::set<std::string> seen;
  for (const auto& lv : levels()) {
    const std::u32string l = toU32(lv.letters);
    EXPECT_GE(l.size(), 3u) << lv.letters;
    EXPECT_LE(l.size(), 7u) << lv.letters;
    EXPECT_TRUE(seen.insert(lv.letters).second) << "letters twice: " << lv.letters;
    // ICU functions do nothing when the code passed in already holds an error, so one failure
    // would spoil the checks of all following levels.
    err = U_ZERO_ERROR;
    EXPECT_TRUE(nfc->isNormalized(icu::UnicodeString::fromUTF8(lv.letters), err)) << lv.letters;
    for (char32_t c : l) EXPECT_TRUE(keyLetter(script, c)) << lv.letters << " U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST_P(LevelContent, GridWordsAreSpellableDistinctAndUseEveryLetter) {
  for (const auto& lv : levels()) {
    const std::u32string letters = toU32(lv.letters);
    // Both maps count letters: have for the wheel, needed for the highest count that a single grid
    // word asks for.
    std::map<char32_t, int> have, needed;
    for (char32_t c : letters) ++have[c];
    ASSERT_FALSE(lv.grid.empty()) << lv.letters;
    EXPECT_LE(lv.grid.size(), 12u) << lv.letters;
    std::set<std::string> distinct;
    for (const auto& w : lv.grid) {
      EXPECT_TRUE(distinct.insert(w).second) << lv.letters << ": " << w << " twice";
      const std::u32string u = toU32(w);
      EXPECT_GE(u.size(), 3u) << lv.letters << ": " << w;
      EXPECT_EQ(w.find_first_of("-,;0"), std::string::npos) << w;
      std::map<char32_t, int> count;
      for (char32_t c : u) ++count[c];
      for (auto [c, n] : count) {
        // have[c] gives 0 for a letter that is not on the wheel, so a single use of it already
        // fails.
        EXPECT_LE(n, have[c]) << lv.letters << ": " << w << " not spellable";
        // The maximum and not the sum, because each word is spelled from the full wheel again. EVE
        // and EEL together need E twice and V and L once, which matches the letters EEVL exactly;
        // a third E on the wheel would fail the comparison below.
        needed[c] = std::max(needed[c], n);
      }
    }
    // The wheel shows exactly the letters field.
    EXPECT_EQ(needed, have) << lv.letters << ": a letter is unused or used less than it stands";
  }
}

TEST_P(LevelContent, BonusWordsAreOtherSpellableWordsOfGridLengths) {
  size_t total = 0;
  for (const auto& lv : levels()) {
    const std::u32string letters = toU32(lv.letters);
    std::map<char32_t, int> have;
    for (char32_t c : letters) ++have[c];
    std::set<size_t> lengths;
    // Lengths are taken in code points. With grid words of 3 and 5 letters, a bonus word of 4
    // letters is rejected even if the wheel spells it.
    for (const auto& w : lv.grid) lengths.insert(toU32(w).size());
    const std::set<std::string> grid(lv.grid.begin(), lv.grid.end());
    std::set<std::string> distinct;
    for (const auto& w : lv.bonus) {
      ++total;
      EXPECT_TRUE(distinct.insert(w).second) << lv.letters << ": bonus " << w << " twice";
      EXPECT_FALSE(grid.count(w)) << lv.letters << ": bonus word " << w << " is a grid word";
      EXPECT_EQ(w.find_first_of("-,;0"), std::string::npos) << w;
      const std::u32string u = toU32(w);
      EXPECT_TRUE(lengths.count(u.size())) << lv.letters << ": bonus " << w << " has no grid length";
      std::map<char32_t, int> count;
      for (char32_t c : u) ++count[c];
      for (auto [c, n] : count) EXPECT_LE(n, have[c]) << lv.letters << ": bonus " << w << " not spellable";
    }
  }
  EXPECT_GT(total, levels().size()) << "bonus words on fewer than one per level on average";
}

TEST_P(LevelContent, SpecialWordsAreGridWordsWithOneToThreeStars) {
  // Stars are marked by letter case, so kana and Thai levels can have no special word at all.
  const bool cased = GetParam().script == Script::Latin || GetParam().script == Script::Cyrillic;
  size_t specials = 0;
  for (const auto& lv : levels()) {
    if (lv.special.empty()) continue;
    ++specials;
    ASSERT_TRUE(cased) << "special word in a script without case: " << lv.special;
    std::u32string s = toU32(lv.special);
    int stars = 0;  // characters that lower-casing leaves unchanged
    // The test for a star must come before the letter is overwritten. "WoRd" counts o and d, which
    // makes two stars, and becomes "WORD", which has to stand in the grid of the same level.
    for (char32_t& c : s) {
      if (lowerOf(c) == c) ++stars;
      c = upperOf(c);
    }
    EXPECT_GE(stars, 1) << lv.special;
    EXPECT_LE(stars, 3) << lv.special;
    const std::string upper = toUtf8(s);
    EXPECT_NE(std::find(lv.grid.begin(), lv.grid.end(), upper), lv.grid.end())
        << lv.letters << ": special " << lv.special << " is no grid word";
  }
  // The share is checked in whole numbers, from 12 to 30 percent: with 995 levels, 120 to 298
  // special words pass.
  if (cased) {
    // A share of the levels, roughly one in five.
    EXPECT_GE(specials * 100, levels().size() * 12) << specials;
    EXPECT_LE(specials * 100, levels().size() * 30) << specials;
  }
}

TEST_P(LevelContent, NoWordIsOnTheBlockList) {
  // The exported lists hold the block list's entries (all languages) and every inflected or
  // derived form of this language that the generator matched through a stem or a prefix
  // (e.g. a plural of a curse word).
  const auto& blocked = profanity();
  // An empty set would let every word through, so the size is asserted before any word is looked
  // up. The next lookup stops the test likewise when the language has no forms.
  ASSERT_GT(blocked.size(), 500u) << "tests/fixtures/profanity.txt missing";
  const auto forms = blockedForms().find(GetParam().code);
  ASSERT_NE(forms, blockedForms().end()) << "tests/fixtures/blocked_forms.txt has no " << GetParam().code;
  for (const auto& lv : levels()) {
    std::vector<std::string> all = lv.grid;
    all.insert(all.end(), lv.bonus.begin(), lv.bonus.end());
    if (!lv.special.empty()) all.push_back(lv.special);
    for (const auto& w : all) {
      std::u32string lower = toU32(w);
      // The lists are in lower case, while grid words are in capitals and special words in mixed
      // case, so all are lowered before the lookup.
      for (char32_t& c : lower) c = lowerOf(c);
      EXPECT_FALSE(blocked.count(lower)) << lv.letters << ": " << w;
      EXPECT_FALSE(forms->second.count(lower)) << lv.letters << ": " << w << " is a blocked form";
    }
  }
}

TEST_P(LevelContent, GridWordsVaryFromLevelToLevel) {
  // No grid word is in more than 3 % of the levels, and none comes back within 20 levels.
  const auto& lv = levels();
  // Integer division rounds down: 2915 levels allow a word in 87 of them, 485 levels in 14. The
  // lower bound of 1 keeps a very short list from forbidding every word.
  const size_t cap = std::max<size_t>(1, lv.size() * 3 / 100);
  std::map<std::string, size_t> levelsWith;
  std::map<std::string, size_t> lastLevel;
  for (size_t i = 0; i < lv.size(); ++i) {
    for (const auto& w : lv[i].grid) {
      ++levelsWith[w];
      if (auto it = lastLevel.find(w); it != lastLevel.end()) {
        // Levels 5 and 25 are far enough apart, 5 and 24 are not. A word that stands twice in one
        // level has distance 0 and fails too.
        EXPECT_GE(i - it->second, 20u) << w << " at levels " << it->second << " and " << i;
      }
      // Updated only after the comparison, so that each use is measured against the nearest
      // earlier one.
      lastLevel[w] = i;
    }
  }
  for (const auto& [w, n] : levelsWith) EXPECT_LE(n, cap) << w << " is in " << n << " levels";
}

// A canonical Roman numeral of two or more letters (II .. MMMCMXCIX), upper case.
bool romanNumeral(const std::string& w) {
  static const std::set<std::string> numerals = [] {
    std::set<std::string> out;
    const char* th[] = {"", "M", "MM", "MMM"};
    const char* h[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
    const char* t[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    const char* o[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    for (int n = 1; n < 4000; ++n) {
      // Each decimal digit picks its own group: 1994 gives M, CM, XC and IV, joined to MCMXCIV.
      // Only canonical spellings arise this way, so IIII is not in the set.
      std::string r = std::string(th[n / 1000]) + h[n / 100 % 10] + t[n / 10 % 10] + o[n % 10];
      if (r.size() >= 2) out.insert(r);
    }
    return out;
  }();
  return numerals.count(w) > 0;
}

TEST_P(LevelContent, GridWordsArePlainWords) {
  const LanguageCase& lang = GetParam();
  // English is exempt, where an ordinary word such as MIX is also the numeral 1009.
  const bool latinNotEnglish = lang.script == Script::Latin && std::string(lang.code) != "en";
  for (const auto& lv : levels()) {
    for (const auto& w : lv.grid) {
      if (latinNotEnglish) {
        EXPECT_FALSE(romanNumeral(w)) << lv.letters << ": numeral " << w;
      }
      if (lang.script == Script::Kana) {
        // Native words: no long-vowel mark (loanwords) and no bound start (suffixes).
        const std::u32string u = toU32(w);
        EXPECT_EQ(u.find(U'ー'), std::u32string::npos) << lv.letters << ": " << w;
        // Only the first character is tested; these kana may stand further inside a word.
        EXPECT_EQ(std::u32string(U"んっづぢゃゅょ").find(u[0]), std::u32string::npos)
            << lv.letters << ": bound form " << w;
      }
    }
    if (latinNotEnglish) {
      for (const auto& w : lv.bonus) EXPECT_FALSE(romanNumeral(w)) << lv.letters << ": numeral bonus " << w;
    }
  }
}

TEST_P(LevelContent, DifficultyRisesFromShortLevelsToLongOnes) {
  const auto& lv = levels();
  ASSERT_EQ(static_cast<int>(lv.size()), GetParam().levels);
  const bool english = std::string(GetParam().code) == "en";
  // The first two packs: 3 or 4 letters, at most 4 short words.
  for (size_t i = 0; i < lv.size() && packOf(english, static_cast<int>(i)) < 2; ++i) {
    const size_t n = toU32(lv[i].letters).size();
    EXPECT_TRUE(n == 3 || n == 4) << "level " << i << ": " << lv[i].letters;
    EXPECT_GE(lv[i].grid.size(), 2u) << "level " << i;
    EXPECT_LE(lv[i].grid.size(), 4u) << "level " << i;
  }
  // Per pack means of letters and words never fall far below an earlier pack.
  std::map<int, std::pair<double, int>> letters, words;
  // Each pair holds a running sum and the number of levels, from which the pack means are formed
  // below.
  for (size_t i = 0; i < lv.size(); ++i) {
    const int p = packOf(english, static_cast<int>(i));
    letters[p].first += static_cast<double>(toU32(lv[i].letters).size());
    letters[p].second += 1;
    words[p].first += static_cast<double>(lv[i].grid.size());
    words[p].second += 1;
  }
  double bestLetters = 0, bestWords = 0;
  // The map runs in pack order, and each mean is compared with the best one so far, not with the
  // previous pack. Many small drops therefore cannot add up unnoticed: once a pack has averaged 6
  // letters, no later one may fall below 5.25.
  for (const auto& [p, sum] : letters) {
    const double meanL = sum.first / sum.second;
    const double meanW = words[p].first / words[p].second;
    EXPECT_GE(meanL, bestLetters - 0.75) << "pack " << p << " drops to " << meanL << " letters";
    EXPECT_GE(meanW, bestWords - 2.0) << "pack " << p << " drops to " << meanW << " words";
    bestLetters = std::max(bestLetters, meanL);
    bestWords = std::max(bestWords, meanW);
  }
  const auto& last = letters.rbegin()->second;
  EXPECT_GE(last.first / last.second, 5.5) << "the last pack is still short";
}

TEST_P(LevelContent, TheGameLoaderReadsEveryLine) {
  const LanguageCase& lang = GetParam();
  if (std::string(lang.code) == "en") {
    // An archive that cannot be read is passed on as empty text, and the level count below then
    // fails. The exact sizes compared afterwards hold only if the parser's shared state contains
    // nothing from another language.
    game::LevelData::parseEnglishLevels(archiveText("English/en_levelword").value_or(""), "en_levelword");
    game::LevelData::parseTwoFieldMap(archiveText("English/en_eword").value_or(""), "en_eword",
                                       game::LevelData::state().bonusWordsByLetters);
    game::LevelData::parseTwoFieldMap(archiveText("English/en_sword").value_or(""), "en_sword",
                                       game::LevelData::state().specialWordByLetters);
  } else {
    const std::string path = std::string("Level/") + lang.prefix + "wordlevels";
    game::LevelData::parseOtherLanguage(archiveText(path).value_or(""), path);
  }
  ASSERT_EQ(static_cast<int>(game::LevelData::state().levelLines.size()), lang.levels);
  size_t withBonus = 0, withSpecial = 0;
  for (const auto& lv : levels()) {
    // Only levels with extras are counted, since a level without them is expected to leave no
    // entry in the map.
    withBonus += lv.bonus.empty() ? 0 : 1;
    withSpecial += lv.special.empty() ? 0 : 1;
  }
  // Unique letters keys: every level's extras reach the maps.
  EXPECT_EQ(game::LevelData::state().bonusWordsByLetters.size(), withBonus);
  EXPECT_EQ(game::LevelData::state().specialWordByLetters.size(), withSpecial);
  // Every 97th level is compared in detail, which takes 11 samples from 995 levels; the sizes
  // above cover the full list.
  for (size_t i = 0; i < levels().size(); i += 97) {
    const auto line = game::LevelLine::parse(game::LevelData::state().levelLines[i]);
    EXPECT_EQ(line.letters, levels()[i].letters);
    EXPECT_EQ(line.words.size(), levels()[i].grid.size());
    // Joining the wheel letters checks their order as well as their number.
    std::string wheel;
    for (const auto& k : line.wheelLetters) wheel += k;
    EXPECT_EQ(wheel, levels()[i].letters) << "wheel differs from the letters field";
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LevelContent, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace

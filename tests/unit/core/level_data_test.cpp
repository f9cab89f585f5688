/*
 * Checks how level text becomes playable data, from a single line of letters and words up to whole
 * archives and the stored progress. Line parsing is tested on its own; the other tests run on the
 * shared fixture, where loaders fill the static level state and level reads then pick the current
 * line, bonus words and special word out of it. A language therefore has to be loaded, or the
 * state filled by hand, before a level is read. Preferences supply the language, level count and
 * progress, and captured log lines show which input was rejected.
 */
#include "core/level_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_helpers.h"
#include "core/level_line.h"
#include "core/level_archive_reader.h"
#include "game_env.h"
#include "platform/text.h"
#include "platform/zip_archive.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;

// The expected order is by length first, then alphabetical: TEAS;RATES;EAT;SEA becomes EAT, SEA,
// TEAS, RATES. Length counts characters, not bytes, so Ü is one key. The closing X of ABCX and
// AABX gives no key, a repeated letter gives one key per occurrence, and empty words between
// semicolons are dropped. Without a dash there are neither keys nor words.
TEST(LevelLineTest, WheelLettersAndBoardOrder) {
  struct Case { const char* line; Strings keys; Strings order; };
  const Case cases[] = {
      {"ETSAR-ARE;EAT;SEA;TEA;RATE;SEAT", {"E", "T", "S", "A", "R"}, {"ARE", "EAT", "SEA", "TEA", "RATE", "SEAT"}},
      {"ABCX-CAB;ABC", {"A", "B", "C"}, {"ABC", "CAB"}},
      {"TTOE-TOTE;TOE", {"T", "T", "O", "E"}, {"TOE", "TOTE"}},
      {"AABX-ABA;BAA;AB", {"A", "A", "B"}, {"AB", "ABA", "BAA"}},
      {"SEATR-TEAS;RATES;EAT;SEA", {"S", "E", "A", "T", "R"}, {"EAT", "SEA", "TEAS", "RATES"}},
      {"REBÜ-ÜBER;RÜBE", {"R", "E", "B", "Ü"}, {"RÜBE", "ÜBER"}},
      {"ABC", {}, {}},
      {"ABC-CAB;;ABC;", {"A", "B", "C"}, {"ABC", "CAB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    LevelLine l = LevelLine::parse(c.line);
    EXPECT_EQ(l.wheelLetters, c.keys);
    EXPECT_EQ(l.words, c.order);
    // The full parse and the separate letter lookup must agree on the letters, even for a line
    // without a dash.
    EXPECT_EQ(l.letters, LevelLine::lettersOf(c.line));
  }
}

// Letters are judged before words: the empty line lacks both, yet it is reported as having no
// letters. TOTE needs two T keys, so it fails on TOE but passes on TTOE.
TEST(LevelLineTest, LinesThatCannotMakeAPlayableBoard) {
  struct Case { std::string line; const char* problem; };  // "" = playable
  const Case cases[] = {
      {"ETSAR-ARE;EAT;SEA;TEA;RATE;SEAT", ""},
      {"TTOE-TOTE;TOE", ""},
      {"REBÜ-ÜBER;RÜBE", ""},
      {"ABCDEFGHIJ-ABCDEFGHIJ", ""},                       // ten keys: the most the wheel holds
      {"ABC", "no words"},
      {"ABC-", "no words"},
      {"ABC-;;", "no words"},
      {"-ABC", "no letters"},
      {"", "no letters"},
      {"ABC-CAB;DOG", "'DOG' cannot be spelled"},
      {"TOE-TOTE", "'TOTE' cannot be spelled"},             // a key is used once
      {"abc-ABC", "'ABC' cannot be spelled"},               // letters are compared as they stand
      {"ABCDEFGHIJK-ABCDEFGHIJK", "11 letters, more than the 10"},
      {"AB\xFF-AB", "not readable UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string problem = LevelLine::problemOf(c.line);
    // A playable line needs an exact comparison, because searching for an empty string succeeds in
    // any problem text.
    if (*c.problem == 0) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

using LevelDataTest = GameEnv;

// The search starts at the given index and logs each broken line it passes. From 1 it skips "ABC"
// (no words) and "ABC-DOG" (DOG cannot be spelled) and returns 3 with two logs. From 4 it logs
// "XYZ-", reaches the end and returns -1. A start outside the list, 5 or -1, returns -1 without
// logging.
TEST_F(LevelDataTest, NextPlayableLevelPassesOverBrokenLines) {
  LevelData::state().levelLines = {"ABC-CAB", "ABC", "ABC-DOG", "TOE-TOE", "XYZ-"};
  struct Case { int from; int playable; int passedLogs; };
  const Case cases[] = {{0, 0, 0}, {1, 3, 2}, {3, 3, 0}, {4, -1, 1}, {5, -1, 0}, {-1, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    logs.clear();
    EXPECT_EQ(LevelData::nextPlayableLevel(c.from), c.playable);
    EXPECT_EQ(logsWith("cannot be played"), c.passedLogs);
    EXPECT_EQ(logsWith("English level "), c.passedLogs) << "the log names the language and the level";
  }
  // Indexes count from 0 but the log counts from 1, so the broken lines at 1 and 2 are reported as
  // levels 2 and 3, in that order.
  logs.clear();
  LevelData::nextPlayableLevel(1);
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("English level 2 cannot be played (the line has no words)"), std::string::npos) << logs[0];
  EXPECT_NE(logs[1].find("English level 3 cannot be played (the word 'DOG'"), std::string::npos) << logs[1];
}

using ReadPuzzleTest = GameEnv;

TEST_F(ReadPuzzleTest, EnglishFilesAndDailyData) {
  LevelData::initLanguage(0);
  ASSERT_EQ(LevelData::state().levelLines.size(), 6u);
  ASSERT_TRUE(LevelData::readLevel(0));
  EXPECT_EQ(LevelData::state().currentLine, "ETSAR-ARE;EAT;SEA;TEA;RATE;SEAT");
  ASSERT_TRUE(LevelData::state().bonusWords.has_value());
  EXPECT_EQ(LevelData::state().bonusWords->substr(0, 9), "ATE;ARTS;");
  // The special word keeps the mixed case of its file; it is not converted to capitals.
  EXPECT_EQ(LevelData::state().specialWord, std::optional<std::string>("seAT"));
  // Level 0 has just filled both optionals, so this read also shows that values of the previous
  // level do not linger.
  ASSERT_TRUE(LevelData::readLevel(2));  // ABCX: neither bonus nor special words
  EXPECT_FALSE(LevelData::state().bonusWords.has_value());
  EXPECT_FALSE(LevelData::state().specialWord.has_value());

  ASSERT_EQ(LevelData::state().dailyLevels.size(), 2u);
  // Daily levels are indexed from 0: with two loaded, 1 is the last, and 2 and -1 give a null
  // pointer.
  const CrosswordLevel* d = LevelData::dailyLevel(1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->words, "STAR");
  EXPECT_EQ(d->columnLength, 4);
  EXPECT_EQ(d->rowLength, 3);
  ASSERT_EQ(d->placedWords.size(), 3u);
  EXPECT_EQ(d->placedWords[2].text, "RAT");
  EXPECT_EQ(d->placedWords[2].column, 3);
  EXPECT_EQ(d->placedWords[2].direction, 1);
  EXPECT_EQ(LevelData::dailyLevel(2), nullptr);
  EXPECT_EQ(LevelData::dailyLevel(-1), nullptr);
  EXPECT_EQ(LevelData::state().dailyBonusWordsByLetters.size(), 2u);
}

TEST_F(ReadPuzzleTest, OutOfRangeLevelIsRefused) {
  LevelData::initLanguage(0);
  // A good level is read first so that there is a current line and bonus text for the refused read
  // to clear.
  LevelData::readLevel(0);
  // Six lines are loaded, so 6 is the first index past the end.
  for (int bad : {6, 7, -1, 100000}) {
    logs.clear();
    EXPECT_FALSE(LevelData::readLevel(bad)) << bad;
    EXPECT_TRUE(LevelData::state().currentLine.empty());
    EXPECT_FALSE(LevelData::state().bonusWords.has_value());
    EXPECT_EQ(logsWith("refused"), 1);
  }
}

TEST_F(ReadPuzzleTest, OtherLanguageFile) {
  LevelData::initLanguage(1);
  // Only letters and words stay in the level lines; the special and bonus fields go into maps
  // keyed by the letters.
  EXPECT_EQ(LevelData::state().levelLines,
            (Strings{"NEIS-EIN;SIE;SEIN", "ABC-CAB;ABC", "NEIS-SEIN;EIN", "REBÜ-ÜBER;RÜBE"}));
  EXPECT_EQ(LevelData::state().specialWordByLetters.at("NEIS"), "SEIN");  // first line of shared letters wins
  EXPECT_EQ(LevelData::state().bonusWordsByLetters.at("NEIS"), "NIE");
  EXPECT_EQ(LevelData::state().specialWordByLetters.at("REBÜ"), "Rübe");
  EXPECT_FALSE(LevelData::state().bonusWordsByLetters.count("REBÜ"));
  EXPECT_FALSE(LevelData::state().bonusWordsByLetters.count("ABC"));
  EXPECT_FALSE(LevelData::state().specialWordByLetters.count("ABC"));
  EXPECT_TRUE(LevelData::state().dailyLevels.empty());  // daily data come only with the English files
}

// A line reads letters-words-special-bonus. Once a special word is stored for some letters, later
// lines with the same letters add nothing, so B1 is lost in the first case. In the second case no
// special word is known and the empty bonus was not stored, so the second line can still supply
// B1.
TEST_F(ReadPuzzleTest, SharedLettersAddNothingOnceASpecialWordIsKnown) {
  struct Case { const char* text; std::optional<std::string> special, bonus; };
  const Case cases[] = {
      {"ABC-CAB-X-\nABC-CAB-Y-B1", "X", std::nullopt},  // non-empty special: the line stops there
      {"ABC-CAB--\nABC-CAB--B1", std::nullopt, "B1"},
      {"ABC-CAB-X-B0\nABC-CAB--B1", "X", "B0"},
      {"ABC-CAB--", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case needs fresh maps; an X left from the first case would block or falsify the next
    // one.
    resetGameState<LevelDataState>();
    LevelData::parseOtherLanguage(c.text, "test");
    auto find = [](const std::map<std::string, std::string>& m) {
      auto it = m.find("ABC");
      return it == m.end() ? std::optional<std::string>{} : std::optional<std::string>{it->second};
    };
    EXPECT_EQ(find(LevelData::state().specialWordByLetters), c.special);
    EXPECT_EQ(find(LevelData::state().bonusWordsByLetters), c.bonus);
  }
}

// A line's position is its level number, so a short line is logged but still takes its slot: "XYZ"
// becomes "XYZ-", which has no words. "ABC-CAB;ABC--" has all four fields, though two are empty,
// and is not logged.
TEST_F(ReadPuzzleTest, ShortLinesKeepTheirSlotAndAreLogged) {
  LevelData::parseOtherLanguage("NEIS-EIN;SIE\nABC-CAB;ABC--\nXYZ", "Level/xx_wordlevels");
  EXPECT_EQ(LevelData::state().levelLines, (Strings{"NEIS-EIN;SIE", "ABC-CAB;ABC", "XYZ-"}));
  EXPECT_EQ(logsWith("Level/xx_wordlevels line 1"), 1);
  EXPECT_EQ(logsWith("Level/xx_wordlevels line 3"), 1);
  EXPECT_EQ(logsWith("line 2"), 0);

  resetGameState<LevelDataState>();
  LevelData::parseEnglishLevels("ETSAR-EAT;TEA\nBROKEN\r\n\r\nTAC-CAT", "English/en_levelword");
  // Four lines give three levels: BROKEN keeps its slot, while the blank line takes none.
  EXPECT_EQ(LevelData::state().levelLines.size(), 3u);
  EXPECT_EQ(logsWith("English/en_levelword line 2"), 1);
  // Here a line without a dash is logged and adds no entry, and a third field is ignored, so TAC
  // maps to ACT alone.
  LevelData::parseTwoFieldMap("ETSAR-ATE\nNODASH\nTAC-ACT-EXTRA", "English/en_eword", LevelData::state().bonusWordsByLetters);
  EXPECT_EQ(LevelData::state().bonusWordsByLetters.size(), 2u);
  EXPECT_EQ(LevelData::state().bonusWordsByLetters.at("TAC"), "ACT");
  EXPECT_EQ(logsWith("English/en_eword line 2"), 1);
}

// English is spread over five archives and logs one line for each that is absent; another language
// has a single file and so logs one line in total.
TEST_F(ReadPuzzleTest, MissingArchivesGiveEmptyDataAndOneLineEach) {
  auto empty = std::filesystem::temp_directory_path() / "wg_core_empty_res";
  std::filesystem::create_directories(empty);
  engine->resources().setRoot(empty.string());
  LevelData::initLanguage(0);
  EXPECT_TRUE(LevelData::state().levelLines.empty());
  EXPECT_TRUE(LevelData::state().bonusWordsByLetters.empty());
  EXPECT_TRUE(LevelData::state().dailyLevels.empty());
  for (const char* f : {"English/en_levelword", "English/en_eword", "English/en_sword", "English/en_test_levels",
                        "English/en_dailybonus"})
    EXPECT_EQ(logsWith(f), 1) << f;
  logs.clear();
  LevelData::initLanguage(3);
  EXPECT_TRUE(LevelData::state().levelLines.empty());
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_EQ(logsWith("Level/it_wordlevels"), 1);
  EXPECT_FALSE(LevelData::readLevel(0));
}

// With several entries the later text wins, but an empty entry does not wipe out text already
// read.
TEST_F(ReadPuzzleTest, ArchiveLayers) {
  engine->resources().setRoot(WG_TEST_FIXTURES);
  struct Case { const char* path; bool ok; const char* text; };
  const Case cases[] = {
      {"archive/two_entries", true, "second entry\n"},
      {"archive/empty_name", true, "kept text\n"},
      {"archive/empty_last_entry", true, "kept text\n"},
      {"archive/wrong_password", false, ""},
      {"archive/truncated", false, ""},
      {"archive/missing", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string text;
    EXPECT_EQ(LevelArchiveReader::readText(std::string_view(c.path), text), c.ok);
    // The output string is compared only on success; after a failure just the helper's result is
    // fixed, as empty text.
    if (c.ok) {
      EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(GameHelpers::instance().readArchiveText(c.path), c.text);
  }
  // The failed reads above, the wrong password included, have filled the log, and none of those
  // lines may reveal the password.
  const std::string pw = plat::ZipArchive::buildPassword();
  for (auto& l : logs) EXPECT_EQ(l.find(pw), std::string::npos) << l;

  std::string text;
  // The casts choose the overload; a bare nullptr would be ambiguous between the pointer types.
  EXPECT_FALSE(LevelArchiveReader::readText(static_cast<const std::string*>(nullptr), text));
  EXPECT_FALSE(LevelArchiveReader::readText(static_cast<std::istream*>(nullptr), text));
  auto bytes = engine->resources().readBytes("archive/mixed_line_ends");
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(LevelArchiveReader::readText(&*bytes, text));
  EXPECT_EQ(plat::text::lines(text), (Strings{"A-1", "B-2", "C-3", "D-4", "E-5"}));
  std::string garbage = "not an archive";
  EXPECT_FALSE(LevelArchiveReader::readText(&garbage, text));
}

// A field of the wrong type or out of range falls back to its default without dropping the record:
// columnLength "3" is a string and 99999999999 does not fit an int, so both give 0, while the row
// next to a bad puzzle value is still read as 1. A null level still counts, which keeps the later
// indexes in place.
TEST_F(ReadPuzzleTest, DailyDocumentNeverThrows) {
  struct Case { const char* json; std::size_t levels; int columns; std::string firstPuzzle; int firstRow; };
  const Case cases[] = {
      {"", 0, 0, "", 0},
      {"not json {", 0, 0, "", 0},
      {"[1,2]", 0, 0, "", 0},
      {"{\"Other\":1}", 0, 0, "", 0},
      {"{\"LevelItems\":7}", 0, 0, "", 0},
      {"{\"LevelItems\":[{\"words\":\"EAT\"}]}", 1, 0, "", 0},
      {"{\"LevelItems\":[{\"columnLength\":\"3\",\"PuzzleItems\":[{\"puzzle\":5,\"row\":1},7]}]}", 1, 0, "", 1},
      {"{\"LevelItems\":[{\"columnLength\":99999999999,\"PuzzleItems\":[{\"puzzle\":\"EAT\"}]}]}", 1, 0, "EAT", 0},
      {"{\"LevelItems\":[{\"columnLength\":4},null]}", 2, 4, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto levels = LevelData::parseDailyLevels(c.json);
    ASSERT_EQ(levels.size(), c.levels);
    if (levels.empty()) continue;
    EXPECT_EQ(levels[0].columnLength, c.columns);
    if (!levels[0].placedWords.empty()) {
      EXPECT_EQ(levels[0].placedWords[0].text, c.firstPuzzle);
      EXPECT_EQ(levels[0].placedWords[0].row, c.firstRow);
    }
  }
}

TEST_F(ReadPuzzleTest, DailyBonusOfUnknownLettersIsCleared) {
  LevelData::initLanguage(0);
  LevelData::readDailyBonusWords("STAR");
  EXPECT_EQ(LevelData::state().bonusWords, std::optional<std::string>("ARTS;RATS;TSAR;ART;SAT"));
  // The lookup before this one succeeded, so an unknown key must actively clear the earlier bonus
  // words.
  LevelData::readDailyBonusWords("QQQ");
  EXPECT_FALSE(LevelData::state().bonusWords.has_value());
}

// A missing count starts at 1915, and the count only grows: 2315 stays when 2000 is configured.
// The earlier count is saved when the key is first written or raised. The notice flag is dropped
// only when an already stored count rises, as from 1915 to 2315; a first start with 2600 keeps it.
TEST_F(ReadPuzzleTest, EnglishLevelCountExtension) {
  struct Case { std::optional<int> stored; int configured; int expect; std::optional<int> before; bool noticeKept; };
  const Case cases[] = {
      {std::nullopt, 0, 1915, 1915, true},
      {1915, 2315, 2315, 1915, false},
      {2315, 2000, 2315, std::nullopt, true},
      {std::nullopt, 1000, 1915, 1915, true},
      {1915, 0, 1915, std::nullopt, true},
      {std::nullopt, 2600, 2600, 1915, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.configured);
    prefs().DeleteAll();
    if (c.stored) prefs().SetInt("MaxEnglishLevels_5_3", *c.stored);
    prefs().SetInt("NewLevelsNoticed_5_3", 1);
    LevelData::extendEnglishLevels(c.configured);
    EXPECT_EQ(prefs().GetInt("MaxEnglishLevels_5_3"), c.expect);
    EXPECT_EQ(prefs().HasKey("BeforeExtandMaxEnglishLevels_5_3"), c.before.has_value());
    if (c.before) {
      EXPECT_EQ(prefs().GetInt("BeforeExtandMaxEnglishLevels_5_3"), *c.before);
    }
    EXPECT_EQ(prefs().HasKey("NewLevelsNoticed_5_3"), c.noticeKept);
  }
}

// A missing current level is taken from the finished count, and a finished count below the current
// level is raised to it: 5 and 3 become 5 and 5. The current level is not raised in return, so 5
// and 7 stay as they are.
TEST_F(ReadPuzzleTest, ProgressKeysAreReconciled) {
  struct Case { int lang; std::optional<int> nowl; int fin; int expectNowl; int expectFin; };
  const Case cases[] = {
      {0, 5, 3, 5, 5}, {0, std::nullopt, 4, 4, 4}, {0, 5, 7, 5, 7}, {2, 9, 1, 9, 9},
  };
  for (const auto& c : cases) {
    prefs().DeleteAll();
    // The language is set first because both key names depend on it.
    SharedState::state().language = c.lang;
    if (c.nowl) prefs().SetInt(SharedState::currentLevelKey(), *c.nowl);
    prefs().SetInt(SharedState::finishedLevelsKey(), c.fin);
    LevelData::syncProgressKeys();
    EXPECT_EQ(prefs().GetInt(SharedState::currentLevelKey()), c.expectNowl);
    EXPECT_EQ(prefs().GetInt(SharedState::finishedLevelsKey()), c.expectFin);
  }
  // The last case ran with language 2 and its keys are still stored. The literal matters: French
  // spells "nowL" with a small n, German "NowL" with a capital, and a changed spelling would lose
  // stored progress.
  EXPECT_TRUE(prefs().HasKey("FrenchnowL"));
}

TEST_F(ReadPuzzleTest, StartUpLoadUsesTheStoredLanguage) {
  prefs().SetInt("language", 1);
  prefs().SetInt("Germanfinishnum", 2);
  int sevenDay = 0;
  coreHooks().sevenDayCheck = [&] { ++sevenDay; };
  LevelData::init();
  EXPECT_EQ(SharedState::state().language, 1);
  EXPECT_EQ(LevelData::state().levelLines.size(), 4u);
  // Only the finished count was stored, so the start-up load must also have reconciled the
  // progress keys.
  EXPECT_EQ(prefs().GetInt("GermanNowL"), 2);
  EXPECT_EQ(sevenDay, 1);
  EXPECT_EQ(LevelData::currentFilePrefix(), "de_");

  // Neither the stored 40 nor the argument -1 names a language, so English is loaded and its six
  // lines replace the four German ones.
  prefs().SetInt("language", 40);
  LevelData::initLanguage(-1);
  EXPECT_EQ(SharedState::state().language, 0);
  EXPECT_EQ(LevelData::state().levelLines.size(), 6u);
  EXPECT_EQ(LevelData::prefixOf(10), "hu_");
  EXPECT_EQ(LevelData::prefixOf(16), "th_");
  // 17 is past the last known prefix and falls back to English.
  EXPECT_EQ(LevelData::prefixOf(17), "en_");
}

// Both the finished count and the current level must reach the stored maximum; one short in
// either, such as 1915 and 1914, is not done, and values beyond it still count.
TEST_F(ReadPuzzleTest, EveryLevelPlayed) {
  prefs().SetInt("MaxEnglishLevels_5_3", 1915);
  struct Case { int fin, nowl; bool done; };
  for (const Case& c : {Case{1915, 1915, true}, Case{1915, 1914, false}, Case{1914, 1915, false}, Case{2000, 1990, true}}) {
    prefs().SetInt("finishnum", c.fin);
    prefs().SetInt("nowL", c.nowl);
    EXPECT_EQ(GameHelpers::instance().everyLevelPlayed(), c.done) << c.fin << "/" << c.nowl;
  }
}

}  // namespace
}  // namespace game::test

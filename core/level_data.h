// The level data of the current language in memory: the level lines, the bonus-word and
// special-word maps, and (read once per process, with the English data) the daily crosswords
// and their bonus words. Answers which line, bonus words and special word a level has, keeps
// the two progress keys of a language consistent and extends the English level count.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/crossword_level.h"
#include "core/game_state.h"

namespace game {

// The level data in memory (a part of the game state). The maps are keyed by a level line's
// letters field.
struct LevelDataState {
  std::vector<std::string> levelLines;                    // one line per level, by index
  std::string currentLine;                                // the line readLevel() read
  std::optional<std::string> bonusWords;                  // ";"-list of the read level / daily letters
  std::optional<std::string> specialWord;                 // special word of the read level
  std::map<std::string, std::string> bonusWordsByLetters;
  std::map<std::string, std::string> specialWordByLetters;
  std::vector<CrosswordLevel> dailyLevels;
  std::map<std::string, std::string> dailyBonusWordsByLetters;
};

class LevelData {
 public:
  LevelData() = delete;

  // Resource paths of the data files.
  static constexpr const char* kEnglishFolder = "English/";
  static constexpr const char* kOtherFolder = "Level/";
  static constexpr const char* kDailyLevelsPath = "English/en_test_levels";
  static constexpr const char* kDailyBonusPath = "English/en_dailybonus";
  static constexpr int kEnglishBaseLevels = 1915;

  // The loaded data: a part of the game state.
  static LevelDataState& state();

  // First load after start-up: the stored language, then the seven-day box and meanings hooks.
  static void init();
  // Loads language `language`; -1 takes the stored "language" (and sets languageNow,
  // reconciles the progress keys).
  static void initLanguage(int language);
  // Makes the stored level and finish count of the current language agree.
  static void syncProgressKeys();
  // Reads level `level` into currentLine/bonusWords/specialWord. An index outside the list is
  // refused (false, with a log line) and leaves all three empty.
  static bool readLevel(int level);
  // The first level from `level` on whose line makes a playable board (LevelLine::problemOf),
  // or -1 when there is none up to the end of the list (or `level` is outside it). Every
  // level passed over gets a log line naming the language, the level and what is wrong.
  static int nextPlayableLevel(int level);
  // Reads the daily crosswords and their bonus words once.
  static void loadDailyChallenges();
  // Daily level n, or null (with a log line) when there is none.
  static const CrosswordLevel* dailyLevel(int n);
  // bonusWords = the bonus words of these daily letters, or nothing when they have none.
  static void readDailyBonusWords(const std::string& letters);
  // The file-name prefix of the current language ("de_").
  static std::string currentFilePrefix();
  static std::string prefixOf(int language);
  // The English level-count extension with the configured count n.
  static void extendEnglishLevels(int configured);

  // Parsers of the file texts (also used by tests and tools). `file` names the file in logs.
  static void parseEnglishLevels(std::string_view text, std::string_view file);
  static void parseTwoFieldMap(std::string_view text, std::string_view file,
                               std::map<std::string, std::string>& into);
  static void parseOtherLanguage(std::string_view text, std::string_view file);
  static std::vector<CrosswordLevel> parseDailyLevels(std::string_view text);

 private:
  static void readEnglish();
  static void readOther(int language);
};

}  // namespace game

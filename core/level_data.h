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

namespace game {

class LevelData {
 public:
  LevelData() = delete;

  // Resource paths of the data files.
  static constexpr const char* kEnglishFolder = "English/";
  static constexpr const char* kOtherFolder = "Level/";
  static constexpr const char* kDailyLevelsPath = "English/en_test_levels";
  static constexpr const char* kDailyBonusPath = "English/en_dailybonus";
  static constexpr int kEnglishBaseLevels = 1915;

  static inline std::vector<std::string> levelword;
  static inline std::string puzzleW;
  static inline std::optional<std::string> moreW;
  static inline std::optional<std::string> sW;
  static inline std::map<std::string, std::string> Dic;
  static inline std::map<std::string, std::string> sDic;
  static inline std::vector<CrosswordLevel> dailyleve;
  static inline std::map<std::string, std::string> dailyDic;

  // First load after start-up: the stored language, then the seven-day box and meanings hooks.
  static void init();
  // Loads language n; -1 takes the stored "language" (and sets languageNow, reconciles keys).
  static void initLanguage(int n);
  static void tongbujdu();
  // Reads level `guan` into puzzleW/moreW/sW. An index outside the list is refused (false,
  // with a log line) and leaves all three empty.
  static bool readGuan(int guan);
  static void DailyChallengeInit();
  // Daily level n, or null (with a log line) when there is none.
  static const CrosswordLevel* GetdailyLevel(int n);
  // moreW = the bonus words of these daily letters, or nothing when they have none.
  static void readDailybonus(const std::string& letters);
  static std::string GetCountryFilePath();
  static std::string prefixOf(int language);
  // The English level-count extension with the configured count n.
  static void extendEnglishLevels(int configured);

  // Parsers of the file texts (also used by tests and tools). `file` names the file in logs.
  static void parseEnglishLevels(std::string_view text, std::string_view file);
  static void parseTwoFieldMap(std::string_view text, std::string_view file,
                               std::map<std::string, std::string>& into);
  static void parseOtherLanguage(std::string_view text, std::string_view file);
  static std::vector<CrosswordLevel> parseDailyLevels(std::string_view text);

  // Empties every list and map (language switch, test fixtures).
  static void clearAll();

 private:
  static void readEnglish();
  static void readOther(int n);
};

}  // namespace game

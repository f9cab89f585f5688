/*
 * Loads the level texts into the shared state and serves single levels from it. init picks the
 * stored language, aligns the progress keys and fills the level list and the two maps keyed by a
 * level's letters; readLevel then copies one line with its special and bonus words into the
 * current fields. English comes from three texts plus the daily challenges, the other languages
 * from one text with four fields per line. A position in a level list is the level's index, so
 * faulty entries there keep their place.
 */
#include "core/level_data.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/core_hooks.h"
#include "core/game_state.h"
#include "core/game_helpers.h"
#include "core/level_line.h"
#include "core/shared_state.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

// Indexed by language number, 0 to 16, so the order must match the language indices: 1 is "de_"
// and 14 is "jp_".
const char* const kPrefixes[] = {"en_", "de_", "fr_", "it_", "es_", "nl_", "da_", "pt_", "pl_",
                                 "se_", "hu_", "cs_", "no_", "fi_", "jp_", "ru_", "th_"};

// Messages count lines from 1, while the loops count from 0.
std::string where(std::string_view file, std::size_t lineIndex) {
  return std::string(file) + " line " + std::to_string(lineIndex + 1);
}

// Members of the daily document: a missing member or one of another type reads as 0 / "".
int intMember(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return 0;
  // Read as 64 bits first, so that a value beyond int, such as 3000000000, reads as 0 instead of
  // wrapping.
  auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(value);
}

std::string stringMember(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

}  // namespace

LevelDataState& LevelData::state() { return gameState<LevelDataState>(); }

// The hooks run after the load, so they can already use the level data.
void LevelData::init() {
  initLanguage(-1);
  if (auto& fn = coreHooks().sevenDayCheck) fn();
  if (auto& fn = coreHooks().initMeanings) fn();
}

// -1 stands for the stored language, which also becomes the current one and has its progress keys
// aligned. Any other number only loads that language's data and leaves the current language as it
// is.
void LevelData::initLanguage(int language) {
  if (language == -1) {
    SharedState::setLanguage(SharedState::storedLanguage());
    language = SharedState::state().language;
    syncProgressKeys();
  }
  if (!SharedState::validLanguage(language)) {
    eng::log::warn("data", "level data of language " + std::to_string(language) + " requested; reading English");
    language = 0;
  }
  auto& s = state();
  // The maps must be emptied along with the list: parsing keeps an entry that already exists, so
  // words of the former language would win over the new ones.
  s.levelLines.clear();
  s.bonusWordsByLetters.clear();
  s.specialWordByLetters.clear();
  if (language == 0) readEnglish();
  else readOther(language);
}

// Works in two steps, in this order: a missing level takes the finish count, then a finish count
// below the level is raised to it. A finish count of 12 without a level gives level 12; level 20
// with a finish count of 12 gives a finish count of 20.
void LevelData::syncProgressKeys() {
  auto& p = plat::Prefs::shared();
  const auto& levelKey = SharedState::currentLevelKey();
  const auto& finishKey = SharedState::finishedLevelsKey();
  if (!p.HasKey(levelKey)) p.SetInt(levelKey, p.GetInt(finishKey));
  if (p.GetInt(finishKey) < p.GetInt(levelKey)) p.SetInt(finishKey, p.GetInt(levelKey));
}

bool LevelData::readLevel(int level) {
  auto& s = state();
  // Cleared before the range check, so a refused level leaves no words of the previous one behind.
  s.bonusWords.reset();
  s.specialWord.reset();
  s.currentLine.clear();
  if (level < 0 || level >= static_cast<int>(s.levelLines.size())) {
    eng::log::warn("data", "level index " + std::to_string(level) + " refused: the level list holds " +
                               std::to_string(s.levelLines.size()) + " lines");
    return false;
  }
  s.currentLine = s.levelLines[level];
  // The letters are the only link between a level and its words in the maps; letters without an
  // entry leave the field unset.
  std::string key = LevelLine::lettersOf(s.currentLine);
  if (auto it = s.bonusWordsByLetters.find(key); it != s.bonusWordsByLetters.end()) s.bonusWords = it->second;
  if (auto it = s.specialWordByLetters.find(key); it != s.specialWordByLetters.end()) s.specialWord = it->second;
  return true;
}

// Returns the first playable index at or after `level`, which may be `level` itself, or -1 when
// none is left or `level` is negative. Skipped levels are logged with their number counted from 1.
int LevelData::nextPlayableLevel(int level) {
  const auto& lines = state().levelLines;
  if (level < 0) return -1;
  for (std::size_t i = static_cast<std::size_t>(level); i < lines.size(); ++i) {
    const std::string problem = LevelLine::problemOf(lines[i]);
    if (problem.empty()) return static_cast<int>(i);
    eng::log::warn("data", SharedState::languageName() + " level " + std::to_string(i + 1) +
                               " cannot be played (" + problem + "); passed over");
  }
  return -1;
}

// The daily challenges are loaded here and not for the other languages.
void LevelData::readEnglish() {
  loadDailyChallenges();
  auto& helpers = GameHelpers::instance();
  auto& s = state();
  const std::string base = std::string(kEnglishFolder) + kPrefixes[0];
  parseEnglishLevels(helpers.readArchiveText(base + "levelword"), base + "levelword");
  parseTwoFieldMap(helpers.readArchiveText(base + "eword"), base + "eword", s.bonusWordsByLetters);
  parseTwoFieldMap(helpers.readArchiveText(base + "sword"), base + "sword", s.specialWordByLetters);
}

void LevelData::readOther(int language) {
  const std::string path = std::string(kOtherFolder) + prefixOf(language) + "wordlevels";
  parseOtherLanguage(GameHelpers::instance().readArchiveText(path), path);
}

void LevelData::parseEnglishLevels(std::string_view text, std::string_view file) {
  auto lines = plat::text::lines(text);
  auto& levelLines = state().levelLines;
  levelLines.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line without its words field keeps its place (level indices are progress); the board
    // shows such a level as empty.
    if (lines[i].find('-') == std::string::npos)
      eng::log::warn("data", "level line without words field: " + where(file, i));
    levelLines.push_back(std::move(lines[i]));
  }
}

void LevelData::parseTwoFieldMap(std::string_view text, std::string_view file,
                                  std::map<std::string, std::string>& into) {
  auto lines = plat::text::lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Fields after the second are ignored. A skipped line does no harm to the others, because
    // these maps are looked up by letters and not by position.
    auto fields = plat::text::split(lines[i], '-');
    if (fields.size() < 2) {
      eng::log::warn("data", "line with too few fields skipped: " + where(file, i));
      continue;
    }
    into.emplace(fields[0], fields[1]);  // the first line of a key wins
  }
}

void LevelData::parseOtherLanguage(std::string_view text, std::string_view file) {
  auto lines = plat::text::lines(text);
  auto& s = state();
  s.levelLines.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // letters-words-special word-bonus words
    auto fields = plat::text::split(lines[i], '-');
    if (fields.size() < 4) {
      // Missing fields read as empty; the slot stays so that later levels keep their index.
      eng::log::warn("data", "level line with " + std::to_string(fields.size()) + " of 4 fields: " +
                                 where(file, i));
      fields.resize(4);
    }
    const std::string& letters = fields[0];
    // Rebuilt as letters and words only; the other two fields go into the maps.
    s.levelLines.push_back(letters + "-" + fields[1]);
    if (!fields[2].empty()) {
      // When the letters already have a special word, the rest of the line is passed over, its
      // bonus words included.
      if (s.specialWordByLetters.count(letters)) continue;
      s.specialWordByLetters.emplace(letters, fields[2]);
    }
    if (!fields[3].empty() && !s.bonusWordsByLetters.count(letters)) s.bonusWordsByLetters.emplace(letters, fields[3]);
  }
}

// Unusable input gives an empty list: the parser is told not to throw and marks bad JSON as
// discarded, and an exception while the members are read clears the levels gathered so far.
std::vector<CrosswordLevel> LevelData::parseDailyLevels(std::string_view text) {
  std::vector<CrosswordLevel> levels;
  if (text.empty()) return levels;
  // The file holds {"LevelItems":[...]}; it is read as the member "item" of an outer record.
  std::string wrapped = "{\"item\":" + std::string(text) + "}";
  auto doc = nlohmann::json::parse(wrapped, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    eng::log::warn("data", std::string("daily level document is not valid JSON: ") + kDailyLevelsPath);
    return levels;
  }
  try {
    auto item = doc.find("item");
    if (item == doc.end() || !item->is_object()) return levels;
    auto items = item->find("LevelItems");
    if (items == item->end() || !items->is_array()) {
      eng::log::warn("data", std::string("daily level document has no LevelItems list: ") + kDailyLevelsPath);
      return levels;
    }
    for (const auto& levelJson : *items) {
      CrosswordLevel level;
      // An entry that is not an object still adds a level with a 0 x 0 grid, which layoutCrossword
      // refuses when it is asked for.
      if (levelJson.is_object()) {
        level.columnLength = intMember(levelJson, "columnLength");
        level.rowLength = intMember(levelJson, "rowLength");
        level.words = stringMember(levelJson, "words");
        auto placed = levelJson.find("PuzzleItems");
        if (placed != levelJson.end() && placed->is_array()) {
          for (const auto& word : *placed) {
            // Placed words are not chosen by index, so a wrong entry can be dropped here.
            if (!word.is_object()) continue;
            level.placedWords.push_back({stringMember(word, "puzzle"), intMember(word, "row"),
                                         intMember(word, "column"), intMember(word, "direction")});
          }
        }
      }
      levels.push_back(std::move(level));  // keeps the position: daily levels are chosen by index
    }
  } catch (const std::exception& e) {
    eng::log::warn("data", std::string("daily level document could not be read: ") + e.what());
    levels.clear();
  }
  return levels;
}

void LevelData::loadDailyChallenges() {
  auto& s = state();
  // A filled bonus map marks the daily data as loaded, so a return to English does not read it
  // again. While the map is empty, each call reads both texts.
  if (!s.dailyBonusWordsByLetters.empty()) return;
  auto& helpers = GameHelpers::instance();
  s.dailyLevels = parseDailyLevels(helpers.readArchiveText(kDailyLevelsPath));
  parseTwoFieldMap(helpers.readArchiveText(kDailyBonusPath), kDailyBonusPath, s.dailyBonusWordsByLetters);
}

// The pointer leads into the loaded list, so it must not be kept past a new load or the end of the
// game state.
const CrosswordLevel* LevelData::dailyLevel(int n) {
  auto& daily = state().dailyLevels;
  if (n < 0 || n >= static_cast<int>(daily.size())) {
    eng::log::warn("data", "daily level " + std::to_string(n) + " refused: " + std::to_string(daily.size()) +
                               " daily levels are loaded");
    return nullptr;
  }
  return &daily[n];
}

// Writes the same field that readLevel fills, so the later of the two calls decides which bonus
// words count. The special word is left alone.
void LevelData::readDailyBonusWords(const std::string& letters) {
  auto& s = state();
  auto it = s.dailyBonusWordsByLetters.find(letters);
  // Letters without bonus words clear the list, so another puzzle's bonus words are never taken.
  if (it == s.dailyBonusWordsByLetters.end()) s.bonusWords.reset();
  else s.bonusWords = it->second;
}

std::string LevelData::prefixOf(int language) {
  // 0 and numbers outside the table give "en_", which keeps the index below in range.
  if (language < 1 || language > 16) return kPrefixes[0];
  return kPrefixes[language];
}

std::string LevelData::currentFilePrefix() { return prefixOf(SharedState::state().language); }

// Raises the stored English level count and never lowers it. With 500 stored and a target of 600,
// 500 is kept as the count before the extension and 600 becomes the new count; a stored count at
// or above the target changes nothing.
void LevelData::extendEnglishLevels(int configured) {
  auto& p = plat::Prefs::shared();
  // The playable count never drops below the base levels, whatever the configuration says.
  const int target = std::max(configured, kEnglishBaseLevels);
  // The first run has no older count to compare with, so the base count takes its place.
  if (!p.HasKey(keys::kMaxEnglishLevels)) {
    p.SetInt(keys::kMaxEnglishLevelsBeforeExtension, kEnglishBaseLevels);
    p.SetInt(keys::kMaxEnglishLevels, target);
    return;
  }
  const int stored = p.GetInt(keys::kMaxEnglishLevels);
  if (stored < target) {
    // The old count is saved along with the new one, since it cannot be recovered once the next
    // line has replaced it.
    p.SetInt(keys::kMaxEnglishLevelsBeforeExtension, stored);
    p.SetInt(keys::kMaxEnglishLevels, target);
    p.DeleteKey(keys::kNewLevelsNoticed);
  }
}

}  // namespace game

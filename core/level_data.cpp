#include "core/level_data.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/core_hooks.h"
#include "core/game_helpers.h"
#include "core/level_line.h"
#include "core/shared_state.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

const char* const kPrefixes[] = {"en_", "de_", "fr_", "it_", "es_", "nl_", "da_", "pt_", "pl_",
                                 "se_", "hu_", "cs_", "no_", "fi_", "jp_", "ru_", "th_"};

std::string where(std::string_view file, std::size_t lineIndex) {
  return std::string(file) + " line " + std::to_string(lineIndex + 1);
}

// Members of the daily document: a missing member or one of another type reads as 0 / "".
int intMember(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) return 0;
  auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(v);
}

std::string stringMember(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

}  // namespace

void LevelData::init() {
  initLanguage(-1);
  if (auto& fn = coreHooks().sevenDayCheck) fn();
  if (auto& fn = coreHooks().initMeanings) fn();
}

void LevelData::initLanguage(int n) {
  if (n == -1) {
    SharedState::setLanguageNow(SharedState::storedLanguage());
    n = SharedState::languenow;
    tongbujdu();
  }
  if (!SharedState::validLanguage(n)) {
    eng::log::warn("level data of language " + std::to_string(n) + " requested; reading English");
    n = 0;
  }
  levelword.clear();
  Dic.clear();
  sDic.clear();
  if (n == 0) readEnglish();
  else readOther(n);
}

void LevelData::tongbujdu() {
  auto& p = plat::Prefs::shared();
  const auto& nowl = SharedState::NOWL();
  const auto& fin = SharedState::FINISHNUM();
  if (!p.HasKey(nowl)) p.SetInt(nowl, p.GetInt(fin));
  if (p.GetInt(fin) < p.GetInt(nowl)) p.SetInt(fin, p.GetInt(nowl));
}

bool LevelData::readGuan(int guan) {
  moreW.reset();
  sW.reset();
  puzzleW.clear();
  if (guan < 0 || guan >= static_cast<int>(levelword.size())) {
    eng::log::warn("level index " + std::to_string(guan) + " refused: the level list holds " +
                   std::to_string(levelword.size()) + " lines");
    return false;
  }
  puzzleW = levelword[guan];
  std::string key = LevelLine::lettersOf(puzzleW);
  if (auto it = Dic.find(key); it != Dic.end()) moreW = it->second;
  if (auto it = sDic.find(key); it != sDic.end()) sW = it->second;
  return true;
}

void LevelData::readEnglish() {
  DailyChallengeInit();
  auto& g = GameHelpers::instance();
  const std::string base = std::string(kEnglishFolder) + kPrefixes[0];
  parseEnglishLevels(g.readZipTxt(base + "levelword"), base + "levelword");
  parseTwoFieldMap(g.readZipTxt(base + "eword"), base + "eword", Dic);
  parseTwoFieldMap(g.readZipTxt(base + "sword"), base + "sword", sDic);
}

void LevelData::readOther(int n) {
  const std::string path = std::string(kOtherFolder) + prefixOf(n) + "wordlevels";
  parseOtherLanguage(GameHelpers::instance().readZipTxt(path), path);
}

void LevelData::parseEnglishLevels(std::string_view text, std::string_view file) {
  auto lines = plat::text::lines(text);
  levelword.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line without its words field keeps its place (level indices are progress); the board
    // shows such a level as empty.
    if (lines[i].find('-') == std::string::npos)
      eng::log::warn("level line without words field: " + where(file, i));
    levelword.push_back(std::move(lines[i]));
  }
}

void LevelData::parseTwoFieldMap(std::string_view text, std::string_view file,
                                  std::map<std::string, std::string>& into) {
  auto lines = plat::text::lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto fields = plat::text::split(lines[i], '-');
    if (fields.size() < 2) {
      eng::log::warn("line with too few fields skipped: " + where(file, i));
      continue;
    }
    into.emplace(fields[0], fields[1]);  // the first line of a key wins
  }
}

void LevelData::parseOtherLanguage(std::string_view text, std::string_view file) {
  auto lines = plat::text::lines(text);
  levelword.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto f = plat::text::split(lines[i], '-');
    if (f.size() < 4) {
      // Missing fields read as empty; the slot stays so that later levels keep their index.
      eng::log::warn("level line with " + std::to_string(f.size()) + " of 4 fields: " + where(file, i));
      f.resize(4);
    }
    levelword.push_back(f[0] + "-" + f[1]);
    if (!f[2].empty()) {
      if (sDic.count(f[0])) continue;
      sDic.emplace(f[0], f[2]);
    }
    if (!f[3].empty() && !Dic.count(f[0])) Dic.emplace(f[0], f[3]);
  }
}

std::vector<CrosswordLevel> LevelData::parseDailyLevels(std::string_view text) {
  std::vector<CrosswordLevel> out;
  if (text.empty()) return out;
  // The file holds {"LevelItems":[...]}; it is read as the member "item" of an outer record.
  std::string wrapped = "{\"item\":" + std::string(text) + "}";
  auto doc = nlohmann::json::parse(wrapped, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    eng::log::warn(std::string("daily level document is not valid JSON: ") + kDailyLevelsPath);
    return out;
  }
  try {
    auto item = doc.find("item");
    if (item == doc.end() || !item->is_object()) return out;
    auto items = item->find("LevelItems");
    if (items == item->end() || !items->is_array()) {
      eng::log::warn(std::string("daily level document has no LevelItems list: ") + kDailyLevelsPath);
      return out;
    }
    for (const auto& lv : *items) {
      CrosswordLevel b;
      if (lv.is_object()) {
        b.columnLength = intMember(lv, "columnLength");
        b.rowLength = intMember(lv, "rowLength");
        b.words = stringMember(lv, "words");
        auto pi = lv.find("PuzzleItems");
        if (pi != lv.end() && pi->is_array()) {
          for (const auto& p : *pi) {
            if (!p.is_object()) continue;
            b.PuzzleItems.push_back({stringMember(p, "puzzle"), intMember(p, "row"),
                                     intMember(p, "column"), intMember(p, "direction")});
          }
        }
      }
      out.push_back(std::move(b));  // keeps the position: daily levels are chosen by index
    }
  } catch (const std::exception& e) {
    eng::log::warn(std::string("daily level document could not be read: ") + e.what());
    out.clear();
  }
  return out;
}

void LevelData::DailyChallengeInit() {
  if (!dailyDic.empty()) return;
  auto& g = GameHelpers::instance();
  dailyleve = parseDailyLevels(g.readZipTxt(kDailyLevelsPath));
  parseTwoFieldMap(g.readZipTxt(kDailyBonusPath), kDailyBonusPath, dailyDic);
}

const CrosswordLevel* LevelData::GetdailyLevel(int n) {
  if (n < 0 || n >= static_cast<int>(dailyleve.size())) {
    eng::log::warn("daily level " + std::to_string(n) + " refused: " + std::to_string(dailyleve.size()) +
                   " daily levels are loaded");
    return nullptr;
  }
  return &dailyleve[n];
}

void LevelData::readDailybonus(const std::string& letters) {
  auto it = dailyDic.find(letters);
  // Letters without bonus words clear the list, so another puzzle's bonus words are never taken.
  if (it == dailyDic.end()) moreW.reset();
  else moreW = it->second;
}

std::string LevelData::prefixOf(int language) {
  if (language < 1 || language > 16) return kPrefixes[0];
  return kPrefixes[language];
}

std::string LevelData::GetCountryFilePath() { return prefixOf(SharedState::languenow); }

void LevelData::extendEnglishLevels(int configured) {
  auto& p = plat::Prefs::shared();
  // The playable count never drops below the base levels, whatever the configuration says.
  const int target = std::max(configured, kEnglishBaseLevels);
  if (!p.HasKey("MaxEnglishLevels_5_3")) {
    p.SetInt("BeforeExtandMaxEnglishLevels_5_3", kEnglishBaseLevels);
    p.SetInt("MaxEnglishLevels_5_3", target);
    return;
  }
  int stored = p.GetInt("MaxEnglishLevels_5_3");
  if (stored < target) {
    p.SetInt("BeforeExtandMaxEnglishLevels_5_3", stored);
    p.SetInt("MaxEnglishLevels_5_3", target);
    p.DeleteKey("NewLevelsNoticed_5_3");
  }
}

void LevelData::clearAll() {
  levelword.clear();
  puzzleW.clear();
  moreW.reset();
  sW.reset();
  Dic.clear();
  sDic.clear();
  dailyleve.clear();
  dailyDic.clear();
}

}  // namespace game

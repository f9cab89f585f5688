/*
 * Loads the page and pack names of the current language and converts between level indexes and
 * packs. read() parses the chapter file and then measures the letters of each pack from the level
 * lines in LevelData, so those must be loaded first. packSpan(), packOf() and endsPack() hold the
 * same pack boundaries in three forms and must change together, along with the pack totals in
 * SharedState. English has its own set of boundaries; the other languages share one. Levels and
 * packs count from 0.
 */
#include "core/pack_catalog.h"

#include <algorithm>
#include <limits>

#include "core/level_line.h"
#include "core/level_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

const std::array<std::string, SharedState::kLanguageCount> PackCatalog::kChapterFiles{
    "English\\English_chapter", "German\\de_chapters",  "French\\fr_chapters",  "Italy\\it_chapters",
    "Spain\\es_chapters",       "Holland\\nl_chapters", "Denmark\\dk_chapters", "Portuguesa\\po_chapters",
    "Polish\\pol_chapters",     "Svenska\\se_chapters", "Hungary\\hu_chapters", "Czech\\cs_chapters",
    "Norge\\no_chapters",       "Finland\\fi_chapters", "Japanese\\jp_chapters", "Russian\\ru_chapters",
    "Thailand\\th_chapters"};

namespace {
bool english() { return SharedState::state().language == 0; }
}  // namespace

PackCatalogState& PackCatalog::state() { return gameState<PackCatalogState>(); }

void PackCatalog::read() {
  // Cleared before the file is read, so a missing file leaves empty names rather than those of the
  // previous language.
  state().pageNames.clear();
  state().packNames.clear();
  const int language = SharedState::validLanguage(SharedState::state().language) ? SharedState::state().language : 0;
  const std::string& path = kChapterFiles[language];
  std::optional<std::string> text;
  if (auto* e = eng::Engine::get()) text = e->resources().readText(path);
  if (!text) eng::log::warn("data", "chapter file missing or unreadable: " + path);
  else parse(*text);
  measurePackLetters();
}

void PackCatalog::parse(const std::string& text) {
  auto& s = state();
  s.pageNames.clear();
  s.packNames.clear();
  auto lines = plat::text::lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto names = plat::text::split(lines[i], ',');
    auto& into = i == 0 ? s.pageNames : s.packNames;
    into.insert(into.end(), names.begin(), names.end());
  }
}

void PackCatalog::measurePackLetters() {
  SharedState::state().longestWordByPack.clear();
  const auto& lines = LevelData::state().levelLines;
  const int packs = SharedState::packCount();
  bool warned = false;
  for (int pack = 0; pack < packs; ++pack) {
    auto [start, size] = packSpan(pack);
    int longest = 0;
    for (int level = start; level < start + size; ++level) {
      if (level >= static_cast<int>(lines.size())) {
        if (!warned) eng::log::warn("data", "level list ends at " + std::to_string(lines.size()) +
                                                " lines; the letter counts of later packs are incomplete");
        warned = true;
        // Leaves only the inner loop: the pack still gets its entry, 0 when none of its lines
        // exist, so the list keeps one number per pack.
        break;
      }
      longest = std::max(longest, static_cast<int>(plat::text::length(LevelLine::lettersOf(lines[level]))));
    }
    SharedState::state().longestWordByPack.push_back(longest);
  }
}

std::pair<int, int> PackCatalog::packSpan(int n) {
  if (n < 0) n = 0;
  // A pack number far past every level (from a damaged stored count) must not overflow the
  // arithmetic below; such a pack is the last one that can be computed.
  n = std::min(n, kMaxPack);
  if (english()) {
    if (n <= 1) return {5 * n, 5};
    if (n == 2) return {10, 10};
    if (n == 3) return {20, 15};
    // Each formula starts where the pack before it ends: pack 3 covers 20 to 34 and pack 4 starts
    // at 20 * 4 - 45 = 35; pack 49 ends at 954 and pack 50 starts at 40 * 50 - 1045 = 955.
    if (n <= 49) return {20 * n - 45, 20};
    return {40 * n - 1045, 40};
  }
  if (n == 0) return {0, 5};
  if (n <= 16) return {10 * n - 5, 10};
  if (n <= 26) return {20 * n - 175, 20};
  return {30 * n - 445, 30};
}

int PackCatalog::packOf(int level) {
  if (level < 0) level = 0;
  if (english()) {
    if (level < 10) return level / 5;
    if (level < 20) return 2;
    if (level < 35) return 3;
    if (level < 955) return (level - 35) / 20 + 4;
    return (level - 955) / 40 + 50;
  }
  if (level < 5) return 0;
  if (level < 165) return (level - 5) / 10 + 1;
  // Inverse of packSpan(): level 165 gives 0 / 20 + 17 = 17, and packSpan(17) starts at 20 * 17 -
  // 175 = 165.
  if (level < 365) return (level - 165) / 20 + 17;
  return (level - 365) / 30 + 27;
}

void PackCatalog::setCurrentPack(int level) {
  // The finish count serves as the index of the next level: with 35 English levels finished the
  // pack is 4, not 3.
  if (level == -1) level = plat::Prefs::shared().GetInt(SharedState::finishedLevelsKey());
  SharedState::state().pack = packOf(level);
}

bool PackCatalog::endsPack(int level) {
  if (level < 0) return false;
  if (english()) {
    // Level 994 gives 40 % 40 = 0, the end of pack 50, which starts at 955.
    if (level > 954) return (level - 954) % 40 == 0;
    return level == 4 || level == 9 || level == 19 || (level >= 34 && (level - 34) % 20 == 0);
  }
  if (level < 4) return false;
  if (level < 165) return (level - 4) % 10 == 0;
  if (level < 365) return (level - 4) % 20 == 0;
  return (level - 364) % 30 == 0;
}

std::pair<int, int> PackCatalog::packProgress(int n) {
  const int finished = plat::Prefs::shared().GetInt(SharedState::finishedLevelsKey());
  auto [start, size] = packSpan(n);
  // Worked out wide: a damaged stored count near the int limits must not overflow.
  const long long done = static_cast<long long>(finished) - start;
  // Not held to 0..size: for English pack 4 (start 35, size 20) a finish count of 40 gives 5, 20
  // gives -15 and 60 gives 25.
  return {finished == start ? size
                     : static_cast<int>(std::clamp<long long>(done, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max())),
          size};
}

std::string PackCatalog::packName(int i) {
  const auto& names = state().packNames;
  return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : std::string{};
}
std::string PackCatalog::pageName(int i) {
  const auto& names = state().pageNames;
  return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : std::string{};
}

}  // namespace game

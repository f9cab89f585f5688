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

const std::array<std::string, SharedState::kLanguageCount> PackCatalog::Langue{
    "English\\English_chapter", "German\\de_chapters",  "French\\fr_chapters",  "Italy\\it_chapters",
    "Spain\\es_chapters",       "Holland\\nl_chapters", "Denmark\\dk_chapters", "Portuguesa\\po_chapters",
    "Polish\\pol_chapters",     "Svenska\\se_chapters", "Hungary\\hu_chapters", "Czech\\cs_chapters",
    "Norge\\no_chapters",       "Finland\\fi_chapters", "Japanese\\jp_chapters", "Russian\\ru_chapters",
    "Thailand\\th_chapters"};

namespace {
bool english() { return SharedState::languenow == 0; }
}  // namespace

void PackCatalog::read() {
  pagename.clear();
  packname.clear();
  int lang = SharedState::validLanguage(SharedState::languenow) ? SharedState::languenow : 0;
  const std::string& path = Langue[lang];
  std::optional<std::string> text;
  if (auto* e = eng::Engine::get()) text = e->resources().readText(path);
  if (!text) eng::log::warn("chapter file missing or unreadable: " + path);
  else parse(*text);
  GuanWordMaxL();
}

void PackCatalog::parse(const std::string& text) {
  pagename.clear();
  packname.clear();
  auto lines = plat::text::lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto names = plat::text::split(lines[i], ',');
    auto& into = i == 0 ? pagename : packname;
    into.insert(into.end(), names.begin(), names.end());
  }
}

void PackCatalog::GuanWordMaxL() {
  SharedState::Maxletter.clear();
  const auto& lines = LevelData::levelword;
  int packs = SharedState::Packnum();
  bool warned = false;
  for (int p = 0; p < packs; ++p) {
    auto [start, size] = packValue(p);
    int best = 0;
    for (int g = start; g < start + size; ++g) {
      if (g >= static_cast<int>(lines.size())) {
        if (!warned) eng::log::warn("level list ends at " + std::to_string(lines.size()) +
                                    " lines; the letter counts of later packs are incomplete");
        warned = true;
        break;
      }
      best = std::max(best, static_cast<int>(plat::text::length(LevelLine::lettersOf(lines[g]))));
    }
    SharedState::Maxletter.push_back(best);
  }
}

std::pair<int, int> PackCatalog::packValue(int n) {
  if (n < 0) n = 0;
  // A pack number far past every level (from a damaged stored count) must not overflow the
  // arithmetic below; such a pack is the last one that can be computed.
  n = std::min(n, kMaxPack);
  if (english()) {
    if (n <= 1) return {5 * n, 5};
    if (n == 2) return {10, 10};
    if (n == 3) return {20, 15};
    if (n <= 49) return {20 * n - 45, 20};
    return {40 * n - 1045, 40};
  }
  if (n == 0) return {0, 5};
  if (n <= 16) return {10 * n - 5, 10};
  if (n <= 26) return {20 * n - 175, 20};
  return {30 * n - 445, 30};
}

int PackCatalog::packOf(int guan) {
  if (guan < 0) guan = 0;
  if (english()) {
    if (guan < 10) return guan / 5;
    if (guan < 20) return 2;
    if (guan < 35) return 3;
    if (guan < 955) return (guan - 35) / 20 + 4;
    return (guan - 955) / 40 + 50;
  }
  if (guan < 5) return 0;
  if (guan < 165) return (guan - 5) / 10 + 1;
  if (guan < 365) return (guan - 165) / 20 + 17;
  return (guan - 365) / 30 + 27;
}

void PackCatalog::packNow(int guan) {
  if (guan == -1) guan = plat::Prefs::shared().GetInt(SharedState::FINISHNUM());
  SharedState::Pack = packOf(guan);
}

bool PackCatalog::packFinish(int n) {
  if (n < 0) return false;
  if (english()) {
    if (n > 954) return (n - 954) % 40 == 0;
    return n == 4 || n == 9 || n == 19 || (n >= 34 && (n - 34) % 20 == 0);
  }
  if (n < 4) return false;
  if (n < 165) return (n - 4) % 10 == 0;
  if (n < 365) return (n - 4) % 20 == 0;
  return (n - 364) % 30 == 0;
}

std::pair<int, int> PackCatalog::packProgress(int n) {
  int f = plat::Prefs::shared().GetInt(SharedState::FINISHNUM());
  auto [start, size] = packValue(n);
  // Worked out wide: a damaged stored count near the int limits must not overflow.
  const long long done = static_cast<long long>(f) - start;
  return {f == start ? size
                     : static_cast<int>(std::clamp<long long>(done, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max())),
          size};
}

std::string PackCatalog::packName(int i) {
  return i >= 0 && i < static_cast<int>(packname.size()) ? packname[i] : std::string{};
}
std::string PackCatalog::pageName(int i) {
  return i >= 0 && i < static_cast<int>(pagename.size()) ? pagename[i] : std::string{};
}

}  // namespace game

// Packs and pages: the display names of pages and packs of the current language, and the
// pack arithmetic (which levels a pack holds, which pack a level is in, whether a level ends
// its pack, how far the player is inside a pack). English packs grow 5, 10, 15, 20, 40 levels;
// the other languages 5, 10, 20, 30.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/shared_state.h"

namespace game {

// The display names of the current language's pages and packs (a part of the game state).
struct PackCatalogState {
  std::vector<std::string> pageNames;
  std::vector<std::string> packNames;
};

class PackCatalog {
 public:
  PackCatalog() = delete;

  static PackCatalogState& state();
  // The chapter file of each language, by language index.
  static const std::array<std::string, SharedState::kLanguageCount> kChapterFiles;

  // Loads the chapter file of the current language, then measurePackLetters().
  static void read();
  // SharedState::state().longestWordByPack = per pack the longest letters field of its levels (missing level
  // lines are skipped).
  static void measurePackLetters();

  // [start, size] of pack n (negative n: pack 0; above kMaxPack: pack kMaxPack).
  static std::pair<int, int> packSpan(int n);
  static constexpr int kMaxPack = 1 << 24;
  // SharedState::state().pack = the pack of level `level`; -1 uses the stored finish count.
  static void setCurrentPack(int level);
  static int packOf(int level);
  // Level `level` is the last of its pack.
  static bool endsPack(int level);
  // [done, size] of pack n; done = size when the stored finish count is the pack's start.
  static std::pair<int, int> packProgress(int n);

  // Checked lookups: "" when the list is shorter.
  static std::string packName(int i);
  static std::string pageName(int i);

  // Parses a chapter file's text into pageNames (first line) and packNames.
  static void parse(const std::string& text);
};

}  // namespace game

// The words whose meaning the player bought: kept in the store as ",WORD1,WORD2" ("en_wordbuy")
// and read into memory once per run (with a flag, so a purchase made before the first read
// can never hide the earlier ones). Every purchase, on the board or in the level-end
// dictionary, goes through add(), which writes the list and the store together.
#pragma once
#include <set>
#include <string>

#include "core/game_state.h"

namespace game {

struct BoughtMeaningsState {
  bool loaded = false;
  std::set<std::string> words;
};

class BoughtMeanings {
 public:
  BoughtMeanings() = delete;
  static BoughtMeaningsState& state() { return gameState<BoughtMeaningsState>(); }

  static void load();                           // once per run (again after reload())
  static void reload();                         // forget the list read, read it again
  static bool has(const std::string& word);
  // Records a purchase (nothing when it was bought already); false when the store refused it.
  static bool add(const std::string& word);
};

}  // namespace game

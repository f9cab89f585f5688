// The level skip ("Skiplevel"): wrong swipes on a main level are counted (kept in
// "skiplevelnum4_4" across leaving and re-entering the level) and, at the counts the strategy
// sets for the level's size (each factor times letters times words), a popup offers to pass
// the level for coins: at the last count always, at the earlier ones only while at most three
// words are left. Paying spends the price once and the board opens the next level without the
// level-complete popup; too few coins open the shop and keep the offer.
#pragma once
#include <vector>

#include "core/game_state.h"
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class LevelSkip {
 public:
  static constexpr int kMostWordsLeft = 3;

  struct State {
    int wrongSwipes = 0;
    std::vector<int> thresholds;  // the wrong-swipe counts at which the offer may open
    bool active = false;
  };
  static State& state() { return gameState<State>(); }

  // Whether the offer opens at wrong swipe `count` with `wordsLeft` words unfound. Never with
  // no thresholds.
  static bool opensAt(int count, const std::vector<int>& thresholds, int wordsLeft);

  // Set-up for a main level (the strategy decides whether the skip is offered).
  static void setUp(int letters, int words);
  // One wrong swipe of the main level with `wordsLeft` words unfound; true when the offer is
  // due now (the caller opens it). Nothing in the daily challenge or when not offered.
  static bool countWrongSwipe(int wordsLeft);
};

class LevelSkipPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "Skiplevel";

  static void open();

  eng::NodeRef priceText;

  void start() override;
  void buy();
  void closeButton();
  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;

 private:
  bool paid_ = false;  // the price was spent: a second tap pays nothing more
};

}  // namespace game

/*
 * Gives each slot a callable default except the level dictionary, which stays empty so that
 * callers can test for it. The bonus and pack defaults read their values at the moment of the
 * call.
 */
#include "progress/level_complete_hooks.h"

#include "board/bonus_word_panel.h"
#include "board/bonus_word_entry.h"
#include "board/puzzle_board.h"
#include "config/strategy_values.h"

namespace game {

LevelCompleteHooks::LevelCompleteHooks() {
  LevelCompleteHooks& h = *this;
  auto no = [] { return false; };
  auto nothing = [] {};
  h.bonusWordsFound = [] { return BonusWordPanel::state().wordsFound; };
  h.bonusCoins = [] { return BonusWordEntry::state().listed; };
  h.videoReady = no;
  h.playVideo = nothing;
  h.reportVideoStart = nothing;
  h.openLevelDictionary = nullptr;
  h.sevenDayDue = no;
  h.openSevenDayBox = nothing;
  h.rateAboutToOpen = no;
  h.considerSpecialOffer = nothing;
  h.packReward = [] { return StrategyValues::current().packageReward(); };
  // The board is looked up when the hook runs; with no current board the call does nothing.
  h.nextLevel = [] {
    if (PuzzleBoard* b = PuzzleBoard::current()) b->clearLevel();
  };
}

}  // namespace game

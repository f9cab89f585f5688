// Slots through which the level-complete popup reaches the subsystems built after it or beside
// it: the bonus-word panel (words found, coins they pay), the rewarded video, statistics, the
// level dictionary, the seven-day box, the rate prompt and the special offer, the pack reward
// of the strategy settings, and the main board's set-up of the next level. Every default does
// nothing or answers "no", or (bonus counts, next level, pack reward) uses what exists already.
#pragma once
#include "core/game_state.h"
#include <functional>

namespace game {

struct LevelCompleteHooks {
  // Bonus words found on the level just played, and the coins they pay. Default: the bonus
  // panel's counts.
  std::function<int()> bonusWordsFound;
  std::function<int()> bonusCoins;
  // A rewarded video is ready to play; play it (its reward goes through the ad layer).
  std::function<bool()> videoReady;
  std::function<void()> playVideo;
  std::function<void()> reportVideoStart;
  // The level dictionary. Empty = no dictionary: the popup then has no dictionary button.
  std::function<void()> openLevelDictionary;
  // Seven-day box: a new day has begun for it; open it. The rate prompt is about to open.
  std::function<bool()> sevenDayDue;
  std::function<void()> openSevenDayBox;
  std::function<bool()> rateAboutToOpen;
  // The special offer decides whether to show itself.
  std::function<void()> considerSpecialOffer;
  // Coins a finished pack pays. Default: the strategy settings' pack reward.
  std::function<int()> packReward;
  // Clears the board and sets up the level SharedState::state().level. Default: the board on screen.
  std::function<void()> nextLevel;

  LevelCompleteHooks();  // every slot at its default
};

// The hooks in use: a part of the game state, so every boot starts from the defaults
// (resetGameState<LevelCompleteHooks>() puts them back in a test).
inline LevelCompleteHooks& levelCompleteHooks() { return gameState<LevelCompleteHooks>(); }

}  // namespace game

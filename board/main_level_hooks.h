// Slots through which the main-level board's set-up reaches the subsystems that open prompts
// and tutorials after a level is set up (frog event, letter-frequency guide, rating, daily
// challenge, offers, lucky time, quests and the weekend quest, the swipe and daily tutorials,
// the meaning purchase, the skip tool, statistics, the reminder notification, popup preloads).
// Every check defaults to "did not open" and every action to nothing.
#pragma once
#include "core/game_state.h"
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace game {

struct MainLevelHooks {
  // --- popups the level may open (preloaded 0.2 s after the board screen opened) ---
  std::function<void(const std::string& name)> preloadPopup;
  std::function<int()> ratingType;                         // -1 = no rating prompt

  // --- set-up of a level ---
  std::function<void(int letters)> statisticsWordLength;   // letters of the level
  std::function<void(int letters, int words)> skipInit;    // the skip tool learns the level
  std::function<void()> questReceiveForLevel;              // English quests take the level
  std::function<bool()> weekendQuestRunning;
  std::function<void(eng::Node* canvas)> weekendPanel;     // create or move the panel
  std::function<void()> weekendPanelDestroy;
  std::function<void()> frogNotPlay;                       // the frog event does not play
  std::function<void(float size)> hintEffectSize;          // the hint effect's cell size
  std::function<void(const std::string& word)> reminderWord;  // "" = none

  // --- prompts after the set-up, in priority order; each returns true when it opened ---
  std::function<void(eng::Node* firstCell, float size)> frogCreate;
  std::function<bool()> openFrogTutorial;
  std::function<bool()> mulTutorialRunning;
  std::function<bool()> letterFrequencyGuide;
  std::function<bool()> openRate;
  std::function<bool()> dailyChallengeCheck;
  std::function<bool()> levelSpecial;
  std::function<bool()> normalTwenty;
  std::function<bool()> luckTime;
  std::function<void()> dailyChallengeTutorial;            // level index 31
  std::function<void()> openSwipeTutorial;                 // first level ever

  // --- touches on the cells of a word ---
  std::function<std::string()> topPopupName;               // template name of the open popup
  std::function<void()> closeDictionaryTutorial;
  std::function<void(const std::string& word, const std::vector<int>& letters)> openMeaningPurchase;

  MainLevelHooks();  // every slot at its default
};

// The hooks in use: a part of the game state, so every boot starts from the defaults
// (resetGameState<MainLevelHooks>() puts them back in a test).
inline MainLevelHooks& mainLevelHooks() { return gameState<MainLevelHooks>(); }

}  // namespace game

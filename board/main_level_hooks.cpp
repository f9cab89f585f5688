/*
 * Puts a callable in each slot, so the board's set-up can run before any subsystem has attached
 * itself.
 */
#include "board/main_level_hooks.h"

namespace game {

MainLevelHooks::MainLevelHooks() {
  MainLevelHooks& h = *this;
  auto no = [] { return false; };
  auto nothing = [] {};
  h.preloadPopup = [](const std::string&) {};
  // preloadPopups tests for exactly -1; a default of 0 would preload the "Rate" popup.
  h.ratingType = [] { return -1; };
  h.statisticsWordLength = [](int) {};
  h.skipInit = [](int, int) {};
  h.questReceiveForLevel = nothing;
  h.weekendQuestRunning = no;
  h.weekendPanel = [](eng::Node*) {};
  h.weekendPanelDestroy = nothing;
  h.frogNotPlay = nothing;
  h.hintEffectSize = [](float) {};
  h.reminderWord = [](const std::string&) {};
  h.frogCreate = [](eng::Node*, float) {};
  h.openFrogTutorial = no;
  h.mulTutorialRunning = no;
  h.letterFrequencyGuide = no;
  h.openRate = no;
  h.dailyChallengeCheck = no;
  h.levelSpecial = no;
  h.normalTwenty = no;
  h.luckTime = no;
  h.dailyChallengeTutorial = nothing;
  h.openSwipeTutorial = nothing;
  // An empty name differs from "Dicyd", so openMeaning ignores clicks while a popup is open.
  h.topPopupName = [] { return std::string{}; };
  h.closeDictionaryTutorial = nothing;
  h.openMeaningPurchase = [](const std::string&, const std::vector<int>&) {};
}

}  // namespace game

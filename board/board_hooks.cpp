/*
 * Fills the slots with defaults so the board can run without the subsystems behind them. Most
 * defaults are empty or answer no; the combo, attempt, wallet and interstitial ones act on shared
 * state or stored preferences. A subsystem takes over by assigning its own function to a slot.
 */
#include "board/board_hooks.h"

#include "core/saturating.h"
#include "core/shared_state.h"
#include "platform/prefs.h"

namespace game {

BoardHooks::BoardHooks() {
  BoardHooks& h = *this;
  auto no = [] { return false; };
  auto nothing = [] {};
  h.bonusWords = [] { return BonusWordLists{}; };
  h.recordBonusWord = [](const std::string&) {};
  h.bonusPanelInit = nothing;
  h.bonusPanelClear = nothing;
  h.praiseWord = [](int) {};
  h.praiseBonus = nothing;
  h.showMessage = [](const std::string&) {};
  h.showNotice = [](const std::string&) {};
  h.endCombo = nothing;
  h.resetCombo = [] {
    SharedState::state().combo = 0;
    SharedState::state().comboRunning = false;
    SharedState::state().wordsWithoutCombo = 0;
  };
  // Looks the hooks up at call time instead of capturing `h`, so the counter changed is the one in
  // use, even if this object is a copy or a temporary.
  h.wrongAttempt = [] { boardHooks().wrongAttempts += 1; };
  h.goodAttempt = [] { boardHooks().wrongAttempts = 0; };
  // There is no idle timer at this level, so the default only clears the counter, as goodAttempt
  // does.
  h.resetHintIdle = [] { boardHooks().wrongAttempts = 0; };
  h.coins = [] { return plat::Prefs::shared().GetInt(keys::kTotalCoins); };
  // Does not compare the balance with n; that check against coins() belongs to the caller.
  h.spendCoins = [](int n) {
    auto& p = plat::Prefs::shared();
    p.SetInt(keys::kTotalCoins, saturating::sub(p.GetInt(keys::kTotalCoins), n));
  };
  // The source node is ignored, so the amount is stored at once with no animation.
  h.grantCoins = [](int n, eng::Node*) {
    auto& p = plat::Prefs::shared();
    p.SetInt(keys::kTotalCoins, saturating::add(p.GetInt(keys::kTotalCoins), n));
  };
  // Prices until the strategy values exist.
  h.hintPrice = [] { return 100; };
  h.specialWordCoins = [] { return 1; };
  h.letterFrequencyPrice = [] { return 100; };
  h.popupOpen = no;
  h.routeBackToPopup = no;
  h.closeTopPopup = nothing;
  h.openShop = no;
  h.openPause = no;
  h.openDailyPause = no;
  h.adCoversScreen = no;
  h.swipeTutorialRunning = no;
  h.closeSwipeTutorial = nothing;
  h.openHintTutorial = nothing;
  h.dictionaryTutorialWantsTarget = no;
  h.dictionaryTutorialTarget = [](int) {};
  h.openDictionaryTutorialIfDue = nothing;
  h.letterFrequencyTutorialRunning = no;
  h.letterFrequencyTutorialBuy = nothing;
  // The one slot the constructor sets to empty. It must be tested before use, since calling an
  // empty std::function throws.
  h.revealLetter = nullptr;
  h.refreshHintLabel = nothing;
  h.refreshHintFrame = nothing;
  h.hintToolInit = [](bool) { return false; };
  h.shuffleWheel = [](std::vector<WheelKey*>&) {};
  h.flyLetterCountMarkers = nothing;
  h.drawLetterCountsButton = [](bool) {};
  h.questAdd = [](const std::string&, int) {};
  h.frogActive = no;
  h.frogReport = nothing;
  h.frogWordFinished = nothing;
  h.statisticsLevelComplete = [](int) {};
  h.dictionaryWordBeingBought = [] { return std::string{}; };
  h.chooseReminderWord = nothing;
  // Reports the ad as closed straight away, so whatever waits for that signal at the end of a
  // level can go on without an ad layer.
  h.afterLevelInterstitial = [] { SharedState::interstitialClosed(); };
  h.interstitialLoaded = no;
  h.openLevelComplete = nothing;
}

}  // namespace game

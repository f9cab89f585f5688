// Slots through which the puzzle board calls the subsystems built after it: the bonus-word
// panel, praise and combo, the wrong-attempt counter, the coin wallet, prices, popups and the
// shop, tutorials, the letter reveal of the hint tools, quests, the frog event, statistics, the
// ad layer and the level-complete flow. Every default does nothing, answers "no" / "did not
// open", or (the wallet) keeps the balance in the stored "Totalcoin" so hints can be paid.
#pragma once
#include "core/game_state.h"
#include <functional>
#include <string>
#include <vector>

#include "board/word_judge.h"
#include "engine/node.h"

namespace game {

class PuzzleBoard;
class WheelKey;

struct BoardHooks {
  // --- bonus panel, praise, combo ---
  // The level's bonus words and those found so far (what the word judge reads).
  std::function<BonusWordLists()> bonusWords;
  // A new bonus word was spelled: the panel lists and stores it.
  std::function<void(const std::string& word)> recordBonusWord;
  std::function<void()> bonusPanelInit;        // set-up of the panel for a level
  std::function<void()> bonusPanelClear;       // the level is cleared
  std::function<void(int row)> praiseWord;     // praise for an accepted grid word
  std::function<void()> praiseBonus;           // praise after a new bonus word's letters arrived
  std::function<void(const std::string&)> showMessage;  // the message strip
  // The message strip with a notice that stays (localized when the string table has it).
  std::function<void(const std::string&)> showNotice;
  std::function<void()> endCombo;              // the display's wrong-word shake ends the combo
  std::function<void()> resetCombo;            // combo counters back to zero

  // --- wrong attempts and idle hint shake ---
  std::function<void()> wrongAttempt;          // +1, and the skip tool is told
  std::function<void()> goodAttempt;           // back to 0
  std::function<void()> resetHintIdle;         // idle timer and counter, at set-up
  int wrongAttempts = 0;                       // the default counter

  // --- wallet ---
  std::function<int()> coins;
  std::function<void(int amount)> spendCoins;
  std::function<void(int amount, eng::Node* from)> grantCoins;

  // --- prices ---
  std::function<int()> hintPrice;
  std::function<int()> specialWordCoins;
  std::function<int()> letterFrequencyPrice;

  // --- popups, shop, pause ---
  std::function<bool()> popupOpen;
  std::function<bool()> routeBackToPopup;      // true when an open popup took the back key
  std::function<void()> closeTopPopup;         // through its back handler
  std::function<bool()> openShop;              // true when it opened
  std::function<bool()> openPause;
  std::function<bool()> openDailyPause;
  std::function<bool()> adCoversScreen;

  // --- tutorials ---
  std::function<bool()> swipeTutorialRunning;
  std::function<void()> closeSwipeTutorial;
  std::function<void()> openHintTutorial;
  std::function<bool()> dictionaryTutorialWantsTarget;
  std::function<void(int row)> dictionaryTutorialTarget;
  std::function<void()> openDictionaryTutorialIfDue;
  std::function<bool()> letterFrequencyTutorialRunning;
  std::function<void()> letterFrequencyTutorialBuy;

  // --- hint tools ---
  // Reveals letter `col` of word `row` (the multi-letter hint tool's shared reveal). Empty
  // = the board's own reveal.
  std::function<void(PuzzleBoard&, int row, int col)> revealLetter;
  std::function<void()> refreshHintLabel;      // free hints left changed
  std::function<void()> refreshHintFrame;      // a word's reveal began
  // Sets the multi-letter hint up for the level (the frog tutorial is about to run when the
  // argument is true); true when its tutorial opened.
  std::function<bool(bool frogTutorial)> hintToolInit;
  std::function<void(std::vector<WheelKey*>&)> shuffleWheel;
  std::function<void()> flyLetterCountMarkers;      // markers from the tool button to the badges
  std::function<void(bool disabled)> drawLetterCountsButton;

  // --- other subsystems ---
  std::function<void(const std::string& counter, int add)> questAdd;
  std::function<bool()> frogActive;
  std::function<void()> frogReport;
  std::function<void()> frogWordFinished;
  std::function<void(int level)> statisticsLevelComplete;
  std::function<std::string()> dictionaryWordBeingBought;
  std::function<void()> chooseReminderWord;

  // --- level end ---
  // Starts the after-level interstitial; it must raise SharedState::state().onInterstitialClosed
  // once the ad has closed, failed or was not due. The default raises it at once.
  std::function<void()> afterLevelInterstitial;
  std::function<bool()> interstitialLoaded;
  std::function<void()> openLevelComplete;
  // Flags read by the level-complete flow: a new level was finished; a pack was finished.
  bool newLevelFinished = false;
  bool packFinished = false;

  BoardHooks();  // every slot at its default
};

// The hooks in use: a part of the game state, so every boot starts from the defaults
// (resetGameState<BoardHooks>() puts them back in a test).
inline BoardHooks& boardHooks() { return gameState<BoardHooks>(); }

}  // namespace game

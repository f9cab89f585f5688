/*
 * Registers the guide templates and fills the settings, board, main-level and hint hooks, through
 * which the game opens, closes and queries the tutorials. The lambdas find the current board,
 * tool, popup and scene nodes when they are called. Wrong attempts also pass through here to the
 * level-skip count, which can open its popup.
 */
#include "app/guide_link.h"
#include "shell/help_pages.h"
#include "shell/settings_hooks.h"

#include "board/board_hooks.h"
#include "board/hint_guide.h"
#include "board/main_level_hooks.h"
#include "board/puzzle_board.h"
#include "board/swipe_guide.h"
#include "board/themed_main_board.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "economy/bought_keys_guide.h"
#include "economy/hint_hooks.h"
#include "economy/hint_tools.h"
#include "economy/level_skip.h"
#include "engine/engine.h"
#include "platform/prefs.h"
#include "shell/guide_templates.h"
#include "ui/popup.h"

namespace game {

namespace {

eng::Node* sceneNode(const char* name) {
  auto* e = eng::Engine::get();
  return e ? e->findNode(name) : nullptr;
}

// The multi-letter button of the layout without the bought-keys tool is in use.
bool alternativeHintLayout() {
  // Both keys must be stored: frequency 0 with price 2 gives true, but frequency 0 with no stored
  // price gives false.
  auto& p = plat::Prefs::shared();
  return p.HasKey(keys::kLetterFrequencyTest) && p.GetInt(keys::kLetterFrequencyTest) == 0 &&
         p.HasKey(keys::kLetterHintsPriceTest) && p.GetInt(keys::kLetterHintsPriceTest) != 0;
}

}  // namespace

void linkGuides() {
  registerGuideTemplates();
  // The settings and the pause popup show their Help button now that the pages exist.
  settingsHooks().openHelp = openHelpPages;
  auto& b = boardHooks();
  auto& m = mainLevelHooks();

  // The guide belongs to the themed board of the board screen (not the development board).
  m.openSwipeTutorial = [] {
    if (dynamic_cast<ThemedMainBoard*>(PuzzleBoard::current())) SwipeGuide::open();
  };
  b.swipeTutorialRunning = [] { return SwipeGuide::state().running; };
  b.closeSwipeTutorial = [] { SwipeGuide::closeNow(); };

  b.openHintTutorial = [] {
    HintGuide::open(HintGuide::kBasicHint, sceneNode("hintbtn"), sceneNode("valuePanl"));
  };
  hintHooks().openMultiLetterTutorial = [] {
    HintTools* tool = HintTools::current();
    if (!tool) return;
    HintGuide::open(HintGuide::kMultiLetterHint, tool->button(), sceneNode("valuePanl"), tool->chosenLetter,
                    alternativeHintLayout());
  };
  m.mulTutorialRunning = [] {
    // The basic hint opens through HintGuide too, so an open popup is not enough; the type tells
    // the two apart.
    return Popup::popupNamed(HintGuide::kTemplate) != nullptr && HintGuide::state().type == HintGuide::kMultiLetterHint;
  };

  m.letterFrequencyGuide = [] { return BoughtKeysGuide::startIfDue(sceneNode("keypanl"), sceneNode("buykeybtn")); };
  b.letterFrequencyTutorialRunning = [] { return BoughtKeysGuide::state().running; };
  b.letterFrequencyTutorialBuy = [] {
    // Without the guide's popup there is nothing to buy from, so the running flag is cleared and
    // letterFrequencyTutorialRunning stops answering true.
    if (auto* g = dynamic_cast<BoughtKeysGuide*>(Popup::popupNamed(BoughtKeysGuide::kTemplate))) g->freeBuy();
    else BoughtKeysGuide::state().running = false;
  };

  m.skipInit = [](int letters, int words) { LevelSkip::setUp(letters, words); };
  // Keeps the handler installed so far and calls it first. A handler assigned later would drop the
  // skip count, and linking twice without resetting the hooks would count each wrong swipe twice.
  auto counted = b.wrongAttempt;
  b.wrongAttempt = [counted] {
    if (counted) counted();
    PuzzleBoard* board = PuzzleBoard::current();
    // The earlier handler has already run here; only the skip count leaves out solved and daily
    // boards.
    if (!board || board->levelSolved || SharedState::state().dailyBoard) return;
    if (LevelSkip::countWrongSwipe(board->wordsLeft())) LevelSkipPopup::open();
  };
}

}  // namespace game

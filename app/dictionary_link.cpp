/*
 * Installs the functions through which the main level, the board and the level-complete popup
 * reach the dictionary's tutorial, purchase and panel. They look up the current board or popup
 * when called and do nothing, or pass a default, when there is none. Tutorial and purchase share
 * one flag, tutorialTapped, set by the tap that closes the tutorial and used up by the next
 * purchase request.
 */
#include "app/dictionary_link.h"

#include "board/board_hooks.h"
#include "board/main_level_hooks.h"
#include "board/puzzle_board.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "progress/dictionary_templates.h"
#include "progress/dictionary_tutorial.h"
#include "progress/level_complete_hooks.h"
#include "progress/level_complete_popup.h"
#include "progress/level_dictionary_panel.h"
#include "progress/meaning_purchase.h"
#include "ui/popup.h"

namespace game {

namespace {

// Meanings exist for the English words, while the word test is off.
bool meaningsOffered() {
  return SharedState::state().language == 0 && plat::Prefs::shared().GetInt(keys::kWordTest51) == 0;
}

}  // namespace

void linkDictionary() {
  registerDictionaryTemplates();
  auto& m = mainLevelHooks();
  m.topPopupName = [] { return Popup::topName().value_or(std::string{}); };
  m.closeDictionaryTutorial = [] {
    DictionaryTutorial::closeForTap();
    MeaningPurchase::state().tutorialTapped = true;
  };
  m.openMeaningPurchase = [](const std::string& word, const std::vector<int>& hidden) {
    auto& s = MeaningPurchase::state();
    const bool fromTutorial = s.tutorialTapped;
    // Cleared before the early return below, so a tutorial tap on a level without meanings cannot
    // mark a later, ordinary tap.
    s.tutorialTapped = false;
    if (!meaningsOffered()) return;
    // After the tutorial the purchase gets null instead of the list of hidden cells.
    MeaningPurchase::open(word, fromTutorial ? nullptr : &hidden);
  };

  auto& b = boardHooks();
  b.dictionaryTutorialWantsTarget = [] { return DictionaryTutorial::check(); };
  b.dictionaryTutorialTarget = [](int row) {
    PuzzleBoard* board = PuzzleBoard::current();
    if (!board || row < 0 || row >= static_cast<int>(board->wordCells.size())) return;
    std::vector<eng::Node*> cells;
    // A missing cell goes in as null, so positions in `cells` still match the letters of the row.
    for (auto& cell : board->wordCells[static_cast<std::size_t>(row)]) cells.push_back(cell ? cell->node() : nullptr);
    DictionaryTutorial::setCells(cells);
  };
  b.openDictionaryTutorialIfDue = [] {
    PuzzleBoard* board = PuzzleBoard::current();
    // No board counts as a solved level here.
    DictionaryTutorial::openIfMarked(!board || board->levelSolved);
  };
  b.dictionaryWordBeingBought = [] { return MeaningPurchase::state().wordToBuyFirst; };

  levelCompleteHooks().openLevelDictionary = [] {
    PuzzleBoard* board = PuzzleBoard::current();
    if (!board || SharedState::state().language != 0) return;
    LevelDictionaryPanel::open(board->dictionaryWords());
    auto* panel = dynamic_cast<LevelDictionaryPanel*>(Popup::popupNamed(LevelDictionaryPanel::kTemplate));
    if (!panel) return;
    panel->resumeCompletePopup = [] {
      // Looked up again at the call, as the popup may have closed since the panel opened.
      if (auto* complete = LevelCompletePopup::current()) complete->showBottomParticles();
    };
    panel->hideDictionaryButton = [] {
      if (auto* complete = LevelCompletePopup::current())
        if (auto button = complete->dictionaryButton.lock()) button->setActive(false);
    };
  };
}

}  // namespace game

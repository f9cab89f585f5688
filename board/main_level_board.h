// The main-level board: chooses the level on entry, sets it up from the level data (words in
// board order, cells, wheel keys, special word, saved progress, letter counts), saves progress
// as words are found, and records the level when it is solved. The themed board, the layout
// and the looks of cells and keys build on it.
#pragma once
#include <string>
#include <vector>

#include "board/puzzle_board.h"
#include "engine/node.h"

namespace game {

class MainLevelBoard : public PuzzleBoard {
 public:
  std::vector<std::string> wheelLetters;   // the wheel letters of the level, one per key

  void onAwake() override;
  void start() override;
  void setUpLevel() override;
  void finishLevel(bool skipped) override;
  void showLevelComplete() override;
  void saveProgress() override;
  void countLettersLeft() override;
  void buyLetterCounts() override;
  void onLetterCountsBought() override;
  void afterLetterCountsBought() override;
  void beforeReveal(int n) override;
  void skipLevel() override;

  // Set-up steps: the level's words and their cells (false when there is nothing to play),
  // the wheel keys from the level's letters, the rest of the set-up (quests, hint idle, bonus
  // panel, special word, saved progress, prompts, reminder), the special word of a new
  // frontier level, the progress saved for this level, the weekend quest panel.
  bool loadLevelWords();
  // Moves the board from a level whose line cannot make a playable board to the next one
  // that can (the stored frontier follows when it stood on a passed level). False, with the
  // message strip's notice kNoPlayableLevelMessage and the stored progress untouched, when no
  // playable level follows.
  bool passBrokenLevels();
  void makeKeys(float radius);
  void readLetters();
  void prepareLevel();
  void findSpecialWord();
  void restoreSavedProgress();
  void setUpQuests();
  // Whether a frog plays this level: the strategy says so and a frog can be created.
  static bool frogOnLevel();
  // Opens at most one prompt or tutorial after the set-up (frog, multi-letter hint, the
  // letter-frequency guide, rating, daily challenge, offers, lucky time).
  void openStartPrompt();
  // The word the reminder notification quotes: the first word in board order whose first cell
  // is not solved; empty when all are.
  std::string reminderWord() const;
  // A click on the cells of word n: the meaning purchase with its empty letters.
  void openMeaning(int n);
  // The letter-frequency tool: bought or not, badges animated or not.
  void setLetterCountsBought(bool bought, bool animate);

  // Draws the letter-frequency button (the themed board does); the base asks the board hook.
  virtual void drawLetterCountsButton(bool disabled);
  // The hint tools' arrangement for the A/B switches (the themed board does).
  virtual void arrangeHintTools() {}

  static bool isValidIndex(int i, int n) { return i >= 0 && i < n; }

  // The level had no playable line (missing data, refused index): nothing to play.
  bool emptyLevel = false;
  // A finished level played again: it starts fresh and neither reads nor writes the saved
  // words of the level in progress, which belong to the frontier level and wait for it.
  bool replaying = false;
  // The message strip's notice when no playable level is left.
  static constexpr const char* kNoPlayableLevelMessage = "This level cannot be played.";

  eng::NodeRef title;   // the level title
  eng::NodeRef canvas;  // the screen's canvas (the weekend panel goes there)

 private:
  eng::Routine preloadPopups();
  void chooseReminder();
};

}  // namespace game

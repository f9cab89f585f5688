// The hint tools of the puzzle board. The multi-letter hint reveals every occurrence of one
// letter of the level at once: it is offered once per level from level index 30 on (as the
// strategy allows), picks its letter from the wheel, is paid with a free first use inside its
// tutorial, then free uses, then coins, and outlines and pulses the cells it handled. The
// letter reveal it shares with the basic hint flies a letter from a hint button to its cell,
// writes it at half opacity and turns every word whose cells are then all filled into a found
// word. It also keeps both hint buttons' price and free-use labels. HintTools::current() is the
// tool of the board on screen.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/grid_point.h"
#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace game {

class PuzzleBoard;
class GridCell;

class HintTools : public eng::Behaviour, public eng::Current<HintTools> {
 public:
  static constexpr int kMultiLetterFromLevel = 30;
  static constexpr float kPulseScaleUp = 1.05f;
  static constexpr float kPulseScaleDown = 0.95f;
  // The chosen letter is drawn navy on the button's white bulb.
  static constexpr eng::Color kLetterColor{0x1E / 255.f, 0x2A / 255.f, 0x47 / 255.f, 1};

  // current() is the tool of the board on screen (from its awake()), or null (cleared when it
  // is destroyed).
  HintTools() : eng::Current<HintTools>(false) {}

  // --- parts (found by name under this node in awake() when not set) ---
  eng::NodeRef multiLetterButton;        // "mulhintbtn": the tool's button
  eng::NodeRef multiLetterButtonNoKeys;  // "mulhintbtn_NoLF": used when the bought-keys tool is off
  eng::NodeRef letterText;               // the chosen letter
  eng::NodeRef priceText;                // the price
  eng::NodeRef freeUsesText;             // free multi-letter hints, "x{0}"
  eng::NodeRef hintButton;               // the basic hint button ("hintbtn"); its letters fly from here
  eng::NodeRef hintPriceText;            // basic hint price
  eng::NodeRef hintFreeUsesText;         // free basic hints, "x{0}"
  eng::TemplateBuilder letterBuilder;    // the flying letter; default FlyingHintLetter::build

  // --- state ---
  std::string chosenLetter;              // the letter chosen for this level (UTF-8), empty = none
  eng::Tween pulse;                      // the pulse of the handled cells
  int price = 0;                         // the price on this level
  bool usable = false;
  int wordsSinceUse = 0;                 // 0 after a use, +1 per word written since; -1 while outlined
  bool tutorialUse = false;              // this use is the free one of the tutorial
  std::vector<GridPoint> handledCells;   // cells (word, letter) handled by the last use

  bool isTutorialUse() const { return tutorialUse; }

  // Builds the standard tool under `parent`: the two multi-letter buttons (hidden until a
  // level offers the tool) with letter, price and free-count labels, and the price and
  // free-count labels of the basic hint button `hintButton` (which keeps its own click).
  static HintTools* create(eng::Node& parent, eng::Node* hintButton);

  // Sets the tool up for a new level; `frogTutorialNext` is true when the frog tutorial is
  // about to run.
  void init(bool frogTutorialNext);
  // The tool's button: uses the hint when it can be paid (or is free), else opens the shop.
  void multiLetterButtonPressed();
  // One use: pays, reveals every cell of the chosen letter and outlines and pulses them.
  void useMultiLetterHint();
  // The letter for this level, or empty when no wheel letter qualifies.
  std::string selectLetter();
  // The letters of the wheel seen once (and, with `withRepeated`, then the repeated ones) into
  // `letters`; true when some wheel letter repeats.
  static bool splitWheelLetters(const std::vector<std::string>& wheel, std::vector<std::string>& letters,
                                bool withRepeated);
  // For every letter of every word, the count of those in `letters`, with the order first met.
  static std::vector<std::pair<std::string, int>> countLetters(const std::vector<std::string>& words,
                                                               const std::vector<std::string>& letters);
  // The choice of the letter from the wheel and the words; `pick` chooses among ties
  // (argument: the number of tied letters, result: the index).
  static std::string chooseLetter(const std::vector<std::string>& wheel, const std::vector<std::string>& words,
                                  const std::function<int(int)>& pick);
  // Every cell (word, letter) of the chosen letter, word by word, letter by letter.
  std::vector<GridPoint> cellsOfChosenLetter() const;

  // The basic hint's reveal of letter p.y of word p.x.
  void revealBasicHint(GridPoint p);
  // Flies a letter from `from` to cell p and writes it half opaque after 0.5 s.
  void flyLetter(GridPoint p, eng::Node* from);
  // Every word whose cells are all filled becomes a found word (the board's hint reveal).
  void completeFilledWords();
  // Ends the outline and pulse of the last use (a word is about to be written).
  void endOutline();
  // Refreshes the labels: 0 the basic hint, 1 the multi-letter hint.
  void refreshLabels(int which);

  // The button in use (multiLetterButton or multiLetterButtonNoKeys), or null.
  eng::Node* button() const { return multiLetterButton.lock().get(); }
  bool buttonShown() const;

  void awake() override;
  void onDestroy() override;

 private:
  eng::Routine writeLetterAfterFlight(std::shared_ptr<GridCell> cell, std::string letter);
  void showButton(bool on);
  // Not offered on this level: hidden and unusable.
  void hide();
  void setCellsScale(float scale);
  void outline(bool on);
  static PuzzleBoard* board();
};

}  // namespace game

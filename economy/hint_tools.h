// The hint tools of the puzzle board. The multi-letter hint reveals every occurrence of one
// letter of the level at once: it is offered once per level from level index 30 on (as the
// strategy allows), picks its letter from the wheel, is paid with a free first use inside its
// tutorial, then free uses, then coins, and outlines and pulses the cells it handled. The
// letter reveal it shares with the basic hint flies a letter from a hint button to its cell,
// writes it at half opacity and turns every word whose cells are then all filled into a found
// word. It also keeps both hint buttons' price and free-use labels. HintTools::single is the tool
// of the board on screen.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/grid_point.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace game {

class PuzzleBoard;
class GridCell;

class HintTools : public eng::Behaviour {
 public:
  static constexpr int kMulFromLevel = 30;
  static constexpr float kPulseScaleUp = 1.05f;
  static constexpr float kPulseScaleDown = 0.95f;

  ~HintTools() override;

  // The tool of the board on screen, or null (cleared when it is destroyed).
  static HintTools* single;

  // --- parts (found by name under this node in awake() when not set) ---
  eng::NodeRef mulhintTran;       // "mulhintbtn": the tool's button
  eng::NodeRef mulhintTran_NoLF;  // "mulhintbtn_NoLF": used when the bought-keys tool is off
  eng::NodeRef mulText;           // the chosen letter
  eng::NodeRef coinText;          // the price
  eng::NodeRef luckL;             // free multi-letter hints, "x{0}"
  eng::NodeRef hintTran;          // the basic hint button ("hintbtn"); its letters fly from here
  eng::NodeRef hinttext;          // basic hint price
  eng::NodeRef luckh;             // free basic hints, "x{0}"
  eng::TemplateBuilder hintobj;   // the flying letter; default FlyingHintLetter::build

  // --- state ---
  std::string seletkey;           // the letter chosen for this level (UTF-8), empty = none
  eng::Tween d;                   // the pulse of the handled cells
  int coinnum = 0;                // the price on this level
  bool btncanUse = false;
  int fhactionflag = 0;           // 0 after a use, +1 per word written since; -1 while outlined
  bool isyd = false;              // this use is the free one of the tutorial
  std::vector<GridPoint> hintV;       // cells (word, letter) handled by the last use

  bool Isyd() const { return isyd; }

  // Builds the standard tool under `parent`: the two multi-letter buttons (hidden until a
  // level offers the tool) with letter, price and free-count labels, and the price and
  // free-count labels of the basic hint button `hintButton` (which keeps its own click).
  static HintTools* create(eng::Node& parent, eng::Node* hintButton);

  // Sets the tool up for a new level; `flag` is true when the frog tutorial is about to run.
  void init(bool flag);
  void mulhintbtn();
  void mulhints();
  // The letter for this level, or empty when no wheel letter qualifies.
  std::string SelectLetterSecond();
  // The letters of the wheel seen once (and, with haspair, then the repeated ones); true when
  // some wheel letter repeats.
  static bool keyletter(const std::vector<std::string>& wheel, std::vector<std::string>& w, bool haspair);
  // For every letter of every word, the count of those in `w`, with the order first met.
  static std::vector<std::pair<std::string, int>> getKeyNumdic(const std::vector<std::string>& words,
                                                                const std::vector<std::string>& w);
  // The choice of the letter from the wheel and the words; `pick` chooses among ties
  // (argument: the number of tied letters, result: the index).
  static std::string chooseLetter(const std::vector<std::string>& wheel, const std::vector<std::string>& words,
                                  const std::function<int(int)>& pick);
  // Every cell (word, letter) of the chosen letter, word by word, letter by letter.
  std::vector<GridPoint> GetValueSelect() const;

  // The basic hint's reveal of letter p.y of word p.x.
  void hint(GridPoint p);
  // Flies a letter from `tranP` to cell p and writes it half opaque after 0.5 s.
  void hintaction(GridPoint p, eng::Node* tranP);
  // Every word whose cells are all filled becomes a found word (the board's hint reveal).
  void hintEndIsTrue();
  // Ends the outline and pulse of the last use (a word is about to be written).
  void fhKuang();
  // Refreshes the labels: 0 the basic hint, 1 the multi-letter hint.
  void replaceText(int type);

  // The button in use (mulhintTran or mulhintTran_NoLF), or null.
  eng::Node* button() const { return mulhintTran.lock().get(); }
  bool buttonShown() const;

  void awake() override;
  void onDestroy() override;

 private:
  eng::Routine hintEnd(std::shared_ptr<GridCell> cell, std::string letter);
  void showButton(bool on);
  // Not offered on this level: hidden and unusable.
  void hide();
  void setCellsScale(float s);
  void outline(bool on);
  static PuzzleBoard* board();
};

}  // namespace game

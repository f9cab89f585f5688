// One grid cell of a board: its letter, its state and where the layout put it. Crossing
// words share one cell object. The cell's look (a node) is attached when the grid is drawn;
// the model works without it.
#pragma once
#include <string>

#include "engine/math.h"
#include "engine/node.h"

namespace game {

class GridCell {
 public:
  // Cell states.
  static constexpr int kEmpty = 0;      // no letter
  static constexpr int kHinted = 1;     // revealed by a hint (half opacity)
  static constexpr int kSolved = 2;     // letter of a found word
  static constexpr int kFlying = 3;     // found, letters still flying into the cells

  std::string letter;       // the letter shown (UTF-8, one code point); empty while kEmpty
  int state = kEmpty;       // one of the cell states above
  eng::NodeRef view;        // the cell's look, when it has one
  eng::Vec2 layoutPosition; // anchored position the layout gave it

  bool solved() const { return state == kSolved || state == kFlying; }
  // Shows `shown` in state `newState`.
  void setLetter(const std::string& shown, int newState) {
    letter = shown;
    state = newState;
  }
  // The look, or null.
  eng::Node* node() const { return view.lock().get(); }
  // Screen position: the look's canvas position, else the laid-out position.
  eng::Vec2 screenPosition() const;
};

}  // namespace game

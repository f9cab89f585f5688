// The pools of cell and key looks of one board: idle cells and keys wait here between levels
// and are re-enabled for the next one, so level changes create no nodes once the largest level
// has been seen. New ones are built from the "Valuebtn" and "Keybtn" templates under the grid
// panel and the wheel.
#pragma once
#include <vector>

#include "board/cell_view.h"
#include "board/key_view.h"
#include "engine/current.h"
#include "engine/node.h"

namespace game {

class CellKeyPools : public eng::Current<CellKeyPools> {
 public:
  CellKeyPools(eng::Node* gridPanel, eng::Node* wheelPanel);
  CellKeyPools(const CellKeyPools&) = delete;
  CellKeyPools& operator=(const CellKeyPools&) = delete;
  // CellKeyPools::current(): the pools of the board on screen, or null.

  // Registers the cell and key templates with the engine in use (once per engine).
  static void registerTemplates();

  eng::NodeRef gridPanel, wheelPanel;
  std::vector<eng::NodeRef> idleCells;  // idle cells
  std::vector<eng::NodeRef> idleKeys;    // idle keys
  static constexpr const char* kCellTemplate = "Valuebtn";
  static constexpr const char* kKeyTemplate = "Keybtn";

  // The first idle cell, enabled with scale 0; or a new one at local position 0.
  CellView* takeCell();
  // Disables the cell, hides its star panel, empties it and returns it (once).
  void returnCell(CellView* v);
  // The first idle key without its dimming; or a new one with scale 1 at local position 0.
  KeyView* takeKey();
  // Marks the key not placed, disables it, clears its rotation and returns it (once).
  void returnKey(KeyView* k);

  int cellsMade() const { return cellsMade_; }
  int keysMade() const { return keysMade_; }

 private:
  static bool holds(const std::vector<eng::NodeRef>& pool, const eng::Node* n);
  // The first live node of `pool` (taken out of it), or null.
  static eng::NodePtr takeIdle(std::vector<eng::NodeRef>& pool);
  // A new node from `templateName` under `parent` at local position 0 with scale `scale`;
  // null (after the warning `noParent` when the parent is missing).
  static eng::NodePtr makeNew(const char* templateName, const eng::NodeRef& parent, const char* noParent, float scale);
  int cellsMade_ = 0, keysMade_ = 0;
};

}  // namespace game

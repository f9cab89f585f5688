// Draws the board on screen: whenever the board sets up a level it takes cell looks from the
// pools for the level's cells (one per cell object, so a crossing shows once), lays the main
// level's words out in the grid panel (a daily crossword keeps the positions its layout gave),
// plays the diagonal sweep that makes the cells appear, takes key looks for the wheel keys and
// flies them to their places, and hands the board's display model to the display look. A
// cleared level's cells and keys go back to the pools.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "board/cell_view.h"
#include "board/key_view.h"
#include "board/cell_key_pools.h"
#include "engine/behaviour.h"

namespace game {

class PuzzleBoard;
class LetterWheel;
class SpelledWordView;

class BoardView : public eng::Behaviour {
 public:
  eng::NodeRef gridPanel;  // parent of the cells (the grid panel's usable area)
  eng::NodeRef wheel;      // the wheel area (LetterWheel, parent of the keys)
  eng::NodeRef display;    // the spelled-word display (SpelledWordView)
  bool flyKeys = true;     // keys fly in from the wheel centre

  // The sweep's per-step delay for c = max(word count, length of the last word).
  static float sweepDelay(int c);

  CellKeyPools* pools() const { return pools_.get(); }
  const std::vector<CellView*>& cellLooks() const { return cells_; }
  const std::vector<KeyView*>& keyLooks() const { return keys_; }
  // The look of a model cell, or null.
  CellView* lookOf(const GridCell* cell) const;

  // Rebuilds the looks for the board's current level (also done by itself when the level
  // changes).
  void rebuild(PuzzleBoard& board);
  // Lays the cells of a main level out again for the grid size in use (a resized window);
  // a daily crossword keeps its layout.
  void relayout(PuzzleBoard& board);
  // Returns every cell and key to the pools.
  void releaseAll();

  void awake() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  eng::Routine showCellsAndKeys(std::vector<std::vector<CellView*>> rows);
  struct Signature {
    const void* firstCell = nullptr;
    const void* firstKey = nullptr;
    std::size_t words = 0, keys = 0;
    bool operator==(const Signature&) const = default;
  };
  static Signature signatureOf(const PuzzleBoard& b);
  std::unique_ptr<CellKeyPools> pools_;
  std::vector<CellView*> cells_;
  std::vector<KeyView*> keys_;
  Signature bound_;
};

}  // namespace game

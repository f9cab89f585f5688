/*
 * Turns a finished layout into the board's word, length and cell lists, which stay matched index
 * for index, so word n owns entry n in each.
 */
#include "board/crossword_cells.h"

#include <map>

#include "platform/text.h"

namespace game {

bool CrosswordCells::apply(PuzzleBoard& board, const GameHelpers::CrossLayout& layout) {
  if (!layout.ok) return false;
  board.levelWords.clear();
  board.wordLengths.clear();
  board.wordCells.clear();
  std::map<int, PuzzleBoard::Cell> byKey;
  for (std::size_t w = 0; w < layout.words.size(); ++w) {
    board.levelWords.push_back(layout.words[w]);
    board.wordLengths.push_back(static_cast<int>(plat::text::length(layout.words[w])));
    std::vector<PuzzleBoard::Cell> cells;
    for (std::size_t j = 0; j < layout.keys[w].size(); ++j) {
      // A new key yields an empty pointer, so only the first word to reach it creates the cell and
      // a crossing word shares it.
      PuzzleBoard::Cell& cell = byKey[layout.keys[w][j]];
      if (!cell) {
        cell = std::make_shared<GridCell>();
        cell->layoutPosition = layout.cells[w][j];
      }
      cells.push_back(cell);
    }
    board.wordCells.push_back(std::move(cells));
  }
  board.cellSize = layout.size;
  return true;
}

}  // namespace game

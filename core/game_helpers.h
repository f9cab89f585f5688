// Helpers shared by the boards and screens, held by one instance (a part of the game state): the level
// archive reader, the "every level played" test, the grid geometry (the word-list layout of the
// main levels and the crossword layout of the daily challenge) and the wheel key positions.
// The geometry works on numbers only (word lengths, grid keys, positions); the board applies
// it to its cells and keys.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/crossword_level.h"
#include "engine/math.h"
#include "engine/random.h"

namespace game {

class GameHelpers {
 public:
  // The game state's instance, made on first use.
  static GameHelpers& instance();

  // The text of the archive at `resourcePath` (without a leading byte-order mark), or "" when
  // it cannot be read.
  std::string readArchiveText(std::string_view resourcePath) const;
  // Both the stored finish count and the stored level are at or past the language's total.
  bool everyLevelPlayed() const;

  // --- grid geometry (game_helpers_layout.cpp) ---
  // Usable grid-panel width and height (panel size minus 110), set by setGridPanelSize.
  float panelWidth = 930;
  float panelHeight = 830;
  static void setGridPanelSize(eng::Vec2 size);

  // The laid-out cells of a main level: one position per letter of every word, the cell size
  // and the column count chosen.
  struct GridLayout {
    float size = 0;
    int columns = 0;
    std::vector<std::vector<eng::Vec2>> cells;
  };
  // Lays out the words (their lengths, board order) in 1..6 columns of rows. An empty list
  // gives an empty layout (with a log line).
  GridLayout layoutWords(const std::vector<int>& lengths) const;
  // Column count with the largest cells; `cellSize` receives the cell size.
  static int bestColumnCount(const std::vector<int>& lengths, float& cellSize);
  // Width of `columns` columns in cell units.
  static float columnsWidth(const std::vector<int>& lengths, int columns);
  // Height of a column of ceil(words / columns) rows in row units.
  static float columnHeight(int words, int columns);
  // Positions of the `count` cells of one word starting at (x, y), cell size `cellSize`.
  static std::vector<eng::Vec2> wordCells(int count, float x, float y, float cellSize, bool vertical);

  // The laid-out daily crossword: its words, for every letter the grid key of its cell (crossing
  // letters share a key) and its position, the cell size. ok is false (with a log line) for a
  // puzzle that does not fit its grid or has no words.
  struct CrossLayout {
    bool ok = false;
    float size = 0;
    int columnLength = 0, rowLength = 0;
    std::vector<std::string> words;
    std::vector<std::vector<int>> keys;
    std::vector<std::vector<eng::Vec2>> cells;
  };
  CrossLayout layoutCrossword(const CrosswordLevel& level) const;
  // Longest grid side accepted (larger grids are refused; the cell keys stay within int).
  static constexpr int kMaxCrossSide = 1000;
  // Daily level n of the loaded data.
  CrossLayout layoutCrossword(int n) const;

  // --- wheel positions ---
  std::vector<eng::Vec2> keyPositions;  // key positions in the wheel's coordinates
  int keyCount = 0;                     // the key count they were made for
  // `count` positions evenly spaced on a circle of radius `radius`, then shuffled.
  void initKeyPositions(int count, float radius, eng::Random& rng = eng::Random::shared());
  // Shuffles the positions: for m = count down to 1 a random one of the first m moves last.
  void shuffleKeyPositions(eng::Random& rng = eng::Random::shared());
};

}  // namespace game

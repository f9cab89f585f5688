// Helpers shared by the boards and screens, held by one lazily created instance: the level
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
  static GameHelpers& instance();

  // The text of the archive at resource path `str` (without a leading byte-order mark), or ""
  // when it cannot be read.
  std::string readZipTxt(std::string_view str) const;
  // Both the stored finish count and the stored level are at or past the language's total.
  bool isfinishPlay() const;

  // --- grid geometry (generalfunction_layout.cpp) ---
  // Usable grid-panel width and height (panel size minus 110), set by setPanV.
  static inline float panx = 930;
  static inline float pany = 830;
  static void setPanV(eng::Vec2 size);

  // The laid-out cells of a main level: one position per letter of every word, the cell size
  // and the column count chosen.
  struct GridLayout {
    float size = 0;
    int columns = 0;
    std::vector<std::vector<eng::Vec2>> cells;
  };
  // Lays out the words (their lengths, board order) in 1..6 columns of rows. An empty list
  // gives an empty layout (with a log line).
  GridLayout initValue(const std::vector<int>& lengths) const;
  // Column count with the largest cells; `size` receives the cell size.
  static int GetSizeAndClumn(const std::vector<int>& lengths, float& size);
  // Width of k columns in cell units.
  static float ClumuUnit(const std::vector<int>& lengths, int k);
  // Height of a column of ceil(n / k) rows in row units.
  static float rowUnit(int n, int k);
  // Positions of the `count` cells of one word starting at (x, y), cell size s.
  static std::vector<eng::Vec2> Vpailie(int count, float x, float y, float s, bool vertical);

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
  CrossLayout CrossValue(const CrosswordLevel& level) const;
  // Longest grid side accepted (larger grids are refused; the cell keys stay within int).
  static constexpr int kMaxCrossSide = 1000;
  // Daily level n of the loaded data.
  CrossLayout CrossValue(int n) const;

  // --- wheel positions ---
  std::vector<eng::Vec2> position;  // key positions in the wheel's coordinates
  int vnum = 0;                     // the key count they were made for
  // num positions evenly spaced on a circle of radius l, then shuffled.
  void InitPosition(int num, float l, eng::Random& rng = eng::Random::shared());
  // Shuffles the positions: for m = count down to 1 a random one of the first m moves last.
  void suiji(eng::Random& rng = eng::Random::shared());
};

}  // namespace game

// A crossword under construction: letters on a working board, the words placed so far, and the
// rule that keeps it a clean crossword (every new word crosses an earlier one, letters agree at
// crossings, no word touches another side by side or end to end, so every run of two or more
// letters in a row or column is exactly one placed word; the whole fits a 10 x 10 grid).
#pragma once
#include <array>
#include <string>
#include <vector>

namespace crossgen {

// One word of a crossword: first letter at (row, column), direction 1 = down, 0 = right.
struct Placement {
  std::string word;
  int row = 0;
  int column = 0;
  int direction = 0;
};

class Crossword {
 public:
  static constexpr int kMaxSpan = 10;

  // Starts the crossword with its first word, running right.
  explicit Crossword(const std::string& first);

  // Number of crossings the word would make there, or -1 when it may not go there.
  int tryPlace(const std::string& word, int row, int column, int direction) const;
  void place(const std::string& word, int row, int column, int direction);

  bool hasLetter(int row, int column) const;
  char letter(int row, int column) const;
  const std::vector<Placement>& placements() const { return words_; }
  bool uses(const std::string& word) const;

  int width() const { return maxCol_ - minCol_ + 1; }
  int height() const { return maxRow_ - minRow_ + 1; }
  int crossingCount() const { return crossings_; }

  // The words moved so the grid starts at row 0 and column 0, in reading order
  // (by row, then column, across before down).
  std::vector<Placement> normalised() const;

  // Checks a finished layout from scratch: bounds, agreement, runs, crossings, connection.
  // Returns an empty string when it is a valid crossword, else what is wrong.
  static std::string validate(const std::vector<Placement>& words, int columns, int rows);

 private:
  static constexpr int kBoard = 40;
  static constexpr int kOrigin = 15;
  bool inBoard(int r, int c) const { return r >= 0 && c >= 0 && r < kBoard && c < kBoard; }

  std::array<std::array<char, kBoard>, kBoard> cells_{};
  std::array<std::array<unsigned char, kBoard>, kBoard> dirs_{};  // bit 1 across, bit 2 down
  std::vector<Placement> words_;
  int minRow_ = kOrigin, maxRow_ = kOrigin, minCol_ = kOrigin, maxCol_ = kOrigin;
  int crossings_ = 0;
};

}  // namespace crossgen

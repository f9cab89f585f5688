// The records of the daily-challenge crossword data: a level (grid size, wheel letters, the
// placed words) and one placed word. Missing members read as 0 or "".
#pragma once
#include <string>
#include <vector>

namespace game {

// One word of a daily crossword: its text, the cell of its first letter and its direction.
struct CrosswordWord {
  std::string text;
  int row = 0;
  int column = 0;
  int direction = 0;  // 1 = downward, anything else = rightward
};

// One daily crossword.
struct CrosswordLevel {
  int columnLength = 0;
  int rowLength = 0;
  std::string words;
  std::vector<CrosswordWord> placedWords;
};

}  // namespace game

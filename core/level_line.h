// What a board takes from one level line "LETTERS-W1;W2;...": the letters field, the grid
// words in board order (by length, then culture-aware order) and the wheel letters (the
// letters that some word uses, in the letters' order, repeated as often as they stand).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LevelLine {
  std::string letters;                     // first field
  std::vector<std::string> words;          // board order
  std::vector<std::string> wheelLetters;   // one UTF-8 letter per key

  // Splits a level line; a missing words field gives no words. Empty word items are dropped.
  static LevelLine parse(std::string_view line);
  // The bubble sort of the board order: a neighbouring pair is swapped when the right word is
  // shorter, or equally long and compares lower.
  static void sortWords(std::vector<std::string>& words);
  // The characters of `letters` that occur somewhere in `wordsField`, in order.
  static std::vector<std::string> wheelLettersOf(std::string_view letters, std::string_view wordsField);
  // First field of a level line (the key of the bonus and special maps).
  static std::string lettersOf(std::string_view line);

  // Most keys the wheel lays out (the levels we ship have 3 to 7).
  static constexpr std::size_t kMaxWheelLetters = 10;
  // Why a level line cannot make a playable board, in a few words ("no words", "the word
  // 'X' cannot be spelled from the letters 'Y'"), or "" when it can: the line must be UTF-8
  // text with letters and at least one word, every word spelled from the wheel's keys (each
  // key used once) and at most kMaxWheelLetters keys.
  static std::string problemOf(std::string_view line);
};

}  // namespace game

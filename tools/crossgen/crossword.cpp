/*
 * Builds a crossword on a board larger than the finished grid, and checks finished layouts
 * separately. After the constructor has laid the first word, callers ask tryPlace about a position
 * and hand an accepted one to place, which writes without checking and widens the bounding box.
 * normalised shifts the words to start at zero, as validate expects. validate redraws the grid
 * from the words alone, so it does not depend on the board's own bookkeeping.
 */
#include "crossword.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace crossgen {

Crossword::Crossword(const std::string& first) {
  for (auto& row : cells_) row.fill(0);
  for (auto& row : dirs_) row.fill(0);
  // The bounding box starts as the single cell (15, 15), which this word covers. While spans stay
  // within 10, letters can only lie between 6 and 24, well inside the board.
  place(first, kOrigin, kOrigin, 0);
}

bool Crossword::hasLetter(int row, int column) const {
  return inBoard(row, column) && cells_[row][column] != 0;
}

char Crossword::letter(int row, int column) const {
  return inBoard(row, column) ? cells_[row][column] : '\0';
}

bool Crossword::uses(const std::string& word) const {
  return std::any_of(words_.begin(), words_.end(), [&](const Placement& p) { return p.word == word; });
}

// A result of 0 means the place is legal but touches no other word, so a caller that wants a
// connected grid must ask for at least 1.
int Crossword::tryPlace(const std::string& word, int row, int column, int direction) const {
  const int dr = direction == 1 ? 1 : 0, dc = direction == 1 ? 0 : 1;
  const int n = static_cast<int>(word.size());
  const int endR = row + dr * (n - 1), endC = column + dc * (n - 1);
  if (!inBoard(row, column) || !inBoard(endR, endC)) return -1;
  if (std::max(maxRow_, endR) - std::min(minRow_, row) + 1 > kMaxSpan) return -1;
  // With columns 15 to 21 in use, a word running right from 18 may have 7 letters (24 - 15 + 1 =
  // 10); an eighth would make 11 and is refused.
  if (std::max(maxCol_, endC) - std::min(minCol_, column) + 1 > kMaxSpan) return -1;
  // The cells just before and after the word must be empty, or it would merge into a longer run.
  // hasLetter is false off the board, so edges need no special case.
  if (hasLetter(row - dr, column - dc) || hasLetter(endR + dr, endC + dc)) return -1;
  const unsigned char bit = direction == 1 ? 2 : 1;
  int crossings = 0;
  for (int i = 0; i < n; ++i) {
    const int r = row + dr * i, c = column + dc * i;
    const char have = cells_[r][c];
    // Side neighbours are tested only for new letters; at a crossing they belong to the word being
    // crossed.
    if (have != 0) {
      // The direction bit stops "CATS" from being laid along an existing "CAT": the letters agree,
      // but those cells already hold an across word.
      if (have != word[i] || (dirs_[r][c] & bit)) return -1;
      ++crossings;
    } else if (hasLetter(r - dc, c - dr) || hasLetter(r + dc, c + dr)) {
      return -1;  // a new letter beside another word would make a stray run
    }
  }
  return crossings;
}

void Crossword::place(const std::string& word, int row, int column, int direction) {
  const int dr = direction == 1 ? 1 : 0, dc = direction == 1 ? 0 : 1;
  const unsigned char bit = direction == 1 ? 2 : 1;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const int r = row + dr * static_cast<int>(i), c = column + dc * static_cast<int>(i);
    // Must be tested before the write below, after which the cell is filled in either case.
    if (cells_[r][c] != 0) ++crossings_;
    cells_[r][c] = word[i];
    dirs_[r][c] |= bit;
    minRow_ = std::min(minRow_, r);
    maxRow_ = std::max(maxRow_, r);
    minCol_ = std::min(minCol_, c);
    maxCol_ = std::max(maxCol_, c);
  }
  words_.push_back({word, row, column, direction});
}

std::vector<Placement> Crossword::normalised() const {
  std::vector<Placement> out = words_;
  for (auto& p : out) {
    // If the box begins at row 12 and column 15, a word at (12, 17) moves to (0, 2).
    p.row -= minRow_;
    p.column -= minCol_;
  }
  std::sort(out.begin(), out.end(), [](const Placement& a, const Placement& b) {
    return std::tie(a.row, a.column, a.direction) < std::tie(b.row, b.column, b.direction);
  });
  return out;
}

std::string Crossword::validate(const std::vector<Placement>& words, int columns, int rows) {
  if (words.empty()) return "no words";
  // Comes before the grid is allocated, since a negative size cast to size_t would become
  // enormous.
  if (columns < 1 || rows < 1 || columns > kMaxSpan || rows > kMaxSpan) return "grid size out of range";
  std::vector<std::string> grid(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
  std::vector<std::vector<int>> owner(words.size());
  std::map<std::pair<int, int>, std::vector<int>> wordsAt;
  for (std::size_t w = 0; w < words.size(); ++w) {
    const auto& p = words[w];
    const int dr = p.direction == 1 ? 1 : 0, dc = p.direction == 1 ? 0 : 1;
    for (std::size_t i = 0; i < p.word.size(); ++i) {
      const int r = p.row + dr * static_cast<int>(i), c = p.column + dc * static_cast<int>(i);
      if (r < 0 || c < 0 || r >= rows || c >= columns) return "word " + p.word + " leaves the grid";
      char& cell = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (cell != '.' && cell != p.word[i]) return "crossing letters disagree at " + p.word;
      cell = p.word[i];
      wordsAt[{r, c}].push_back(static_cast<int>(w));
    }
  }
  // Every maximal run of two or more letters must be exactly one placed word.
  std::set<std::tuple<int, int, int, std::string>> placed;
  for (const auto& p : words) placed.insert({p.row, p.column, p.direction == 1 ? 1 : 0, p.word});
  std::size_t runs = 0;
  for (int dir = 0; dir < 2; ++dir) {
    const int outer = dir == 0 ? rows : columns, inner = dir == 0 ? columns : rows;
    for (int a = 0; a < outer; ++a) {
      int b = 0;
      while (b < inner) {
        auto at = [&](int k) { return dir == 0 ? grid[static_cast<std::size_t>(a)][static_cast<std::size_t>(k)]
                                               : grid[static_cast<std::size_t>(k)][static_cast<std::size_t>(a)]; };
        if (at(b) == '.') { ++b; continue; }
        int e = b;
        std::string run;
        while (e < inner && at(e) != '.') run += at(e++);
        // A single letter in this direction is just part of a word running the other way.
        if (run.size() >= 2) {
          const int r = dir == 0 ? a : b, c = dir == 0 ? b : a;
          // Start, direction and text must all match, so two words set end to end show up as one
          // stray run.
          if (!placed.count({r, c, dir, run})) return "stray letter run " + run;
          ++runs;
        }
        b = e;
      }
    }
  }
  // Each run found is a different placed entry. "CAT" and "CATS" from the same cell give one run
  // but two entries; an exact repeat makes placed smaller than words.
  if (runs != placed.size() || placed.size() != words.size()) return "words overlap or repeat";
  // Every word crosses another, and all words are connected through crossings.
  std::vector<std::vector<int>> adj(words.size());
  // Words sharing a cell are linked both ways; a pair linked twice is harmless, as the walk below
  // visits each word once.
  for (const auto& [cell, ws] : wordsAt)
    for (int x : ws)
      for (int y : ws)
        if (x != y) adj[static_cast<std::size_t>(x)].push_back(y);
  if (words.size() > 1)
    for (const auto& a : adj)
      if (a.empty()) return "a word crosses no other";
  // Walks from word 0 through the crossings. Two separate pairs pass the test above, but only 2 of
  // the 4 words are reached here.
  std::vector<bool> seen(words.size(), false);
  std::vector<int> stack{0};
  seen[0] = true;
  std::size_t reached = 1;
  while (!stack.empty()) {
    int x = stack.back();
    stack.pop_back();
    for (int y : adj[static_cast<std::size_t>(x)])
      if (!seen[static_cast<std::size_t>(y)]) {
        seen[static_cast<std::size_t>(y)] = true;
        ++reached;
        stack.push_back(y);
      }
  }
  if (reached != words.size()) return "the grid is not connected";
  return {};
}

}  // namespace crossgen

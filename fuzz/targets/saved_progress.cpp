// The saved progress inside a level (found words ";" one item per word), as read back from the
// store, restored onto a board. The input's first line is the level line that sets up the
// board ("LETTERS-W1;W2;..."), the rest is the saved string. A board restored from a string
// must save that same state again: restoring what it saves gives the same string.
#include <cstdint>
#include <memory>
#include <string>

#include "board/puzzle_board.h"
#include "core/level_line.h"
#include "fuzz_support.h"
#include "platform/text.h"

namespace {

// A board with one empty cell per letter of every word; no node, no engine.
std::unique_ptr<game::PuzzleBoard> board(const std::vector<std::string>& words) {
  auto b = std::make_unique<game::PuzzleBoard>();
  b->levelWords = words;
  for (const auto& w : words) {
    const auto n = plat::text::length(w);
    b->wordLengths.push_back(static_cast<int>(n));
    std::vector<game::PuzzleBoard::Cell> cells;
    for (std::size_t i = 0; i < n; ++i) cells.push_back(std::make_shared<game::GridCell>());
    b->wordCells.push_back(std::move(cells));
  }
  return b;
}

// Words that the saved format can hold unambiguously (no separators, no "0", one form each).
bool plainWords(const std::vector<std::string>& words) {
  for (const auto& w : words) {
    for (char32_t c : plat::text::toU32(w))
      if (c == U',' || c == U';' || c == U'0' || c == 0xFFFD) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  const std::string_view text = wgfuzz::asText(data, size);
  const auto nl = text.find('\n');
  const std::string_view levelLine = text.substr(0, nl);
  const std::string saved(nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1));

  const game::LevelLine line = game::LevelLine::parse(levelLine);
  if (line.words.size() > 64) return 0;
  auto first = board(line.words);
  first->restoreProgress(saved);
  FUZZ_CHECK(first->revealsFinished >= 0 && first->revealsFinished <= static_cast<int>(line.words.size()));
  FUZZ_CHECK(first->foundWords.size() <= line.words.size());
  const std::string again = first->progressString();

  if (plainWords(line.words)) {
    auto second = board(line.words);
    second->restoreProgress(again);
    FUZZ_CHECK(second->progressString() == again);
    FUZZ_CHECK(second->revealsFinished == first->revealsFinished);
  }
  return 0;
}

// What a laid-out daily crossword promises (core/generalfunction.h), checked by the fuzz
// targets that reach the layout.
#pragma once
#include "core/game_helpers.h"
#include "core/crossword_level.h"
#include "fuzz_support.h"
#include "platform/text.h"

namespace wgfuzz {

// Aborts at the first broken promise. Words, keys and cells are parallel lists in which index w
// means the same word, so their sizes are compared before the loop indexes them.
inline void checkCrossLayout(const game::CrosswordLevel& level, const game::GameHelpers::CrossLayout& out) {
  if (!out.ok) {
    FUZZ_CHECK(out.words.empty() && out.keys.empty() && out.cells.empty());
    return;
  }
  FUZZ_CHECK(level.columnLength > 0 && level.rowLength > 0);
  FUZZ_CHECK(out.words.size() == level.placedWords.size());
  FUZZ_CHECK(out.keys.size() == out.words.size() && out.cells.size() == out.words.size());
  // Widened before multiplying, as the product of two large sizes may not fit an int. A 5 by 4
  // grid allows keys 0 to 19.
  const long long cells = static_cast<long long>(level.columnLength) * level.rowLength;
  for (std::size_t w = 0; w < out.words.size(); ++w) {
    const auto len = plat::text::length(out.words[w]);
    FUZZ_CHECK(len > 0);
    FUZZ_CHECK(out.keys[w].size() == len && out.cells[w].size() == len);
    for (int key : out.keys[w]) FUZZ_CHECK(key >= 0 && key < cells);
  }
  FUZZ_CHECK(out.size > 0);
}

}  // namespace wgfuzz

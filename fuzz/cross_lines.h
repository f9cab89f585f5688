// The plain-line form of a daily level used by the crossword-layout fuzz target, shared with
// the regression tests that replay its findings:
//   <columns> <rows>
//   <row> <column> <direction> <word>     (one line per placed word, at most 64)
#pragma once
#include <optional>
#include <sstream>
#include <string_view>

#include "core/crossword_level.h"
#include "platform/text.h"

namespace wgfuzz {

// The level, or nothing when the first line holds no two numbers.
inline std::optional<game::CrosswordLevel> crossLevelFromLines(std::string_view text) {
  const auto lines = plat::text::lines(text);
  if (lines.empty()) return std::nullopt;
  game::CrosswordLevel level;
  std::istringstream head(lines[0]);
  if (!(head >> level.columnLength >> level.rowLength)) return std::nullopt;
  for (std::size_t i = 1; i < lines.size() && i <= 64; ++i) {
    std::istringstream in(lines[i]);
    game::CrosswordWord item;
    if (!(in >> item.row >> item.column >> item.direction)) continue;
    in >> item.text;
    level.placedWords.push_back(item);
  }
  return level;
}

}  // namespace wgfuzz

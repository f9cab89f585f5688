// Daily crosswords whose grid is too large for the cell keys: refused with a log line instead
// of overflowing; the largest accepted side still lays out.
#include <gtest/gtest.h>

#include <string>

#include "../core/game_env.h"
#include "core/game_helpers.h"
#include "fuzz/cross_lines.h"
#include "fuzz_inputs.h"

namespace game::test {
namespace {

class CrossLayoutRegression : public GameEnv {};

TEST_F(CrossLayoutRegression, OversizedGrids) {
  const int side = GameHelpers::kMaxCrossSide;
  struct Case { std::string name; std::string lines; bool ok; };
  const Case cases[] = {
      {"kept input: side at the int limit", fuzzreg::keptInput("cross_layout_side_overflow.bytes"), false},
      {"cell count above the int range", "100000 100000\n50000 50000 0 ABC\n", false},
      {"word start near the int limit", "5 2147483647\n2147483646 0 1 ABC\n", false},
      {"one past the largest side", std::to_string(side + 1) + " 3\n0 0 0 ABC\n", false},
      {"largest side, word at its end", std::to_string(side) + " 3\n2 " + std::to_string(side - 3) + " 0 ABC\n", true},
      {"largest side, word down", "3 " + std::to_string(side) + "\n" + std::to_string(side - 3) + " 2 1 ABC\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.clear();
    const auto level = wgfuzz::crossLevelFromLines(c.lines);
    ASSERT_TRUE(level.has_value());
    const auto out = GameHelpers::instance().layoutCrossword(*level);
    EXPECT_EQ(out.ok, c.ok);
    if (!c.ok) {
      EXPECT_TRUE(out.keys.empty());
      EXPECT_EQ(logsWith("daily crossword refused"), 1);
      continue;
    }
    ASSERT_EQ(out.keys.size(), 1u);
    ASSERT_EQ(out.keys[0].size(), 3u);
    const long long cells = static_cast<long long>(level->columnLength) * level->rowLength;
    for (int key : out.keys[0]) EXPECT_TRUE(key >= 0 && key < cells) << key;
    EXPECT_EQ(out.keys[0][2], cells - 1);  // both words end in the last cell
  }
}

}  // namespace
}  // namespace game::test

// The grid geometry and the wheel positions of GameHelpers.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "core/game_helpers.h"
#include "core/level_data.h"
#include "engine/log.h"
#include "platform/text.h"

namespace game {

namespace {

// Rounds up, so a started column counts in full: 7 words in 3 columns need (7 + 3 - 1) / 3 = 3
// rows.
int rowsPerColumn(int words, int columns) { return (words + columns - 1) / columns; }

}  // namespace

// Writes to the shared instance. A panel of 1040 x 940 gives the default 930 x 830.
void GameHelpers::setGridPanelSize(eng::Vec2 size) {
  auto& helpers = instance();
  helpers.panelWidth = size.x - 110.f;
  helpers.panelHeight = size.y - 110.f;
  if (helpers.panelWidth <= 0 || helpers.panelHeight <= 0) {
    eng::log::warn("data", "grid panel " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                                " is too small; using 200 x 200");
    // Both sides must stay positive because cell sizes are computed from them; a side already
    // above 200 keeps its value.
    helpers.panelWidth = std::max(helpers.panelWidth, 200.f);
    helpers.panelHeight = std::max(helpers.panelHeight, 200.f);
  }
}

// A row counts 1 unit and each of the rows + 1 gaps 0.2, so 5 rows give 6 / 5 + 5 = 6.2 units.
float GameHelpers::columnHeight(int words, int columns) {
  const int rows = rowsPerColumn(std::max(words, 1), std::max(columns, 1));
  return static_cast<float>(rows + 1) / 5.f + static_cast<float>(rows);
}

float GameHelpers::columnsWidth(const std::vector<int>& lengths, int columns) {
  const int words = static_cast<int>(lengths.size());
  if (words == 0 || columns < 1) return 0;
  const int rows = rowsPerColumn(words, columns);
  float width = 0;
  for (int column = 1; column <= columns; ++column) {
    // A column is as wide as its last (longest) word.
    const float length = static_cast<float>(lengths[std::min(words - 1, column * rows - 1)]);
    width += length + 0.1f * (length - 1.f);
  }
  return width + 0.4f * static_cast<float>(columns - 1);
}

int GameHelpers::bestColumnCount(const std::vector<int>& lengths, float& cellSize) {
  const auto& helpers = instance();
  const int words = std::max(static_cast<int>(lengths.size()), 1);
  // Fewer than five words stay in one column; five may use up to 5 columns and longer lists up to
  // 6.
  const int maxColumns = words >= 6 ? 6 : (words == 5 ? 5 : 1);
  float best = -1;
  int bestColumns = 1;
  for (int columns = 1; columns <= maxColumns; ++columns) {
    const float heightLimit = helpers.panelHeight / columnHeight(words, columns);
    const float width = columnsWidth(lengths, columns);
    const float widthLimit = width > 0 ? helpers.panelWidth / width : heightLimit;
    // Cells are square, so the tighter of the two limits decides. The strict comparison below
    // keeps the smaller column count on a tie.
    const float candidate = std::min(heightLimit, widthLimit);
    if (candidate > best) {
      best = candidate;
      bestColumns = columns;
    }
  }
  // Caps the cells of a level with few words: at a panel height of 830 the limit is 830 / 3.5,
  // about 237.
  cellSize = std::min(best, helpers.panelHeight / 3.5f);
  return bestColumns;
}

std::vector<eng::Vec2> GameHelpers::wordCells(int count, float x, float y, float cellSize, bool vertical) {
  std::vector<eng::Vec2> cells;
  for (int i = 0; i < count; ++i) {
    // A step of 1.1 cells leaves a tenth of a cell between neighbours. A vertical word runs
    // downward by lowering y.
    const float step = 1.1f * cellSize * static_cast<float>(i);
    cells.push_back(vertical ? eng::Vec2{x, y - step} : eng::Vec2{x + step, y});
  }
  return cells;
}

// Places the words column by column, and cells keeps the order of lengths with one entry per word.
// Row spacing comes from the panel height and not from the cell size, so the rows still spread
// over the height when the width limits the cells.
GameHelpers::GridLayout GameHelpers::layoutWords(const std::vector<int>& lengths) const {
  GridLayout layout;
  const int words = static_cast<int>(lengths.size());
  if (words == 0) {
    eng::log::warn("data", "a level without words has no grid to lay out");
    return layout;
  }
  float cellSize = 0;
  const int columns = bestColumnCount(lengths, cellSize);
  const int rows = rowsPerColumn(words, columns);
  const float rowHeight = panelHeight / columnHeight(words, columns);
  // 0.7 is the 0.2 gap plus half a row, which gives the centre of the first row, moved down by a
  // fixed 60.
  const float top = 0.7f * rowHeight + 60.f;
  layout.size = cellSize;
  layout.columns = columns;
  if (columns == 1) {
    for (int i = 0; i < words; ++i) {
      const float length = static_cast<float>(lengths[i]);
      // Centres each word on its own. With a width of 930 and cells of 100, 5 letters take 540, so
      // x is 50 + 195 + 60 = 305, the centre of the first cell.
      const float x = cellSize / 2.f + (panelWidth - cellSize * ((length - 1.f) / 10.f + length)) / 2.f + 60.f;
      // Two words would crowd the top with the usual spacing, so they sit at one and two thirds of
      // the height.
      const float y = words == 2 ? -(panelHeight / 3.f) * static_cast<float>(i + 1) - 60.f
                                 : -(1.2f * rowHeight * static_cast<float>(i)) - top;
      layout.cells.push_back(wordCells(lengths[i], x, y, cellSize, false));
    }
    return layout;
  }
  float x = cellSize / 2.f + (panelWidth - columnsWidth(lengths, columns) * cellSize) / 2.f + 60.f;
  for (int first = 0; first < words; first += rows) {
    const int last = std::min(words, first + rows) - 1;
    for (int w = first; w <= last; ++w) {
      const float y = -(1.2f * rowHeight * static_cast<float>(w - first)) - top;
      layout.cells.push_back(wordCells(lengths[w], x, y, cellSize, false));
    }
    // A word of n letters is 1.1n - 0.1 cells wide; with the 0.4 gap that makes 1.1n + 0.3, the
    // same sum columnsWidth uses to centre the columns.
    x += 0.3f * cellSize + 1.1f * cellSize * static_cast<float>(lengths[last]);
  }
  return layout;
}

GameHelpers::CrossLayout GameHelpers::layoutCrossword(int n) const {
  const CrosswordLevel* level = LevelData::dailyLevel(n);
  if (!level) return {};
  return layoutCrossword(*level);
}

// Checks every word and builds the keys before any position is computed, so a refused puzzle
// returns an empty layout and never a partial one.
GameHelpers::CrossLayout GameHelpers::layoutCrossword(const CrosswordLevel& level) const {
  CrossLayout out;
  const int cols = level.columnLength, rows = level.rowLength;
  auto refuse = [&](const std::string& why) {
    eng::log::warn("data", "daily crossword refused: " + why);
    return CrossLayout{};
  };
  if (cols <= 0 || rows <= 0 || cols > kMaxCrossSide || rows > kMaxCrossSide)
    return refuse("grid " + std::to_string(cols) + " x " + std::to_string(rows));
  if (level.placedWords.empty()) return refuse("no words");
  // Every letter must land inside the grid, and crossing words must agree on their letter.
  std::map<int, char32_t> letterAt;
  for (const auto& item : level.placedWords) {
    // Counts code points, so a letter of several UTF-8 bytes takes one cell.
    const std::u32string word = plat::text::toU32(item.text);
    const int len = static_cast<int>(word.size());
    const bool down = item.direction == 1;
    if (len == 0) return refuse("an empty word");
    if (item.row < 0 || item.column < 0 || item.row >= rows || item.column >= cols ||
        (down ? item.row + len > rows : item.column + len > cols))
      return refuse("\"" + item.text + "\" leaves the grid");
    std::vector<int> keys;
    for (int j = 0; j < len; ++j) {
      // Keys run row by row: with 5 columns, row 2 and column 1 give 11, and the next letter has
      // 12 rightward or 16 downward.
      const int key = item.column + cols * item.row + j * (down ? cols : 1);
      auto [it, fresh] = letterAt.emplace(key, word[j]);
      if (!fresh && it->second != word[j]) return refuse("\"" + item.text + "\" disagrees at a crossing");
      keys.push_back(key);
    }
    out.words.push_back(item.text);
    out.keys.push_back(std::move(keys));
  }
  const float gridWidth = 1.1f * static_cast<float>(cols) - 0.1f;   // in cell units
  const float gridHeight = 1.1f * static_cast<float>(rows) - 0.1f;
  const float cellSize = std::min({panelWidth / gridWidth, panelHeight / gridHeight, 145.f});
  // 55 is half of the 110 that setGridPanelSize takes off, so the grid is centred in the full
  // panel.
  const float x0 = cellSize / 2.f + (panelWidth - gridWidth * cellSize) / 2.f + 55.f;
  const float y0 = -(cellSize / 2.f + (panelHeight - gridHeight * cellSize) / 2.f + 55.f);
  for (const auto& item : level.placedWords) {
    const int len = static_cast<int>(plat::text::length(item.text));
    out.cells.push_back(wordCells(len, x0 + 1.1f * cellSize * static_cast<float>(item.column),
                                  y0 - 1.1f * cellSize * static_cast<float>(item.row), cellSize,
                                  item.direction == 1));
  }
  out.ok = true;
  out.size = cellSize;
  out.columnLength = cols;
  out.rowLength = rows;
  return out;
}

void GameHelpers::initKeyPositions(int count, float radius, eng::Random& rng) {
  keyPositions.clear();
  keyCount = std::max(count, 0);
  // An odd count starts at the top of the circle, where angle 0 gives (0, radius); an even count
  // starts at the left, (-radius, 0). A count of 0 or less leaves no positions.
  const double firstAngle = count % 2 == 1 ? 0.0 : -std::numbers::pi / 2.0;
  for (int i = 0; i < count; ++i) {
    const double angle = firstAngle + 2.0 * std::numbers::pi * i / count;
    keyPositions.push_back({static_cast<float>(radius * std::sin(angle)), static_cast<float>(radius * std::cos(angle))});
  }
  shuffleKeyPositions(rng);
}

void GameHelpers::shuffleKeyPositions(eng::Random& rng) {
  for (int m = static_cast<int>(keyPositions.size()); m >= 1; --m) {
    // Positions already drawn sit behind the first m, so the draw must stay below m to leave them
    // alone.
    const int at = rng.range(0, m);
    const eng::Vec2 moved = keyPositions[at];
    keyPositions.erase(keyPositions.begin() + at);
    keyPositions.push_back(moved);
  }
}

}  // namespace game

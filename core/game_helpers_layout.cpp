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

int rowsPerColumn(int n, int k) { return (n + k - 1) / k; }

}  // namespace

void GameHelpers::setPanV(eng::Vec2 size) {
  panx = size.x - 110.f;
  pany = size.y - 110.f;
  if (panx <= 0 || pany <= 0) {
    eng::log::warn("grid panel " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                   " is too small; using 200 x 200");
    panx = std::max(panx, 200.f);
    pany = std::max(pany, 200.f);
  }
}

float GameHelpers::rowUnit(int n, int k) {
  const int r = rowsPerColumn(std::max(n, 1), std::max(k, 1));
  return static_cast<float>(r + 1) / 5.f + static_cast<float>(r);
}

float GameHelpers::ClumuUnit(const std::vector<int>& lengths, int k) {
  const int n = static_cast<int>(lengths.size());
  if (n == 0 || k < 1) return 0;
  const int r = rowsPerColumn(n, k);
  float w = 0;
  for (int j = 1; j <= k; ++j) {
    const float l = static_cast<float>(lengths[std::min(n - 1, j * r - 1)]);
    w += l + 0.1f * (l - 1.f);
  }
  return w + 0.4f * static_cast<float>(k - 1);
}

int GameHelpers::GetSizeAndClumn(const std::vector<int>& lengths, float& size) {
  const int n = std::max(static_cast<int>(lengths.size()), 1);
  const int maxK = n >= 6 ? 6 : (n == 5 ? 5 : 1);
  float best = -1;
  int bestK = 1;
  for (int k = 1; k <= maxK; ++k) {
    const float heightLimit = pany / rowUnit(n, k);
    const float unit = ClumuUnit(lengths, k);
    const float widthLimit = unit > 0 ? panx / unit : heightLimit;
    const float candidate = std::min(heightLimit, widthLimit);
    if (candidate > best) {
      best = candidate;
      bestK = k;
    }
  }
  size = std::min(best, pany / 3.5f);
  return bestK;
}

std::vector<eng::Vec2> GameHelpers::Vpailie(int count, float x, float y, float s, bool vertical) {
  std::vector<eng::Vec2> out;
  for (int i = 0; i < count; ++i) {
    const float step = 1.1f * s * static_cast<float>(i);
    out.push_back(vertical ? eng::Vec2{x, y - step} : eng::Vec2{x + step, y});
  }
  return out;
}

GameHelpers::GridLayout GameHelpers::initValue(const std::vector<int>& lengths) const {
  GridLayout g;
  const int n = static_cast<int>(lengths.size());
  if (n == 0) {
    eng::log::warn("a level without words has no grid to lay out");
    return g;
  }
  float s = 0;
  const int k = GetSizeAndClumn(lengths, s);
  const int r = rowsPerColumn(n, k);
  const float h = pany / rowUnit(n, k);
  const float c = 0.7f * h + 60.f;
  g.size = s;
  g.columns = k;
  if (k == 1) {
    for (int i = 0; i < n; ++i) {
      const float l = static_cast<float>(lengths[i]);
      const float x = s / 2.f + (panx - s * ((l - 1.f) / 10.f + l)) / 2.f + 60.f;
      const float y = n == 2 ? -(pany / 3.f) * static_cast<float>(i + 1) - 60.f
                             : -(1.2f * h * static_cast<float>(i)) - c;
      g.cells.push_back(Vpailie(lengths[i], x, y, s, false));
    }
    return g;
  }
  float x = s / 2.f + (panx - ClumuUnit(lengths, k) * s) / 2.f + 60.f;
  for (int first = 0; first < n; first += r) {
    const int last = std::min(n, first + r) - 1;
    for (int w = first; w <= last; ++w) {
      const float y = -(1.2f * h * static_cast<float>(w - first)) - c;
      g.cells.push_back(Vpailie(lengths[w], x, y, s, false));
    }
    x += 0.3f * s + 1.1f * s * static_cast<float>(lengths[last]);
  }
  return g;
}

GameHelpers::CrossLayout GameHelpers::CrossValue(int n) const {
  const CrosswordLevel* level = LevelData::GetdailyLevel(n);
  if (!level) return {};
  return CrossValue(*level);
}

GameHelpers::CrossLayout GameHelpers::CrossValue(const CrosswordLevel& level) const {
  CrossLayout out;
  const int cols = level.columnLength, rows = level.rowLength;
  auto refuse = [&](const std::string& why) {
    eng::log::warn("daily crossword refused: " + why);
    return CrossLayout{};
  };
  if (cols <= 0 || rows <= 0 || cols > kMaxCrossSide || rows > kMaxCrossSide)
    return refuse("grid " + std::to_string(cols) + " x " + std::to_string(rows));
  if (level.PuzzleItems.empty()) return refuse("no words");
  // Every letter must land inside the grid, and crossing words must agree on their letter.
  std::map<int, char32_t> letterAt;
  for (const auto& item : level.PuzzleItems) {
    const std::u32string word = plat::text::toU32(item.puzzle);
    const int len = static_cast<int>(word.size());
    const bool down = item.direction == 1;
    if (len == 0) return refuse("an empty word");
    if (item.row < 0 || item.column < 0 || item.row >= rows || item.column >= cols ||
        (down ? item.row + len > rows : item.column + len > cols))
      return refuse("\"" + item.puzzle + "\" leaves the grid");
    std::vector<int> keys;
    for (int j = 0; j < len; ++j) {
      const int key = item.column + cols * item.row + j * (down ? cols : 1);
      auto [it, fresh] = letterAt.emplace(key, word[j]);
      if (!fresh && it->second != word[j]) return refuse("\"" + item.puzzle + "\" disagrees at a crossing");
      keys.push_back(key);
    }
    out.words.push_back(item.puzzle);
    out.keys.push_back(std::move(keys));
  }
  const float a = 1.1f * static_cast<float>(cols) - 0.1f;
  const float b = 1.1f * static_cast<float>(rows) - 0.1f;
  const float s = std::min({panx / a, pany / b, 145.f});
  const float x0 = s / 2.f + (panx - a * s) / 2.f + 55.f;
  const float y0 = -(s / 2.f + (pany - b * s) / 2.f + 55.f);
  for (const auto& item : level.PuzzleItems) {
    const int len = static_cast<int>(plat::text::length(item.puzzle));
    out.cells.push_back(Vpailie(len, x0 + 1.1f * s * static_cast<float>(item.column),
                                y0 - 1.1f * s * static_cast<float>(item.row), s, item.direction == 1));
  }
  out.ok = true;
  out.size = s;
  out.columnLength = cols;
  out.rowLength = rows;
  return out;
}

void GameHelpers::InitPosition(int num, float l, eng::Random& rng) {
  position.clear();
  vnum = std::max(num, 0);
  const double theta0 = num % 2 == 1 ? 0.0 : -std::numbers::pi / 2.0;
  for (int i = 0; i < num; ++i) {
    const double t = theta0 + 2.0 * std::numbers::pi * i / num;
    position.push_back({static_cast<float>(l * std::sin(t)), static_cast<float>(l * std::cos(t))});
  }
  suiji(rng);
}

void GameHelpers::suiji(eng::Random& rng) {
  for (int m = static_cast<int>(position.size()); m >= 1; --m) {
    const int at = rng.range(0, m);
    const eng::Vec2 p = position[at];
    position.erase(position.begin() + at);
    position.push_back(p);
  }
}

}  // namespace game

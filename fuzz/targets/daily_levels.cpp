// The daily crossword document ({"LevelItems":[...]}) and the crossword layout of every level
// it holds.
#include <cstdint>
#include <string>

#include "core/game_helpers.h"
#include "core/level_data.h"
#include "cross_checks.h"
#include "core/game_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;  // every input starts from a fresh game state
  wgfuzz::quietLogs();
  const auto levels = game::LevelData::parseDailyLevels(wgfuzz::asText(data, size));
  std::size_t n = 0;
  for (const auto& level : levels) {
    if (++n > 32) break;
    wgfuzz::checkCrossLayout(level, game::GameHelpers::instance().layoutCrossword(level));
  }
  return 0;
}

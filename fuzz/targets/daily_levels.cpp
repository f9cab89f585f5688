// The daily crossword document ({"LevelItems":[...]}) and the crossword layout of every level
// it holds.
#include <cstdint>
#include <string>

#include "core/generalfunction.h"
#include "core/read_puzzle.h"
#include "cross_checks.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  const auto levels = game::ReadPuzzle::parseDailyLevels(wgfuzz::asText(data, size));
  std::size_t n = 0;
  for (const auto& level : levels) {
    if (++n > 32) break;
    wgfuzz::checkCrossLayout(level, game::Generalfunction::instance().CrossValue(level));
  }
  return 0;
}

// The crossword layout of one daily level, with the level given as plain lines (cross_lines.h)
// so that the fuzzer reaches the geometry without having to write JSON.
#include <cstdint>

#include "core/game_helpers.h"
#include "cross_checks.h"
#include "cross_lines.h"
#include "core/game_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;  // every input starts from a fresh game state
  wgfuzz::quietLogs();
  const auto level = wgfuzz::crossLevelFromLines(wgfuzz::asText(data, size));
  if (!level) return 0;
  wgfuzz::checkCrossLayout(*level, game::GameHelpers::instance().layoutCrossword(*level));
  return 0;
}

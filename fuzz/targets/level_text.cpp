// Level files after decryption: the English level list, the two-field bonus and special-word
// maps, and the four-field files of the other languages; then every level is looked up the way
// a board asks for it, split into its line parts, and the per-pack letter counts are taken.
#include <cstdint>
#include <string>

#include "core/level_line.h"
#include "core/pack_catalog.h"
#include "core/game_state.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "fuzz_support.h"
#include "platform/text.h"

namespace {

using game::LevelData;

// Looks every level up (at most the first 64 and the last) and checks what readLevel promises.
void lookUpLevels() {
  const int n = static_cast<int>(LevelData::state().levelLines.size());
  for (int g = -1; g <= n; ++g) {
    if (g > 64 && g < n - 1) g = n - 1;
    const bool ok = LevelData::readLevel(g);
    FUZZ_CHECK(ok == (g >= 0 && g < n));
    if (!ok) {
      FUZZ_CHECK(LevelData::state().currentLine.empty() && !LevelData::state().bonusWords && !LevelData::state().specialWord);
      continue;
    }
    const game::LevelLine line = game::LevelLine::parse(LevelData::state().currentLine);
    FUZZ_CHECK(line.wheelLetters.size() <= plat::text::length(line.letters));
    for (const auto& w : line.words) FUZZ_CHECK(!w.empty());
  }
  game::PackCatalog::measurePackLetters();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  const std::string_view text = wgfuzz::asText(data, size);

  game::GameState state;  // every input starts from a fresh game state
  game::SharedState::state().language = 0;
  LevelData::parseEnglishLevels(text, "fuzz levelword");
  LevelData::parseTwoFieldMap(text, "fuzz eword", LevelData::state().bonusWordsByLetters);
  LevelData::parseTwoFieldMap(text, "fuzz sword", LevelData::state().specialWordByLetters);
  FUZZ_CHECK(LevelData::state().levelLines.size() == plat::text::lines(text).size());
  lookUpLevels();

  game::resetGameState<game::LevelDataState>();
  game::SharedState::state().language = 1;
  LevelData::parseOtherLanguage(text, "fuzz wordlevels");
  FUZZ_CHECK(LevelData::state().levelLines.size() == plat::text::lines(text).size());
  lookUpLevels();

  game::SharedState::state().language = 0;
  return 0;
}

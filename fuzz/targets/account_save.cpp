// The account's saved-progress document, as read from the sync folder or an --import-save file.
// A document that is accepted holds only values a restore may write, and writing it again
// reads back the same values.
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "core/stored_keys.h"
#include "fuzz_support.h"
#include "platform/prefs.h"
#include "progress/saved_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;
  wgfuzz::quietLogs();
  plat::Prefs::shared().SetInt(game::keys::kMaxEnglishLevels, 1915);
  const auto read = game::SavedProgress::fromDocument(wgfuzz::asText(data, size));
  FUZZ_CHECK(read.progress.has_value() == read.error.empty());
  if (!read.progress) return 0;
  const game::SavedProgress& p = *read.progress;
  FUZZ_CHECK(!p.problem());
  FUZZ_CHECK(p.coins >= 0 && p.coins <= game::SavedProgress::kMaxCoins);
  FUZZ_CHECK(p.marker >= 0 && p.marker <= game::SavedProgress::kMaxMarker);
  for (int level : p.levels) FUZZ_CHECK(level >= 1);
  const auto again = game::SavedProgress::fromDocument(p.document());
  FUZZ_CHECK(again.progress && *again.progress == p);
  return 0;
}

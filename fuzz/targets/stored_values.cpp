// Values read back from the store, without the file format in the way: the input is a list of
// records (stored_records.h) put into the in-memory store, then the game's readers of stored
// values run on it.
#include <cstdint>

#include "core/game_state.h"
#include "fuzz_support.h"
#include "platform/prefs.h"
#include "stored_reader.h"
#include "stored_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;  // every input starts from a fresh game state
  wgfuzz::quietLogs();
  auto& p = plat::Prefs::shared();
  p.DeleteAll();
  wgfuzz::putStoredRecords(wgfuzz::asText(data, size), p);
  wgfuzz::readStoredValues();
  p.DeleteAll();
  return 0;
}

// Values read back from the store, without the file format in the way: the input is a list of
// records (stored_records.h). Rows an earlier run left (64-bit integers, doubles, strings past
// the store's cap) are written into a store file that is opened, so they pass the store's
// checks of loading; the writes of this run go into the store after; then the game's readers
// of stored values run on it. Without rows the store stays in memory.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/game_state.h"
#include "fuzz_support.h"
#include "platform/prefs.h"
#include "stored_reader.h"
#include "work_folder.h"
#include "stored_records.h"

namespace {

namespace fs = std::filesystem;

// The promises of loading, for the last row of each key: integers clamped to the int range,
// floats finite, strings over the cap absent.
void checkLoaded(const std::vector<wgfuzz::StoredRecord>& records, const plat::Prefs& p) {
  std::map<std::string, const wgfuzz::StoredRecord*> last;
  for (const auto& r : records)
    if (r.isRow()) last[r.key] = &r;
  for (const auto& [key, r] : last) {
    using K = wgfuzz::StoredRecord;
    if (r->kind == K::RowInt) {
      const std::int64_t clamped = r->integer > INT_MAX ? INT_MAX : r->integer < INT_MIN ? INT_MIN : r->integer;
      FUZZ_CHECK(p.GetInt(key) == clamped);
    } else if (r->kind == K::RowDouble) {
      FUZZ_CHECK(p.HasKey(key) && std::isfinite(p.GetFloat(key)));
    } else if (r->text.size() > plat::Prefs::kMaxStringBytes) {
      FUZZ_CHECK(!p.HasKey(key));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wgfuzz::quietLogs();
  wgfuzz::WorkFolder::setUp("wg_fuzz_values_");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;  // every input starts from a fresh game state
  wgfuzz::quietLogs();
  auto& p = plat::Prefs::shared();
  p.DeleteAll();
  const auto records = wgfuzz::parseStoredRecords(wgfuzz::asText(data, size));
  const bool withFile = wgfuzz::hasStoredRows(records);
  if (withFile) {
    const fs::path& dir = wgfuzz::WorkFolder::path();
    wgfuzz::WorkFolder::empty();
    const std::string file = (dir / "prefs.db").string();
    FUZZ_CHECK(wgfuzz::writeStoredRows(records, file));
    FUZZ_CHECK(p.open(file));
    checkLoaded(records, p);
  }
  wgfuzz::applyStoredWrites(records, p);
  for (const auto& r : records) {
    if (r.kind == wgfuzz::StoredRecord::LongString) {
      FUZZ_CHECK(p.GetString(r.key).size() <= plat::Prefs::kMaxStringBytes);
    }
  }
  wgfuzz::readStoredValues();
  if (withFile) {
    p.close();
    wgfuzz::WorkFolder::empty();
  }
  p.DeleteAll();
  return 0;
}

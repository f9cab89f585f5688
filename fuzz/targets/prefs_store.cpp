// The preference store file: the input is the whole store file (an SQLite database, damaged
// or not) found in the data folder at start-up. It is opened, every value is read back by the
// game's readers, a value is written and committed, and the store is opened again: a store
// that opened for saving must hold what was committed to it.
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/game_state.h"
#include "fuzz_support.h"
#include "platform/prefs.h"
#include "stored_reader.h"
#include "work_folder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wgfuzz::quietLogs();
  wgfuzz::WorkFolder::setUp("wg_fuzz_prefs_");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;  // every input starts from a fresh game state
  const fs::path& dir = wgfuzz::WorkFolder::path();
  wgfuzz::WorkFolder::empty();
  const std::string file = (dir / "prefs.db").string();
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto& p = plat::Prefs::shared();
  // Only a store open for saving can be checked for what was committed to it (a store read
  // read-only keeps writes in memory).
  const bool opened = p.open(file) && p.saveState() == plat::Prefs::SaveState::Saving;
  wgfuzz::readStoredValues();
  p.SetString("fuzz_marker", "kept");
  p.Save();
  if (opened) FUZZ_CHECK(p.integrityOk());
  p.close();
  if (opened) {
    FUZZ_CHECK(p.open(file));
    FUZZ_CHECK(p.GetString("fuzz_marker") == "kept");
    p.close();
  }
  p.DeleteAll();
  wgfuzz::WorkFolder::empty();
  return 0;
}

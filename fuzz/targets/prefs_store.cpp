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

namespace {

namespace fs = std::filesystem;

const fs::path& baseDir() {
  static const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base;
}

// A private folder per process on a memory file system when there is one (commits sync the
// file): wg_fuzz_prefs_<pid>.
const fs::path& workDir() {
  static const fs::path dir = [] {
    fs::path d = baseDir() / ("wg_fuzz_prefs_" + std::to_string(getpid()));
    std::error_code ec;
    fs::create_directories(d, ec);
    if (ec) std::abort();
    return d;
  }();
  return dir;
}

// Folders of runs that ended without clean-up (a crash, a time-out) whose process is gone.
void removeStaleDirs() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(baseDir(), ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("wg_fuzz_prefs_", 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + 14, nullptr, 10);
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(e.path(), ec);
  }
}

void emptyDir(const fs::path& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wgfuzz::quietLogs();
  removeStaleDirs();
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(workDir(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;  // every input starts from a fresh game state
  const fs::path& dir = workDir();
  emptyDir(dir);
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
  emptyDir(dir);
  return 0;
}

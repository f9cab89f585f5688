// The preference store file: the input is the whole store file (an SQLite database, damaged
// or not) found in the data folder at start-up. It is opened, every value is read back by the
// game's readers, a value is written and committed, and the store is opened again: a store
// that opened must hold what was committed to it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/prefs.h"
#include "stored_reader.h"

namespace {

namespace fs = std::filesystem;

// A private folder on a memory file system when there is one (commits sync the file).
const fs::path& workDir() {
  static const fs::path dir = [] {
    std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string tmpl = base + "/wg_fuzz_prefs_XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    return fs::path(tmpl);
  }();
  return dir;
}

void emptyDir(const fs::path& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wgfuzz::quietLogs();
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(workDir(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = workDir();
  emptyDir(dir);
  const std::string file = (dir / "prefs.db").string();
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto& p = plat::Prefs::shared();
  const bool opened = p.open(file);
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

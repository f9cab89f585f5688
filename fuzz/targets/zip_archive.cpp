// Level archives: the bytes of a packaged archive, read with the build's password (and with
// none, as an unencrypted archive would be), and through the game's archive front end.
#include <cstdint>
#include <string>

#include "core/level_archive_reader.h"
#include "core/game_state.h"
#include "fuzz_support.h"
#include "platform/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;  // every input starts from a fresh game state
  wgfuzz::quietLogs();
  const std::string_view bytes = wgfuzz::asText(data, size);
  for (const std::string& password : {plat::ZipArchive::buildPassword(), std::string()}) {
    std::string out, error;
    const bool ok = plat::ZipArchive::readLastEntryText(bytes, password, out, &error);
    if (!ok) FUZZ_CHECK(out.empty());
    FUZZ_CHECK(out.size() <= plat::ZipArchive::kMaxEntrySize);
    if (!password.empty()) FUZZ_CHECK(error.find(password) == std::string::npos);
  }
  const std::string copy(bytes);
  std::string text;
  game::LevelArchiveReader::readText(&copy, text);
  return 0;
}

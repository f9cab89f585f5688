// Sprite packs: the bytes of an image pack as it is found in the data folder.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/zip_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  std::vector<plat::ZipPackEntry> entries;
  std::string error;
  const bool ok = plat::ZipPack::readAll(wgfuzz::asText(data, size), entries, &error);
  if (!ok) FUZZ_CHECK(entries.empty());
  for (const auto& e : entries) FUZZ_CHECK(!e.name.empty());
  return 0;
}

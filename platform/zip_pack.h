// Reading and writing plain (unencrypted) ZIP packs of images: every entry of the archive at
// once, in archive order. Used for the sprite packs in the data folder.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// One file of a pack: its name inside the archive and its bytes.
struct ZipPackEntry {
  std::string name;
  std::string bytes;
};

class ZipPack {
 public:
  // Reads every file entry (folders and empty names are skipped) from the archive bytes.
  // False on any error, with the reason in *error when given; `out` is then left empty.
  static bool readAll(std::string_view archiveBytes, std::vector<ZipPackEntry>& out,
                      std::string* error = nullptr);
  // Writes an archive of stored (uncompressed) entries (tools, tests).
  static bool writeAll(const std::string& filePath, const std::vector<ZipPackEntry>& entries,
                       std::string* error = nullptr);
  // Largest entry accepted when reading (an image of a pack is far smaller).
  static constexpr std::size_t kMaxEntrySize = 16u * 1024u * 1024u;
};

}  // namespace plat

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

// How much one read of a pack may unpack: the largest entry (an image of a pack is far
// smaller) and the largest sum of all entries (the packs we ship hold well under 1 MiB each).
struct ZipPackLimits {
  std::size_t entry = 16u * 1024u * 1024u;
  std::size_t pack = 64u * 1024u * 1024u;
};

class ZipPack {
 public:
  using Limits = ZipPackLimits;
  static constexpr std::size_t kMaxEntrySize = ZipPackLimits{}.entry;
  // A pack of many entries each just below kMaxEntrySize is refused as a whole.
  static constexpr std::size_t kMaxPackSize = ZipPackLimits{}.pack;

  // Reads every file entry (folders and empty names are skipped) from the archive bytes.
  // False on any error, with the reason in *error when given; `out` is then left empty. An
  // entry above limits.entry, or entries whose sum is above limits.pack, refuse the whole
  // pack: checked against the sizes the archive claims before anything is unpacked, and
  // against the bytes actually unpacked (a size field may lie).
  static bool readAll(std::string_view archiveBytes, std::vector<ZipPackEntry>& out,
                      std::string* error = nullptr, const Limits& limits = {});
  // Writes an archive of stored (uncompressed) entries (tools, tests).
  static bool writeAll(const std::string& filePath, const std::vector<ZipPackEntry>& entries,
                       std::string* error = nullptr);
};

}  // namespace plat

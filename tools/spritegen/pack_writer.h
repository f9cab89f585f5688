// Writes an image pack: an uncompressed ZIP archive without password whose entries are
// "<image name>.png", in name order, all stamped 1980-01-01 00:00 so the bytes never change.
#pragma once
#include <map>
#include <string>

namespace spritegen {

class PackWriter {
 public:
  // entries: image name -> PNG file on disk. False (with a message) on any failure.
  static bool write(const std::string& path, const std::map<std::string, std::string>& entries);
};

}  // namespace spritegen

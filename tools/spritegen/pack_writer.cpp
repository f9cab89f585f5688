/*
 * Reads each listed file whole into memory and queues it in a libzip archive, which reaches the
 * disk only in zip_close. A failure on the way discards the queued archive, but the previous file
 * at that path is already gone by then.
 */
#include "tools/spritegen/pack_writer.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace spritegen {

bool PackWriter::write(const std::string& path, const std::map<std::string, std::string>& entries) {
  std::remove(path.c_str());
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) {
    std::fprintf(stderr, "spritegen: cannot create %s (libzip error %d)\n", path.c_str(), err);
    return false;
  }
  for (const auto& [name, file] : entries) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    // An empty file counts as a failure too, since no valid PNG has zero bytes.
    if (!in || bytes.empty()) {
      std::fprintf(stderr, "spritegen: cannot read %s\n", file.c_str());
      zip_discard(za);
      return false;
    }
    // The source copies the bytes and frees them itself.
    void* copy = std::malloc(bytes.size());
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* src = zip_source_buffer(za, copy, bytes.size(), 1);
    const std::string entry = name + ".png";
    const zip_int64_t idx = src ? zip_file_add(za, entry.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (idx < 0) {
      // The archive takes over the source only when zip_file_add succeeds; until then it must be
      // freed here, which also frees the copied bytes.
      if (src) zip_source_free(src);
      std::fprintf(stderr, "spritegen: cannot add %s: %s\n", entry.c_str(), zip_strerror(za));
      zip_discard(za);
      return false;
    }
    zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
    // The date packs years since 1980, month and day, so year 0, month 1, day 1 is (1 << 5) | 1.
    zip_file_set_dostime(za, static_cast<zip_uint64_t>(idx), 0, (1 << 5) | 1, 0);  // 1980-01-01 00:00
    // ZIP keeps the Unix mode in the upper 16 bits: a regular file, rw-r--r--.
    zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX, 0100644u << 16);
  }
  if (zip_close(za) != 0) {
    std::fprintf(stderr, "spritegen: cannot write %s: %s\n", path.c_str(), zip_strerror(za));
    zip_discard(za);
    return false;
  }
  return true;
}

}  // namespace spritegen

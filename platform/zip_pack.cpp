/*
 * Unpacks the files of an unencrypted ZIP archive from memory and writes a list of entries to disk
 * as an uncompressed archive. readAll goes over the entries twice, first checking the sizes they
 * claim and then counting the bytes that really come out, both against the caller's limits.
 * writeAll lends the entries' bytes to libzip, which reads them in zip_close, so they must not
 * change or go away before that. Both return false on failure, with a text in *error if the caller
 * passed one.
 */
#include "platform/zip_pack.h"

#include <zip.h>

#include <cstdio>
#include <memory>

namespace plat {
namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

bool ZipPack::readAll(std::string_view archiveBytes, std::vector<ZipPackEntry>& out,
                      std::string* error, const Limits& limits) {
  out.clear();
  if (archiveBytes.empty()) {
    setError(error, "empty archive");
    return false;
  }
  zip_error_t zerr;
  zip_error_init(&zerr);
  // The archive bytes are neither copied nor freed by libzip, so the caller's buffer has to
  // outlast this call.
  zip_source_t* src = zip_source_buffer_create(archiveBytes.data(), archiveBytes.size(), 0, &zerr);
  if (!src) {
    setError(error, std::string("cannot read archive: ") + zip_error_strerror(&zerr));
    zip_error_fini(&zerr);
    return false;
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(src, ZIP_RDONLY, &zerr));
  if (!archive) {
    setError(error, std::string("not a ZIP archive: ") + zip_error_strerror(&zerr));
    // The source passes to the archive only when the open succeeds, so here it must be freed by
    // hand.
    zip_source_free(src);
    zip_error_fini(&zerr);
    return false;
  }
  zip_error_fini(&zerr);

  const auto entryTooLarge = [&](const std::string& name) {
    return "entry '" + name + "' is larger than " + std::to_string(limits.entry) + " bytes";
  };
  const auto packTooLarge = [&] {
    return "the entries together are larger than " + std::to_string(limits.pack) + " bytes";
  };

  // The sizes the archive claims, before anything is unpacked: one entry above its cap, or a
  // sum above the pack's cap, refuses the pack without allocating for it.
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  std::size_t claimedTotal = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0) {
      setError(error, "cannot read entry " + std::to_string(i));
      return false;
    }
    std::string name = st.name ? st.name : "";
    // An entry without a recorded size adds nothing to the sum, but the second pass still holds it
    // to both caps.
    if (name.empty() || name.back() == '/' || !(st.valid & ZIP_STAT_SIZE)) continue;
    if (st.size > limits.entry) {
      setError(error, entryTooLarge(name));
      return false;
    }
    claimedTotal += static_cast<std::size_t>(st.size);  // each term is below limits.entry
    // The caps are inclusive: a sum equal to limits.pack is accepted.
    if (claimedTotal > limits.pack) {
      setError(error, packTooLarge());
      return false;
    }
  }

  std::vector<ZipPackEntry> entries;
  std::size_t unpackedTotal = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0) {
      setError(error, "cannot read entry " + std::to_string(i));
      return false;
    }
    std::string name = st.name ? st.name : "";
    if (name.empty() || name.back() == '/') continue;  // folders
    // No password is set on this archive, so an encrypted entry is refused here with a clear
    // message before it is opened.
    if (st.encryption_method != ZIP_EM_NONE) {
      setError(error, "entry '" + name + "' is encrypted");
      return false;
    }
    std::unique_ptr<zip_file_t, FileCloser> file(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!file) {
      setError(error, "cannot open entry '" + name + "': " + zip_strerror(archive.get()));
      return false;
    }
    // The recorded size is only a hint from the file: it may lie, so it never decides how much
    // is allocated, and no entry (nor the pack) may grow past its cap however far it inflates.
    std::string bytes;
    char buf[16384];
    for (;;) {
      zip_int64_t n = zip_fread(file.get(), buf, sizeof buf);
      if (n < 0) {
        setError(error, "cannot read entry '" + name + "': " + zip_file_strerror(file.get()));
        return false;
      }
      if (n == 0) break;
      const auto got = static_cast<std::size_t>(n);
      // Tested before appending, so bytes never grows past the cap. With a cap of 20000, a first
      // full chunk of 16384 fits and a second one is refused.
      if (bytes.size() + got > limits.entry) {
        setError(error, entryTooLarge(name));
        return false;
      }
      if (unpackedTotal + got > limits.pack) {
        setError(error, packTooLarge());
        return false;
      }
      unpackedTotal += got;
      bytes.append(buf, got);
    }
    // Archive order is kept, and entries with equal names stay separate items.
    entries.push_back({std::move(name), std::move(bytes)});
  }
  // Assigned last, so a failure at any entry leaves out empty rather than half filled.
  out = std::move(entries);
  return true;
}

bool ZipPack::writeAll(const std::string& filePath, const std::vector<ZipPackEntry>& entries,
                       std::string* error) {
  std::remove(filePath.c_str());
  int code = 0;
  zip_t* archive = zip_open(filePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    zip_error_t zerr;
    zip_error_init_with_code(&zerr, code);
    setError(error, std::string("cannot create archive: ") + zip_error_strerror(&zerr));
    zip_error_fini(&zerr);
    return false;
  }
  for (const auto& e : entries) {
    // The 0 leaves ownership of the bytes with the caller's entry.
    zip_source_t* src = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
    if (!src) {
      setError(error, std::string("cannot add entry: ") + zip_strerror(archive));
      zip_discard(archive);
      return false;
    }
    // ZIP_FL_OVERWRITE makes a later entry replace an earlier one of the same name instead of
    // failing.
    zip_int64_t idx = zip_file_add(archive, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (idx < 0) {
      setError(error, std::string("cannot add entry '") + e.name + "': " + zip_strerror(archive));
      // The source was not taken over by the archive, so zip_discard alone would leak it.
      zip_source_free(src);
      zip_discard(archive);
      return false;
    }
    // Without this call libzip would use its default method, which is deflate.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) {
    setError(error, std::string("cannot write archive: ") + zip_strerror(archive));
    // A failed zip_close leaves the archive open and still ours to discard; a successful one has
    // already freed it.
    zip_discard(archive);
    return false;
  }
  return true;
}

}  // namespace plat

/*
 * Reads text out of a ZIP archive held in memory and writes archives of deflated, optionally
 * encrypted entries to disk, both through libzip. readLastEntryText first adds up the sizes the
 * entries claim, then unpacks the named entries in turn, and sets its result once they have been
 * read to their end. writeEntries registers the entries as callback sources served by
 * timedTextSource; libzip pulls their data when zip_close writes the file, so the entries must
 * stay alive and unchanged until then.
 */
#include "platform/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "build_settings.h"

namespace plat {
namespace {

// zip_discard closes without writing, so an early return in writeEntries drops what was added so
// far. zip_close is what produces the file.
struct ArchiveDiscard {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Puts the error text into *error, with every occurrence of the password blanked out (libzip
// never echoes it, but entry names or future messages must not be able to leak it either).
void setError(std::string* error, std::string text, const std::string& password) {
  if (!error) return;
  if (!password.empty()) {
    for (std::size_t at = text.find(password); at != std::string::npos;
         at = text.find(password, at)) {
      text.replace(at, password.size(), "***");
    }
  }
  *error = std::move(text);
}

std::string zipErrorText(zip_error_t* err) {
  const char* s = zip_error_strerror(err);
  return s ? s : "unknown error";
}

// The fixed entry time of written archives: 2020-01-01 00:00:00 in the local time zone, so
// the DOS date and time fields libzip derives from it are the same on every machine.
std::time_t fixedEntryTime() {
  std::tm tm{};
  tm.tm_year = 2020 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = 1;
  tm.tm_hour = 0;
  // January falls in summer time in parts of the southern hemisphere, so mktime has to find out
  // whether it applies; a fixed 0 would shift the hour there.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// An in-memory entry source that reports a chosen modification time. The encryption layer
// takes its check byte from the time the data source reports, not from the entry's recorded
// time, so the two must agree or the archive cannot be decrypted.
struct TimedText {
  // A view, not a copy: the text belongs to the caller's entry.
  std::string_view text;
  std::time_t mtime;
  std::size_t pos = 0;
  zip_error_t error{};
};

zip_int64_t timedTextSource(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* s = static_cast<TimedText*>(user);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      // Rewinding here lets libzip open the source again and read it from the start.
      s->pos = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // Once pos has reached the end, n is 0, which tells libzip that the data is complete.
      const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(len),
                                                  s->text.size() - s->pos);
      std::memcpy(data, s->text.data() + s->pos, n);
      s->pos += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      if (len < sizeof(zip_stat_t)) {
        zip_error_set(&s->error, ZIP_ER_INVAL, 0);
        return -1;
      }
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->mtime = s->mtime;
      st->size = s->text.size();
      // libzip looks only at fields whose bit is set here, so a field filled in above without its
      // bit would be ignored.
      st->valid = ZIP_STAT_MTIME | ZIP_STAT_SIZE;
      return static_cast<zip_int64_t>(sizeof(zip_stat_t));
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&s->error, data, len);
    case ZIP_SOURCE_FREE:
      // Once zip_source_function has succeeded, libzip owns the TimedText and this command is
      // where it is destroyed; deleting it elsewhere as well would free it twice.
      zip_error_fini(&s->error);
      delete s;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      // Seek and tell are not listed, so libzip treats the source as a stream read from front to
      // back. The list must end with -1.
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                            -1);
    default:
      zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

const std::string& ZipArchive::buildPassword() {
  static const std::string password = wg::build::kArchivePassword;
  return password;
}

bool ZipArchive::readLastEntryText(std::string_view bytes, const std::string& password,
                                   std::string& out, std::string* error) {
  out.clear();
  if (bytes.empty()) {
    setError(error, "no archive data", password);
    return false;
  }
  zip_error_t zerr;
  zip_error_init(&zerr);
  // The 0 tells libzip not to free the buffer. It reads from the caller's bytes directly, so they
  // must stay valid until the archive is closed on return.
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
  if (!src) {
    setError(error, "cannot read archive: " + zipErrorText(&zerr), password);
    zip_error_fini(&zerr);
    return false;
  }
  std::unique_ptr<zip_t, ArchiveDiscard> archive(
      zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
  if (!archive) {
    setError(error, "not a readable ZIP archive: " + zipErrorText(&zerr), password);
    // A failed open leaves the source with us; after a successful one the archive owns it and
    // frees it.
    zip_source_free(src);
    zip_error_fini(&zerr);
    return false;
  }
  zip_error_fini(&zerr);
  // With no password the default is cleared, so an encrypted entry then fails when it is opened.
  if (zip_set_default_password(archive.get(), password.empty() ? nullptr : password.c_str()) !=
      0) {
    setError(error, "cannot set the archive password", password);
    return false;
  }

  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  const std::string tooLargeInAll =
      "the entries together are larger than " + std::to_string(kMaxTotalSize) + " bytes";
  // The claimed sizes first: an archive whose entries add up past the cap is refused before
  // any of them is unpacked.
  std::uint64_t claimedTotal = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // Entries that cannot be examined or have no size are passed over here because the second loop
    // refuses them with a message of their own.
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
    if (!(st.valid & ZIP_STAT_NAME) || !st.name || !*st.name || !(st.valid & ZIP_STAT_SIZE)) continue;
    if (st.size > kMaxEntrySize) continue;  // refused below with its own reason
    // Both numbers are at most 64 MiB before the addition, so the sum cannot overflow. Two entries
    // of 40 MiB each pass the single cap but are refused together.
    claimedTotal += st.size;
    if (claimedTotal > kMaxTotalSize) {
      setError(error, tooLargeInAll, password);
      return false;
    }
  }

  std::string result;
  std::size_t unpackedTotal = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), index, 0, &st) != 0) {
      setError(error, "cannot read entry " + std::to_string(i) + ": " + zip_strerror(archive.get()),
               password);
      return false;
    }
    const std::string name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : "";
    if (name.empty()) continue;
    const std::string what = "entry " + std::to_string(i) + " '" + name + "'";
    if (!(st.valid & ZIP_STAT_SIZE)) {
      setError(error, what + " has no recorded size", password);
      return false;
    }
    if (st.size > kMaxEntrySize) {
      setError(error, what + " is too large (" + std::to_string(st.size) + " bytes)", password);
      return false;
    }
    // Checked here rather than left to zip_fopen_index, whose error path for these cases
    // leaks memory in the libzip we build against.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE &&
        st.encryption_method != ZIP_EM_TRAD_PKWARE) {
      setError(error, what + " uses an unsupported encryption method", password);
      return false;
    }
    if ((st.valid & ZIP_STAT_COMP_METHOD) &&
        !zip_compression_method_supported(static_cast<zip_int32_t>(st.comp_method), 0)) {
      setError(error, what + " uses an unsupported compression method", password);
      return false;
    }
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), index, 0));
    if (!file) {
      setError(error, "cannot open " + what + ": " + zip_strerror(archive.get()), password);
      return false;
    }
    const auto size = static_cast<std::size_t>(st.size);
    // Allocating the recorded size in one go is bounded by the kMaxEntrySize check above, which
    // has to stay ahead of it.
    std::string data(size, '\0');
    std::size_t got = 0;
    // Read past the recorded size too: libzip checks the checksum when it reaches the end,
    // which is what catches a wrong password that slipped past the one-byte header check.
    for (;;) {
      char probe[1];
      // For a 5-byte entry the reads ask for up to 5 bytes in all and then for one more into
      // probe, where 0 means a proper end. An empty entry goes straight to the probe.
      char* dst = got < size ? data.data() + got : probe;
      const std::size_t want = got < size ? size - got : sizeof probe;
      const zip_int64_t n = zip_fread(file.get(), dst, want);
      if (n < 0) {
        setError(error, "cannot read " + what + ": " + zip_file_strerror(file.get()), password);
        return false;
      }
      if (n == 0) break;
      if (got >= size) {
        setError(error, what + " holds more data than its recorded size", password);
        return false;
      }
      got += static_cast<std::size_t>(n);
      // Counts entries that are later replaced as well, since the cap is on all unpacked data and
      // not on the result.
      unpackedTotal += static_cast<std::size_t>(n);
      if (unpackedTotal > kMaxTotalSize) {
        setError(error, tooLargeInAll, password);
        return false;
      }
    }
    if (got != size) {
      setError(error, what + " ended after " + std::to_string(got) + " of " +
                          std::to_string(size) + " bytes",
               password);
      return false;
    }
    // An empty entry does not replace earlier text: "a" followed by "" still gives "a".
    if (!data.empty()) result = std::move(data);
  }
  out = std::move(result);
  return true;
}

bool ZipArchive::writeSingleEntry(const std::string& filePath, const std::string& entryName,
                                  std::string_view text, const std::string& password,
                                  std::string* error) {
  // The temporary list holds its own copy of the text and lives until writeEntries returns, which
  // is after zip_close has read it.
  return writeEntries(filePath, {Entry{entryName, std::string(text)}}, password, error);
}

bool ZipArchive::writeEntries(const std::string& filePath, const std::vector<Entry>& entries,
                              const std::string& password, std::string* error) {
  // The result is not checked because there may be no old file to remove.
  std::remove(filePath.c_str());
  int code = 0;
  zip_t* raw = zip_open(filePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!raw) {
    zip_error_t zerr;
    zip_error_init_with_code(&zerr, code);
    setError(error, "cannot create archive " + filePath + ": " + zipErrorText(&zerr), password);
    zip_error_fini(&zerr);
    return false;
  }
  std::unique_ptr<zip_t, ArchiveDiscard> archive(raw);
  const std::time_t mtime = fixedEntryTime();
  for (const auto& e : entries) {
    auto* timed = new TimedText{e.text, mtime, 0, {}};
    zip_error_init(&timed->error);
    zip_source_t* src = zip_source_function(archive.get(), timedTextSource, timed);
    if (!src) {
      // No source exists yet that could send ZIP_SOURCE_FREE, so the object is cleaned up by hand
      // in this one case.
      zip_error_fini(&timed->error);
      delete timed;
      setError(error, std::string("cannot add entry: ") + zip_strerror(archive.get()), password);
      return false;
    }
    // Without ZIP_FL_OVERWRITE a name that is already in the archive makes this call fail, so
    // entry names must be unique.
    const zip_int64_t idx = zip_file_add(archive.get(), e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      setError(error, "cannot add entry '" + e.name + "': " + zip_strerror(archive.get()),
               password);
      // The archive did not take the source over. Freeing it runs ZIP_SOURCE_FREE, which also
      // deletes timed.
      zip_source_free(src);
      return false;
    }
    const auto index = static_cast<zip_uint64_t>(idx);
    if (zip_set_file_compression(archive.get(), index, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_mtime(archive.get(), index, mtime, 0) != 0 ||
        (!password.empty() &&
         zip_file_set_encryption(archive.get(), index, ZIP_EM_TRAD_PKWARE, password.c_str()) !=
             0)) {
      setError(error, "cannot set up entry '" + e.name + "': " + zip_strerror(archive.get()),
               password);
      return false;
    }
  }
  // Compression, encryption and file output happen here, so problems with the disk show up at this
  // point. On failure the archive stays open and the unique_ptr discards it.
  if (zip_close(archive.get()) != 0) {
    setError(error, "cannot write archive " + filePath + ": " + zip_strerror(archive.get()),
             password);
    return false;
  }
  archive.release();  // zip_close freed it
  return true;
}

}  // namespace plat

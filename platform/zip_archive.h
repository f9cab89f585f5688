// Reading password-protected ZIP archives (traditional PKWARE encryption or none) with libzip.
// The password comes from the build settings; it is never logged and never appears in an
// error text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Reads and writes the game's level archives: ZIP files whose entries are deflated and
// encrypted with the build's archive password.
class ZipArchive {
 public:
  // One entry to write: its name inside the archive and its text.
  struct Entry {
    std::string name;
    std::string text;
  };

  // Walks the entries in archive order; entries with an empty name are skipped; the text of
  // the last non-empty entry read is the result. An entry without a recorded size, a wrong
  // password, damaged data or bytes that are no archive give false (the error text, without
  // the password, is put into *error when given) and leave `out` empty. An archive without
  // any non-empty entry gives true and "". An entry above kMaxEntrySize or entries above
  // kMaxTotalSize together give false.
  static bool readLastEntryText(std::string_view bytes, const std::string& password,
                                std::string& out, std::string* error = nullptr);
  // Writes an archive with one entry, deflated and encrypted with the password (tools, tests).
  static bool writeSingleEntry(const std::string& filePath, const std::string& entryName,
                               std::string_view text, const std::string& password,
                               std::string* error = nullptr);
  // Writes the entries in the given order, each deflated and (with a non-empty password)
  // encrypted; the entry time is a fixed date so that the same input gives the same archive
  // apart from the encryption headers (see tools/packer for fully repeatable output).
  static bool writeEntries(const std::string& filePath, const std::vector<Entry>& entries,
                           const std::string& password, std::string* error = nullptr);
  // The archive password of this build.
  static const std::string& buildPassword();
  // Largest entry accepted when reading (a hostile size field cannot make us allocate more).
  static constexpr std::size_t kMaxEntrySize = 64u * 1024u * 1024u;
  // Largest sum of all entries of one archive when unpacked (our level archives unpack to a
  // few MiB at most): checked against the claimed sizes before reading and against the bytes
  // actually unpacked, so many entries each below kMaxEntrySize cannot add up without bound.
  static constexpr std::size_t kMaxTotalSize = 64u * 1024u * 1024u;
};

}  // namespace plat

// Reading password-protected ZIP archives (traditional PKWARE encryption or none) with libzip.
// The password comes from the build settings; it is never logged.
#pragma once
#include <string>
#include <string_view>

namespace plat {

class ZipArchive {
 public:
  // Walks the entries in archive order; entries with an empty name are skipped; the text of
  // the last non-empty entry read is the result. False on any error (the error text, without
  // the password, is put into *error when given).
  static bool readLastEntryText(std::string_view bytes, const std::string& password,
                                std::string& out, std::string* error = nullptr);
  // Writes an archive with one entry, deflated and encrypted with the password (tools, tests).
  static bool writeSingleEntry(const std::string& filePath, const std::string& entryName,
                               std::string_view text, const std::string& password,
                               std::string* error = nullptr);
  // The archive password of this build.
  static const std::string& buildPassword();
};

}  // namespace plat

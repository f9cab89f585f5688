// Turns a packaged level archive into text, in three layers: by resource path (load the asset),
// by bytes, by stream (walk the password-protected entries; the last non-empty entry's text is
// the result). Failures are logged once with "[ZipUtility.UnzipFile]: " and the reason; the
// password never appears in a log line or a statistics event.
#pragma once
#include <istream>
#include <string>
#include <string_view>

namespace game {

class LevelArchiveReader {
 public:
  LevelArchiveReader() = delete;

  // Resource path without extension. An empty or missing path gives false.
  static bool readText(std::string_view resourcePath, std::string& text);
  // The archive's bytes; null gives false.
  static bool readText(const std::string* bytes, std::string& text);
  // A stream over the archive; null gives false. It is rewound first.
  static bool readText(std::istream* stream, std::string& text);

 private:
  static bool readStream(std::istream& stream, std::string& text, std::string_view label);
};

}  // namespace game

// Reads the configuration document from JSON text into the records of config_document.h. Members
// are matched by exact name; unknown members are ignored; JSON null counts as absent. Every
// present member is checked for its type, its range, its list length and (for the small text
// formats) its form before anything is kept; one bad member rejects the whole document. A test
// definition that cannot be run (no variants, fewer variants than its TestType, no prices) is
// not an error of the document: it is switched off (removed) with a log line, and the rest of
// the document stays. Never throws.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "config/config_document.h"

namespace game {

class ConfigParser {
 public:
  ConfigParser() = delete;

  static constexpr std::size_t kMaxTextBytes = 1 << 20;   // a document above 1 MiB is refused
  static constexpr std::size_t kMaxListLength = 1000;
  static constexpr std::size_t kMaxStringLength = 4096;

  struct Result {
    std::optional<ConfigDocument> config;   // set when accepted
    std::string error;                   // why it was rejected ("Strategies.Quest_enable: ...")
  };

  // Parses and validates; both Update and Strategies must be present. A leading UTF-8
  // byte-order mark is skipped.
  static Result parse(std::string_view text);
};

}  // namespace game

// The per-user data folder: $XDG_DATA_HOME/<game> (else ~/.local/share/<game>), or the folder
// given with --data-dir. Files in it are written atomically: a temporary file in the same
// folder, flushed, then renamed over the target.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class DataDir {
 public:
  static constexpr const char* kGameFolder = "wordgame";
  // Chooses the folder (creating it); empty = the XDG default.
  static bool init(const std::string& overridePath = {});
  static const std::string& path();
  // Full path of a file in the data folder. The name must be a plain relative name
  // (no "..", no absolute path); a leading "/" as in "/CalendarJson" is accepted and dropped.
  static std::optional<std::string> file(std::string_view name);

  static bool writeAtomic(const std::string& fullPath, std::string_view bytes);
  static std::optional<std::string> read(const std::string& fullPath);
  static bool remove(const std::string& fullPath);
};

}  // namespace plat

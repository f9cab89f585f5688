// Finds the font files of each font family: first in the game's resources ("Fonts/<file>",
// where the build copies them), then in the system font folders of Debian's font packages.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/text_script.h"

namespace eng {

struct FontFace {
  std::string path;   // full path of the file
  long index = 0;     // face inside a collection (.ttc)
};

class FontLocator {
 public:
  explicit FontLocator(std::string resourceRoot = {}, std::vector<std::string> systemDirs = defaultSystemDirs());

  // The file of a family and weight, trying each candidate file name in turn.
  std::optional<FontFace> find(FontFamily family, bool bold) const;
  // A single file name: resources/Fonts/<name>, then each system folder.
  std::optional<std::string> locate(std::string_view fileName) const;

  static std::vector<std::string> defaultSystemDirs();

 private:
  std::string root_;
  std::vector<std::string> dirs_;
};

}  // namespace eng

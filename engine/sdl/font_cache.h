// Open SDL_ttf fonts by family, weight and pixel size. Fonts are opened on first use and the
// least recently used ones are closed when too many are open. A family whose files are
// missing falls back to the sans family (one log line).
#pragma once
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "engine/sdl/font_locator.h"

namespace eng {

class FontCache {
 public:
  explicit FontCache(FontLocator locator);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font, or null when no font file of any family could be opened.
  TTF_Font* get(FontFamily family, bool bold, int pixelSize);
  // Whether the family's font has a glyph for the code point.
  bool provides(FontFamily family, char32_t cp);
  int openCount() const { return static_cast<int>(fonts_.size()); }

  static constexpr int kMaxOpen = 40;

 private:
  struct Entry { TTF_Font* font; std::uint64_t lastUse; };
  using Key = std::tuple<int, bool, int>;
  const std::optional<FontFace>& face(FontFamily family, bool bold);
  FontLocator locator_;
  std::map<Key, Entry> fonts_;
  std::map<std::pair<int, bool>, std::optional<FontFace>> faces_;
  std::set<std::pair<int, bool>> warned_;
  std::uint64_t clock_ = 0;
  bool ttfReady_ = false;
};

}  // namespace eng

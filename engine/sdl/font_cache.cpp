/*
 * Opens SDL_ttf fonts on demand and owns them until they are evicted or the cache is destroyed. A
 * request is looked up by family, weight and clamped size; on a miss the file lookup, itself
 * remembered, supplies the path to open. A counter stamps each use to find the oldest entry.
 * Returned pointers are borrowed, and a later get may close them.
 */
#include "engine/sdl/font_cache.h"

#include <algorithm>

#include "engine/log.h"

namespace eng {

namespace {
const char* familyName(FontFamily f) {
  switch (f) {
    case FontFamily::Cjk: return "CJK";
    case FontFamily::Thai: return "Thai";
    default: return "sans";
  }
}
}  // namespace

FontCache::FontCache(FontLocator locator) : locator_(std::move(locator)) {
  if (TTF_Init() != 0) {  // counted: every TTF_Init is matched by one TTF_Quit
    log::error(std::string("SDL_ttf could not start, text is not drawn: ") + TTF_GetError());
    return;
  }
  ttfReady_ = true;
}

FontCache::~FontCache() {
  // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [k, e] : fonts_) TTF_CloseFont(e.font);
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

const std::optional<FontFace>& FontCache::face(FontFamily family, bool bold) {
  auto key = std::make_pair(static_cast<int>(family), bold);
  auto it = faces_.find(key);
  // An empty result is stored too, so a missing family is searched for only once per weight.
  if (it == faces_.end()) it = faces_.emplace(key, locator_.find(family, bold)).first;
  return it->second;
}

TTF_Font* FontCache::get(FontFamily family, bool bold, int px) {
  if (!ttfReady_) return nullptr;
  // Clamped before the key is made, so sizes 2 and 4 share one entry.
  px = std::clamp(px, 4, 512);
  Key key{static_cast<int>(family), bold, px};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) {
    it->second.lastUse = ++clock_;
    return it->second.font;
  }
  const auto& f = face(family, bold);
  TTF_Font* font = nullptr;
  if (f) {
    font = TTF_OpenFontIndex(f->path.c_str(), px, f->index);
    // insert reports true only the first time, which limits the log to one line per family and
    // weight, whatever the size.
    if (!font && warned_.insert({static_cast<int>(family), bold}).second)
      log::warn("font " + f->path + " could not be opened: " + TTF_GetError());
  } else if (warned_.insert({static_cast<int>(family), bold}).second) {
    log::warn(std::string("no font file found for the ") + familyName(family) +
              " family; using the sans family");
  }
  // The recursion ends at sans, and the fallback is cached under the sans key.
  if (!font) return family == FontFamily::Sans ? nullptr : get(FontFamily::Sans, bold, px);
  // Evicting before the insert keeps the count within the limit and never picks the new font.
  if (static_cast<int>(fonts_.size()) >= kMaxOpen) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(key, Entry{font, ++clock_});
  return font;
}

bool FontCache::provides(FontFamily family, char32_t cp) {
  // Without this check, get would fall back to sans and answer for the wrong family.
  if (!face(family, false)) return false;
  TTF_Font* f = get(family, false, 16);
  return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
}

}  // namespace eng

// Turns text into textures with SDL_ttf (HarfBuzz shaping): the text is cut into runs by font
// family, each run shaped with its script, lines wrapped at spaces (and, where asked, between
// the words of scripts written without spaces) to a width, lines aligned,
// and an optional outline drawn under the fill. fit() finds the largest size at which a text
// stays inside a box. Textures are cached by text and style and
// dropped when unused for a while. Text without an outline is drawn white and tinted when
// drawn, so a colour change costs nothing.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/sdl/font_cache.h"

namespace eng {

struct TextStyle {
  int pixelSize = 48;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  int wrapWidth = 0;              // pixels; 0 = no wrapping
  // Also break scripts written without spaces (Thai, Japanese, Chinese) where ICU's line
  // breaker allows it: between Thai words, never before small kana or a closing sign. A word
  // longer than the line is broken between its letters, never before a combining mark and
  // never after a Thai leading vowel.
  bool breakBetweenLetters = false;
  SDL_Color outline{0, 0, 0, 0};  // alpha 0 = none
  SDL_Color fill{255, 255, 255, 255};  // used only with an outline (else white, tinted later)
};

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool tintable = true;  // white text: colour comes from the texture colour mod
};

class TextRenderer {
 public:
  TextRenderer(SDL_Renderer* r, FontCache& fonts) : renderer_(r), fonts_(fonts) {}
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Cached texture of the text; null for empty text or when no font could be opened.
  const TextTexture* get(const std::string& utf8, const TextStyle& style);
  // The laid-out text as a new ARGB surface (caller frees); null as above.
  SDL_Surface* renderSurface(const std::string& utf8, const TextStyle& style);
  // Drops textures not used during the last `maxAge` calls of endFrame().
  void endFrame(int maxAge = 300);
  int cachedCount() const { return static_cast<int>(cache_.size()); }

  // The lines the text is laid out in (paragraphs wrapped to style.wrapWidth).
  std::vector<std::string> lines(const std::string& utf8, const TextStyle& style);
  // Width and height in pixels of the laid-out text (wrapped and with its outline), measured
  // without rendering; {0, 0} for empty text or when no font could be opened.
  SDL_Point layoutSize(const std::string& utf8, const TextStyle& style);
  struct Fit {
    int pixelSize = 0;  // the size to draw at
    bool fits = false;  // false: even at the floor the text is larger than the box
    SDL_Point size{0, 0};
  };
  // The largest pixel size from style.pixelSize down to minPixelSize at which the text,
  // wrapped to the box width, fits the box; the floor when none does. Above the floor no word
  // is broken between its letters. Results are cached.
  Fit fit(const std::string& utf8, const TextStyle& style, int boxWidth, int boxHeight, int minPixelSize);

 private:
  struct Entry { TextTexture tex; std::uint64_t lastUse; };
  int measure(const std::string& line, const TextStyle& style);
  // As the public one; `wordSplit` is set when a word had to be broken between its letters.
  SDL_Point layoutSize(const std::string& utf8, const TextStyle& style, bool* wordSplit);
  SDL_Renderer* renderer_;
  FontCache& fonts_;
  std::string styleKey(const std::string& utf8, const TextStyle& style) const;
  std::unordered_map<std::string, Entry> cache_;
  std::unordered_map<std::string, Fit> fits_;
  std::string key_;
  std::uint64_t frame_ = 0;
};

}  // namespace eng

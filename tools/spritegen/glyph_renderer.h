// Renders text with SDL_ttf (HarfBuzz shaping) into coverage masks, and lays single letters
// out on the square letter tiles the keys and cells show.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/spritegen/canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace spritegen {

struct FontSpec {
  std::string path;
  long index = 0;        // face inside a collection (.ttc)
  std::string script;    // ISO 15924 script for shaping, e.g. "Latn", "Thai"
};

// How a letter sits on its tile.
enum class LetterLayout {
  Baseline,  // capitals share one baseline and cap height (Latin, Cyrillic)
  Centred,   // the ink is centred (kana, Thai)
};

class GlyphRenderer {
 public:
  GlyphRenderer() = default;
  ~GlyphRenderer();
  GlyphRenderer(const GlyphRenderer&) = delete;
  GlyphRenderer& operator=(const GlyphRenderer&) = delete;

  // Coverage of `text` at `ptsize` (with an outline of `outline` px when > 0). The mask's
  // row `ascent()` is the baseline (plus the outline). Empty mask when the font fails.
  Mask render(const FontSpec& font, const std::string& text, int ptsize, int outline = 0);
  int ascent(const FontSpec& font, int ptsize);
  // One line of text in the first font that has each character (a run of characters missing
  // from `fonts[0]` falls back to the next font that has them), on one baseline. Every run is
  // drawn `margin` px in from the top-left, so masks with different outlines but the same
  // margin line up.
  Mask renderLine(const std::vector<FontSpec>& fonts, const std::string& text, int ptsize, int outline, int margin);
  bool provides(const FontSpec& font, char32_t ch);

  // A `tile` x `tile` white letter on a transparent background.
  Canvas letterTile(const FontSpec& font, const std::string& text, LetterLayout layout, int tile);

 private:
  TTF_Font* open(const FontSpec& font, int ptsize, int outline);
  std::map<std::pair<std::string, long>, TTF_Font*> fonts_;
};

}  // namespace spritegen

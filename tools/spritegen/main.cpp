// spritegen: renders the letter images and the localized banner images with SDL_ttf, packs
// them into the image packs the game reads, and writes the SVG frame sets of the word tree,
// the splash logo and the gift box.
// Usage: spritegen <resource root> <staging folder> [extra-letters.txt]
//   extra-letters.txt (optional): UTF-8 text; every letter in it that no pack holds yet is
//   added to the "key" pack (upper-cased), so letters found in level data are never missing.
#include <SDL.h>
#include <SDL_ttf.h>
#include <unicode/uchar.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/spritegen/banner_renderer.h"
#include "tools/spritegen/charsets.h"
#include "tools/spritegen/frame_sets.h"
#include "tools/spritegen/glyph_renderer.h"
#include "tools/spritegen/pack_writer.h"
#include "tools/spritegen/popup_sprites.h"

using namespace spritegen;
namespace fs = std::filesystem;

namespace {

const char* const kLanguages[17] = {"English", "German",  "French",  "Italy",   "Spain",    "Holland",
                                    "Denmark", "Portuguesa", "Polish", "Svenska", "Hungary", "Czech",
                                    "Norge",   "Finland", "Japanese", "Russian", "Thailand"};
constexpr int kTile = 128;

// kLatin and kCyrillic open the same font file and differ only in the script passed to shaping.
const FontSpec kLatin{"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0, "Latn"};
const FontSpec kCyrillic{"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0, "Cyrl"};
const FontSpec kKana{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0, "Jpan"};
const FontSpec kThai{"/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf", 0, "Thai"};

// At least four hex digits, more when needed: U+0041 gives "u0041" and U+1F600 gives "u1F600".
// This keeps staged file names plain ASCII whatever the letter is.
std::string hexName(char32_t c) {
  char b[16];
  std::snprintf(b, sizeof b, "u%04X", static_cast<unsigned>(c));
  return b;
}

// Runs from the first Hiragana letter to the end of the Katakana block. main uses this and isThai
// to keep such letters out of the "key" pack, as they have packs of their own.
bool isKana(char32_t c) { return (c >= 0x3041 && c <= 0x30FF); }
bool isThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
bool isCyrillic(char32_t c) { return c >= 0x0400 && c <= 0x04FF; }

// Renders one tile and records it under `name` in `pack`.
bool tile(GlyphRenderer& g, const FontSpec& font, const std::string& text, LetterLayout layout,
          const fs::path& dir, const std::string& file, const std::string& name,
          std::map<std::string, std::string>& pack) {
  const fs::path out = dir / (file + ".png");
  if (!g.letterTile(font, text, layout, kTile).savePng(out.string())) {
    std::fprintf(stderr, "spritegen: cannot write %s\n", out.string().c_str());
    return false;
  }
  // Reached only after a successful save, so the map never lists a tile that could not be written.
  pack[name] = out.string();
  return true;
}

// One row per banner image, rendered once for every language. The image name must contain {0},
// because main replaces it without checking that it was found.
struct Banner {
  const char* image;   // image name format, {0} = language index
  const char* key;     // string key of the text
  BannerStyle style;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: spritegen <resource root> <staging folder> [extra-letters.txt]\n");
    return 2;
  }
  const fs::path res = argv[1];
  const fs::path stage = argv[2];
  // The SVG sets need no fonts, so they are written before SDL_ttf starts and a failure here can
  // return without TTF_Quit.
  if (!FrameSets::writeAll(res.string())) return 1;
  if (!PopupSprites::writeAll(res.string())) return 1;
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "spritegen: TTF_Init failed: %s\n", TTF_GetError());
    return 1;
  }
  int status = 0;
  {
    // The renderer holds TTF_Font pointers, so the enclosing block ends its life before TTF_Quit
    // shuts the library down.
    GlyphRenderer glyphs;
    BannerRenderer banners(glyphs);
    // This also creates Packs itself, where the three key packs go.
    fs::create_directories(res / "Packs" / "L10N");

    // --- key: Latin and Cyrillic letters ---
    std::map<std::string, std::string> key, keyTh, keyJp;
    const fs::path keyDir = stage / "key";
    fs::create_directories(keyDir);
    std::set<char32_t> done;
    bool ok = true;
    for (char32_t c : latinLetters()) {
      // tile() stands before "&& ok" so that it still runs after an earlier failure, and one run
      // reports every letter that cannot be written.
      ok = tile(glyphs, kLatin, utf8(c), LetterLayout::Baseline, keyDir, hexName(c), utf8(c), key) && ok;
      done.insert(c);
    }
    for (char32_t c : cyrillicLetters()) {
      ok = tile(glyphs, kCyrillic, utf8(c), LetterLayout::Baseline, keyDir, hexName(c), utf8(c), key) && ok;
      done.insert(c);
    }
    std::set<char32_t> lookAlikes;
    // Only the first letter of each pair is collected; the extra letters below skip these instead
    // of getting a tile of their own.
    for (auto [cy, la] : russianLookAlikes()) lookAlikes.insert(cy);
    if (argc == 4) {
      std::ifstream in(argv[3], std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      for (char32_t raw : decodeUtf8(ss.str())) {
        // Upper-casing comes before the checks, so "é" and "É" count as one letter. The mapping is
        // one to one, so "ß", whose full upper case is two letters, stays as it is.
        const auto c = static_cast<char32_t>(u_toupper(static_cast<UChar32>(raw)));
        // Spaces, digits and punctuation fail u_isalpha, and done drops both the built-in letters
        // and repeats within the text.
        if (!u_isalpha(static_cast<UChar32>(c)) || done.count(c) || lookAlikes.count(c) || isKana(c) || isThai(c)) continue;
        std::fprintf(stderr, "spritegen: adding letter U+%04X from the level data\n", static_cast<unsigned>(c));
        ok = tile(glyphs, isCyrillic(c) ? kCyrillic : kLatin, utf8(c), LetterLayout::Baseline, keyDir, hexName(c), utf8(c), key) && ok;
        done.insert(c);
      }
    }
    // --- key_th: Thai letters under their Key_thNN names ---
    const fs::path thDir = stage / "key_th";
    fs::create_directories(thDir);
    // Asked once for the whole loop; when the font has no dotted circle, the marks are drawn
    // alone.
    const bool dottedCircle = glyphs.provides(kThai, 0x25CC);
    for (const auto& [name, c] : thaiKeyNames()) {
      // A vowel or tone mark alone is shown on a dotted circle, as on a Thai keyboard.
      const std::string text = isThaiCombining(c) && dottedCircle ? utf8(0x25CC) + utf8(c) : utf8(c);
      // Here the key name serves as both file name and entry name, while the other two packs use
      // the letter itself as the entry name.
      ok = tile(glyphs, kThai, text, LetterLayout::Centred, thDir, name, name, keyTh) && ok;
    }
    // --- key_jp: kana ---
    const fs::path jpDir = stage / "key_jp";
    fs::create_directories(jpDir);
    for (char32_t c : kanaLetters())
      ok = tile(glyphs, kKana, utf8(c), LetterLayout::Centred, jpDir, hexName(c), utf8(c), keyJp) && ok;
    // From here "ok &&" comes first: after any failed tile no pack is written, which matters
    // because PackWriter deletes the old pack before it builds the new one.
    ok = ok && PackWriter::write((res / "Packs" / "key").string(), key);
    ok = ok && PackWriter::write((res / "Packs" / "key_th").string(), keyTh);
    ok = ok && PackWriter::write((res / "Packs" / "key_jp").string(), keyJp);

    // --- L10N/<n>.ln: banners from each language's strings ---
    const Colour navy{0x1E / 255.f, 0x2A / 255.f, 0x47 / 255.f, 1.f};
    const BannerStyle gold{{1.f, 0.90f, 0.50f, 1.f}, {1.f, 0.69f, 0.13f, 1.f}, navy, 112, 9, 960};
    const BannerStyle green{{0.76f, 0.96f, 0.56f, 1.f}, {0.30f, 0.76f, 0.36f, 1.f}, navy, 88, 8, 720};
    const BannerStyle sky{{1.f, 1.f, 1.f, 1.f}, {0.56f, 0.83f, 1.f, 1.f}, navy, 104, 9, 900};
    const BannerStyle teal{{0.70f, 1.f, 0.95f, 1.f}, {0.18f, 0.77f, 0.71f, 1.f}, navy, 96, 9, 900};
    const std::vector<Banner> kBanners = {
        {"game-finishtitle0-{0}", "TitleLevelComplete", gold},
        {"game-finishtitle1-{0}", "TitleChapterComplete", gold},
        {"game-pagefinish-{0}", "StampCompleted", green},
        {"game-guanFinish-{0}", "StampPassed", green},
        {"jiangli1-{0}", "Praise1", sky}, {"jiangli2-{0}", "Praise2", sky}, {"jiangli3-{0}", "Praise3", sky},
        {"jiangli4-{0}", "Praise4", sky}, {"jiangli5-{0}", "Praise5", sky}, {"jiangli6-{0}", "Praise6", sky},
        {"Game-bonus-{0}", "Bonus Word!", teal},
    };
    for (int n = 0; n < 17 && ok; ++n) {
      const fs::path strings = res / "Strings" / (std::string(kLanguages[n]) + ".json");
      std::ifstream in(strings, std::ios::binary);
      // With exceptions off, a missing or malformed file yields a discarded value, which is not an
      // object, so the check below covers both cases as well as valid JSON of another type.
      const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
      if (!table.is_object()) {
        std::fprintf(stderr, "spritegen: %s is missing or not a JSON object\n", strings.string().c_str());
        ok = false;
        break;
      }
      // The second font supplies characters the first one lacks, such as Latin letters in a
      // Japanese text. Russian needs no second entry because kCyrillic and kLatin share a file.
      const std::vector<FontSpec> fonts = n == 14 ? std::vector<FontSpec>{kKana, kLatin}
                                         : n == 16 ? std::vector<FontSpec>{kThai, kLatin}
                                         : n == 15 ? std::vector<FontSpec>{kCyrillic}
                                                   : std::vector<FontSpec>{kLatin};
      const fs::path dir = stage / "L10N" / std::to_string(n);
      fs::create_directories(dir);
      std::map<std::string, std::string> pack;
      for (const Banner& b : kBanners) {
        auto it = table.find(b.key);
        // The type test must come before get<std::string>(), which throws on a value that is not a
        // string.
        if (it == table.end() || !it->is_string() || it->get<std::string>().empty()) {
          std::fprintf(stderr, "spritegen: %s has no text for \"%s\"\n", strings.string().c_str(), b.key);
          ok = false;
          break;
        }
        std::string name = b.image;
        // The 3 is the length of "{0}": for language 14, "jiangli1-{0}" becomes "jiangli1-14".
        name.replace(name.find("{0}"), 3, std::to_string(n));
        const fs::path out = dir / (name + ".png");
        if (!banners.render(fonts, it->get<std::string>(), b.style).savePng(out.string())) {
          std::fprintf(stderr, "spritegen: cannot write %s\n", out.string().c_str());
          ok = false;
          break;
        }
        pack[name] = out.string();
      }
      // A break above leaves ok false, so a language with a missing text gets no half-filled pack
      // and the outer loop stops. Packs of earlier languages stay written.
      ok = ok && PackWriter::write((res / "Packs" / "L10N" / (std::to_string(n) + ".ln")).string(), pack);
    }
    status = ok ? 0 : 1;
  }
  TTF_Quit();
  return status;
}

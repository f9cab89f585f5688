// Checks the committed image packs: each opens with the game's pack reader, holds PNG images
// named as the letter lookup expects (Latin and non-look-alike Cyrillic letters in "key",
// Key_th00..Key_th72 in "key_th", kana in "key_jp"), and every language pack holds its
// localized title images. When the level archives are present, every letter of every level
// must have an image.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/sprite_table.h"
#include "platform/zip_archive.h"
#include "platform/zip_pack.h"

namespace {

namespace fs = std::filesystem;
// Opens the image packs and level archives under the resources folder and checks that they fit
// together. openPack turns a pack into a map from image name to pixel size, and the tests compare
// those names with the tables of game::SpriteTable. The last test decodes the level text with
// codePoints, turns each letter back into an image name with utf8 and looks it up in the pack for
// its script. The tests share no mutable state, so they can run in any order.
const fs::path kRes = WG_SOURCE_RESOURCES;

// Binary mode keeps the archive bytes unchanged. A file that cannot be opened yields an empty
// string, so the failure shows up in the caller's check.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Image name (entry name without ".png") -> PNG width and height.
std::map<std::string, std::pair<int, int>> openPack(const std::string& rel) {
  std::map<std::string, std::pair<int, int>> images;
  std::vector<plat::ZipPackEntry> entries;
  std::string error;
  const std::string bytes = readFile(kRes / rel);
  // EXPECT rather than ASSERT: the function returns a value, and gtest's fatal checks need a void
  // function.
  EXPECT_TRUE(plat::ZipPack::readAll(bytes, entries, &error)) << rel << ": " << error;
  for (const auto& e : entries) {
    EXPECT_TRUE(e.name.size() > 4 && e.name.ends_with(".png")) << rel << ": " << e.name;
    const std::string& b = e.bytes;
    EXPECT_TRUE(b.size() > 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) << rel << ": " << e.name << " is no PNG";
    // The size fields read below end at byte 23, so 24 bytes are the least that keeps be32 inside
    // the buffer.
    if (b.size() < 24) continue;
    auto be32 = [&](size_t at) {
      std::uint32_t v = 0;
      for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
      return static_cast<int>(v);
    };
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, so the width
    // is at byte 16 and the height at 20, both big-endian. Bytes 00 00 00 80 give 128.
    images[e.name.substr(0, e.name.size() - 4)] = {be32(16), be32(20)};
  }
  return images;
}

// Encodes a code point in one to three bytes, enough for the Latin, Cyrillic, Thai and kana names
// used here. U+0410 takes the second branch: 0xC0 | 0x10 and 0x80 | 0x10 give D0 90.
std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

TEST(PackContent, KeyPackHoldsLatinAndCyrillicButNotTheLookAlikes) {
  const auto key = openPack("Packs/key");
  for (char32_t c = U'A'; c <= U'Z'; ++c) EXPECT_TRUE(key.count(utf8(c))) << "missing " << utf8(c);
  for (const char* accented : {"Ä", "Ö", "Ü", "ß", "É", "È", "Ç", "Œ", "Ñ", "Å", "Ø", "Æ", "Ą", "Ł", "Ż", "Ő", "Ű",
                               "Č", "Ř", "Ů", "Ž", "Ý", "Ã", "Õ"})
    EXPECT_TRUE(key.count(accented)) << "missing " << accented;
  std::set<std::string> lookAlikes;
  for (const auto& [cyr, latin] : game::SpriteTable::kRussianLookAlikes) {
    lookAlikes.insert(cyr);
    // The last test swaps such a letter for its Latin twin before searching, so an image under the
    // Cyrillic name would never be looked up there.
    EXPECT_FALSE(key.count(cyr)) << cyr << " should use the image " << latin;
    EXPECT_TRUE(key.count(latin)) << "look-alike target " << latin << " missing";
  }
  EXPECT_EQ(lookAlikes.size(), 10u);
  // Capitals А to Я. Ё is U+0401, outside this run, and so has its own check below.
  for (char32_t c = 0x0410; c <= 0x042F; ++c) {
    if (!lookAlikes.count(utf8(c))) {
      EXPECT_TRUE(key.count(utf8(c))) << "missing Cyrillic " << utf8(c);
    }
  }
  EXPECT_TRUE(key.count("Ё"));
  for (const auto& [name, size] : key) EXPECT_EQ(size, std::make_pair(128, 128)) << name;
}

TEST(PackContent, ThaiPackHoldsExactlyTheSeventyThreeKeyNames) {
  const auto th = openPack("Packs/key_th");
  std::set<std::string> expected;
  for (int i = 0; i <= 72; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Key_th%02d", i);
    expected.insert(name);
  }
  std::set<std::string> have;
  for (const auto& [name, size] : th) have.insert(name);
  // Comparing whole sets catches a surplus image as well as a missing one.
  EXPECT_EQ(have, expected);
  // Every character of the lookup map has its image.
  for (const auto& [ch, name] : game::SpriteTable::kThaiKeyImages) EXPECT_TRUE(th.count(name)) << name;
}

TEST(PackContent, KanaPackHoldsHiraganaKatakanaAndTheLongMark) {
  const auto jp = openPack("Packs/key_jp");
  for (const char* kana : {"あ", "ん", "ぁ", "っ", "ゃ", "ア", "ン", "ァ", "ッ", "ャ", "ヴ", "ー", "が", "パ"})
    EXPECT_TRUE(jp.count(kana)) << "missing " << kana;
  EXPECT_FALSE(jp.count("A"));
}

TEST(PackContent, EveryLanguagePackHoldsItsTitleAndPraiseImages) {
  for (int n = 0; n < 17; ++n) {
    const std::string rel = "Packs/L10N/" + std::to_string(n) + ".ln";
    ASSERT_TRUE(fs::is_regular_file(kRes / rel)) << rel;
    const auto pack = openPack(rel);
    const std::string ix = std::to_string(n);
    std::vector<std::string> names = {"game-finishtitle0-" + ix, "game-finishtitle1-" + ix, "game-pagefinish-" + ix,
                                      "game-guanFinish-" + ix, "Game-bonus-" + ix};
    for (int p = 1; p <= 6; ++p) names.push_back("jiangli" + std::to_string(p) + "-" + ix);
    for (const std::string& name : names) {
      auto it = pack.find(name);
      // Fatal, because the lines below dereference the iterator.
      ASSERT_NE(it, pack.end()) << rel << " lacks " << name;
      EXPECT_GT(it->second.first, 40) << name;
      EXPECT_LE(it->second.first, 980) << name << " is wider than the canvas allows";
      EXPECT_GT(it->second.second, 40) << name;
    }
    // Every expected name was found above, so an equal count (5 titles plus 6 praise images, 11)
    // proves there are no extras.
    EXPECT_EQ(pack.size(), names.size()) << rel << " holds images of another language";
  }
}

std::vector<char32_t> codePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xD0 >> 5 is 6, so two bytes; 0xE3 >> 4
    // is 14, so three. A stray continuation byte counts as one, so the loop always advances.
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    // Each continuation byte adds six bits: D0 90 starts as 0x10 and becomes 0x410. The size check
    // stops a sequence cut off at the end of the text from reading past it.
    for (int k = 1; k < len && i + static_cast<size_t>(k) < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return out;
}

TEST(PackContent, EveryLetterOfTheLevelDataHasAnImage) {
  std::vector<fs::path> archives;
  if (fs::is_regular_file(kRes / "English" / "en_levelword.bytes")) archives.push_back(kRes / "English" / "en_levelword.bytes");
  if (fs::is_directory(kRes / "Level"))
    for (const auto& e : fs::directory_iterator(kRes / "Level"))
      if (e.path().filename().string().ends_with("_wordlevels.bytes")) archives.push_back(e.path());
  if (archives.empty()) GTEST_SKIP() << "no level archives in this checkout";
  const auto key = openPack("Packs/key");
  const auto th = openPack("Packs/key_th");
  const auto jp = openPack("Packs/key_jp");
  for (const fs::path& archive : archives) {
    std::string text, error;
    ASSERT_TRUE(plat::ZipArchive::readLastEntryText(readFile(archive), plat::ZipArchive::buildPassword(), text, &error))
        << archive << ": " << error;
    std::set<char32_t> missing;
    for (char32_t raw : codePoints(text)) {
      // ICU counts only the letter categories here, so digits, separators and combining marks need
      // no image of their own.
      if (!u_isalpha(static_cast<UChar32>(raw))) continue;
      // Images are named by capitals. This one-to-one mapping leaves ß as it is, which is why the
      // key pack needs an image for it.
      const auto c = static_cast<char32_t>(u_toupper(static_cast<UChar32>(raw)));
      const std::string name = utf8(c);
      bool found;
      // The Thai block goes through the name table, since those images are called Key_thNN and not
      // by their character. Kana are looked up directly, and everything else falls to the key pack
      // after the look-alike swap.
      if (c >= 0x0E00 && c <= 0x0E7F) {
        auto it = game::SpriteTable::kThaiKeyImages.find(name);
        found = it != game::SpriteTable::kThaiKeyImages.end() && th.count(it->second);
      } else if (c >= 0x3040 && c <= 0x30FF) {
        found = jp.count(name) > 0;
      } else {
        auto it = game::SpriteTable::kRussianLookAlikes.find(name);
        found = key.count(it != game::SpriteTable::kRussianLookAlikes.end() ? it->second : name) > 0;
      }
      if (!found) missing.insert(c);
    }
    std::string list;
    for (char32_t c : missing) list += utf8(c) + " ";
    EXPECT_TRUE(missing.empty()) << archive.filename() << " uses letters without an image: " << list;
  }
}

}  // namespace

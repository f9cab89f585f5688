// The Thai and Russian letter maps and named sprite tables.
#include <gtest/gtest.h>

#include <set>

#include "assets/image_store.h"
#include "assets/sprite_table.h"
#include "platform/text.h"

namespace game {
namespace {

// The table is keyed by UTF-8 text, so code points have to be converted before a lookup.
std::string th(char32_t c) { return plat::text::toUtf8(c); }

TEST(ThaiKeyMap, NamesFollowTheKeyboardOrder) {
  struct Case { char32_t c; const char* image; };
  const Case cases[] = {
      {U'ก', "Key_th60"}, {0x0E4E, "Key_th00"}, {0x0E46, "Key_th01"}, {0x0E45, "Key_th02"},
      {0x0E3A, "Key_th03"}, {0x0E02, "Key_th59"}, {0x0E44, "Key_th61"}, {0x0E40, "Key_th65"},
      {0x0E4D, "Key_th66"}, {0x0E4B, "Key_th67"}, {0x0E47, "Key_th71"}, {0x0E4C, "Key_th72"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    auto it = SpriteTable::kThaiKeyImages.find(th(c.c));
    ASSERT_NE(it, SpriteTable::kThaiKeyImages.end());
    EXPECT_EQ(it->second, c.image);
  }
}

// The 58 characters from U+0E3A down to U+0E01 take the names 03 to 60 in falling order: k = 0
// gives Key_th03 and k = 57 gives U+0E01 with Key_th60. The other 15 names are 00 to 02 and 61 to
// 72. Zero padding makes the set's text order the numeric order, so its first and last elements
// are the lowest and highest number.
TEST(ThaiKeyMap, HasSeventyThreeDistinctNamesAndTheDescendingRun) {
  EXPECT_EQ(SpriteTable::kThaiKeyImages.size(), 73u);
  std::set<std::string> names;
  for (const auto& [ch, image] : SpriteTable::kThaiKeyImages) names.insert(image);
  EXPECT_EQ(names.size(), 73u);
  EXPECT_EQ(*names.begin(), "Key_th00");
  EXPECT_EQ(*names.rbegin(), "Key_th72");
  for (int k = 0; k <= 57; ++k) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Key_th%02d", 3 + k);
    EXPECT_EQ(SpriteTable::kThaiKeyImages.at(th(static_cast<char32_t>(0x0E3A - k))), buf) << k;
  }
}

// These gaps surround the mapped ranges, U+0E01 to U+0E3A with 58 characters and U+0E40 to U+0E4E
// with 15, which together make the 73 entries counted above.
TEST(ThaiKeyMap, UnassignedAndSymbolCharactersHaveNoEntry) {
  for (char32_t c = 0x0E3B; c <= 0x0E3F; ++c) EXPECT_FALSE(SpriteTable::kThaiKeyImages.count(th(c))) << std::hex << static_cast<unsigned>(c);
  for (char32_t c = 0x0E4F; c <= 0x0E5B; ++c) EXPECT_FALSE(SpriteTable::kThaiKeyImages.count(th(c))) << std::hex << static_cast<unsigned>(c);
}

// The first ten inputs are Cyrillic and their outputs Latin, though both look the same in an
// editor; retyping one can silently break its case. Letters without a twin, Latin letters and
// empty text come back unchanged.
TEST(RussianKeyMap, LookAlikesMapToLatinOthersStay) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"А", "A"}, {"Т", "T"}, {"О", "O"}, {"Н", "H"}, {"Е", "E"}, {"С", "C"}, {"В", "B"},
      {"Р", "P"}, {"Х", "X"}, {"М", "M"}, {"Б", "Б"}, {"Я", "Я"}, {"P", "P"}, {"", ""},
  };
  EXPECT_EQ(SpriteTable::kRussianLookAlikes.size(), 10u);
  for (const Case& c : cases) EXPECT_EQ(ImageStore::latinLookAlike(c.in), c.out) << c.in;
}

TEST(SpriteTable, LetterTablesAreKeyedUpperCaseOthersAsNamed) {
  // Full upper-casing would turn ß into SS, a key that no single letter could find, so it keeps
  // its own form.
  SpriteTable letters = SpriteTable::fromLines("Sprite/letters/a\nSprite/letters/ß\n\nSprite/letters/é\n");
  EXPECT_EQ(letters.find("A"), "Sprite/letters/a");
  EXPECT_EQ(letters.find("É"), "Sprite/letters/é");
  EXPECT_EQ(letters.find("ß"), "Sprite/letters/ß");  // one letter stays one letter
  EXPECT_FALSE(letters.find("a"));

  // Lines may end in CR LF; a carriage return left on the end would spoil both the name and the
  // path compared here.
  SpriteTable tree = SpriteTable::fromLines("Sprite/shu/shu0\r\nSprite/shu/Shu1\r\nSprite/shu/shu0b\r\n");
  ASSERT_EQ(tree.sprites.size(), 3u);
  EXPECT_EQ(tree.sprites[1].name, "Shu1");
  EXPECT_EQ(tree.find("Shu1"), "Sprite/shu/Shu1");
  EXPECT_FALSE(tree.find("SHU1"));

  SpriteTable repeated = SpriteTable::fromLines("a/x\nb/x\n");
  EXPECT_EQ(repeated.find("X"), "a/x");  // the first sprite of a name is kept

  SpriteTable empty = SpriteTable::fromLines("");
  EXPECT_TRUE(empty.spritesByName.empty());
}

}  // namespace
}  // namespace game

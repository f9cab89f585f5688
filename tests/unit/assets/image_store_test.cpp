// Letter images from the key packs and localized images from the language packs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "assets/image_store.h"
#include "assets/sprite_bytes.h"
#include "assets/sprite_table.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/zip_pack.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Checks how letter and language images get from ZIP packs to sprite paths and bytes. The fixture
// writes small packs into a temporary folder and makes it the resource root; ImageStore then loads
// the pack for SharedState's language, answers lookups with a "pack:..." path, and SpriteBytes
// holds the bytes under that path. Language has to be set before each load, since the loaders read
// it from shared state. The letter map grows across loads, whereas only one language pack is kept.
// Later tests run the same lookups on the shipped packs and test SpriteBytes alone.
class MySpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel runs and neighbouring tests out of each
    // other's folder.
    root = fs::temp_directory_path() / ("wg_packs_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "Packs" / "L10N");
    engine.resources().setRoot(root.string());
    // Mixes letter cases, a Cyrillic name, a text file and a folder entry, so that one pack serves
    // the lookup, the filter and the case tests.
    writePack("Packs/key", {"a.png", "B.png", "P.png", "Б.png", "readme.txt", "icons/", "z.png"});
    writePack("Packs/key_th", {"Key_th60.png", "Key_th00.png"});
    writePack("Packs/key_jp", {"あ.png", "A.png"});
    writePack("Packs/L10N/3.ln", {"game-pagefinish-3.png", "game-finishtitle0-3.png"});
    writePack("Packs/L10N/1.ln", {"game-pagefinish-1.png"});
    savedLanguage = SharedState::state().language;
    eng::log::setQuiet(true);
    // The sink captures this fixture, so TearDown() must take it out before the object is
    // destroyed.
    eng::log::setSink([this](eng::log::Level, std::string_view l) { logLines.emplace_back(l); });
  }
  void TearDown() override {
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
    SharedState::state().language = savedLanguage;
    fs::remove_all(root);
  }
  // A pack whose images hold "<pack>:<entry>" as their bytes.
  void writePack(const std::string& rel, const std::vector<std::string>& entries) {
    std::vector<plat::ZipPackEntry> zip;
    // A name ending in '/' is a folder entry and gets no data. The others carry their origin, such
    // as "Packs/key:a.png", so a test can tell which pack supplied an image.
    for (const auto& e : entries) zip.push_back({e, e.back() == '/' ? "" : rel + ":" + e});
    std::string error;
    ASSERT_TRUE(plat::ZipPack::writeAll((root / rel).string(), zip, &error)) << error;
  }
  // Gives distinct texts for a missing sprite path and for a path without bytes, so a failed
  // comparison shows which step went wrong.
  std::string bytesOf(const std::optional<std::string>& sprite) {
    if (!sprite) return "<none>";
    auto b = SpriteBytes::find(*sprite);
    return b ? *b : "<no bytes>";
  }

  eng::Engine engine;
  fs::path root;
  int savedLanguage = 0;
  std::vector<std::string> logLines;
};

TEST_F(MySpriteTest, LetterLookupPerLanguage) {
  struct Case { int language; const char* letter; const char* sprite; };  // null = no image
  const Case cases[] = {
      {0, "A", "pack:key/a"},          // names upper-cased in the Latin pack
      {0, "B", "pack:key/B"},
      {0, "a", nullptr},
      {0, "Q", nullptr},               // no image of that letter
      {15, "Р", "pack:key/P"},         // Cyrillic Er drawn with the Latin P
      {15, "Б", "pack:key/Б"},
      {15, "Ж", nullptr},
      {16, "ก", "pack:key_th/Key_th60"},
      {16, "\u0E4E", "pack:key_th/Key_th00"},
      {16, "฿", nullptr},              // no Thai key image for the baht sign
      {16, "Key_th60", "pack:key_th/Key_th60"},
      {14, "あ", "pack:key_jp/あ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + " " + c.letter);
    // Loading adds to the letter map, so without this reset a letter loaded by an earlier case
    // could satisfy one that expects no image.
    resetGameState<ImageStoreState>();
    SharedState::state().language = c.language;
    ImageStore::loadKeyImages();
    auto got = ImageStore::letterImage(c.letter);
    if (c.sprite) {
      EXPECT_EQ(got, c.sprite);
      // Fixture data has a ':' in it while neither placeholder of bytesOf() does, so finding one
      // proves real bytes.
      EXPECT_NE(bytesOf(got).find(':'), std::string::npos);  // the image's bytes are there
    } else {
      EXPECT_FALSE(got.has_value());
    }
  }
}

TEST_F(MySpriteTest, KeyPackSkipsNonImagesAndLettersKeepTheirFirstImage) {
  SharedState::state().language = 0;
  // Asking for "KEY" finds the file "key": the pack name is lower-cased before the file is opened.
  auto images = ImageStore::readKeyPack("KEY");  // file names are lower case
  EXPECT_EQ(images.size(), 5u);                  // readme.txt and the folder are not images
  // The map key is the upper-cased "A", while the entry was written as "a.png".
  EXPECT_EQ(bytesOf(images.at("A")), "Packs/key:a.png");

  ImageStore::loadKeyImages();
  SharedState::state().language = 14;
  ImageStore::loadKeyImages();
  // Both packs hold an image for "A"; the one loaded first, from "key", stays.
  EXPECT_EQ(ImageStore::letterImage("A"), "pack:key/a");  // the Japanese "A" does not replace it
  EXPECT_EQ(ImageStore::letterImage("あ"), "pack:key_jp/あ");
  SharedState::state().language = 0;
  EXPECT_EQ(ImageStore::letterImage("B"), "pack:key/B");  // the map only grows
}

TEST_F(MySpriteTest, MissingOrBrokenPackGivesNoImagesAndOneLogLine) {
  // Overwrites the pack from SetUp(), so the file exists but cannot be read as an archive.
  std::ofstream(root / "Packs" / "key", std::ios::binary | std::ios::trunc) << "not a zip archive";
  SharedState::state().language = 0;
  ImageStore::loadKeyImages();
  EXPECT_TRUE(ImageStore::state().letterImages.empty());
  EXPECT_FALSE(ImageStore::letterImage("A"));
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("Packs/key"), std::string::npos);

  SharedState::state().language = 9;  // no pack for this language in the fixture
  ImageStore::openLanguagePack();
  EXPECT_FALSE(ImageStore::state().languagePack.has_value());
  EXPECT_FALSE(ImageStore::languageImage("game-pagefinish-9"));
  // One further line, for the absent language pack, on top of the one for the broken key pack.
  EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(MySpriteTest, OneLanguagePackIsOpenAtATime) {
  SharedState::state().language = 3;
  ImageStore::openLanguagePack();
  auto finish = ImageStore::languageImage("game-pagefinish-3");
  ASSERT_TRUE(finish);
  EXPECT_EQ(*finish, "pack:L10N/3/game-pagefinish-3");
  EXPECT_EQ(bytesOf(finish), "Packs/L10N/3.ln:game-pagefinish-3.png");
  // A name the open pack does not hold gives no image, even though the pack itself is open.
  EXPECT_FALSE(ImageStore::languageImage("game-guanFinish-3"));

  // Taken before the switch, because the version has to change when the set of loaded images does.
  const auto versionBefore = SpriteBytes::version();
  SharedState::state().language = 1;
  ImageStore::openLanguagePack();
  EXPECT_FALSE(ImageStore::languageImage("game-pagefinish-3"));
  // The optional still holds the old path as text; only the bytes behind it are gone.
  EXPECT_FALSE(SpriteBytes::has(*finish));  // the old pack's images are unloaded
  EXPECT_TRUE(ImageStore::languageImage("game-pagefinish-1"));
  EXPECT_NE(SpriteBytes::version(), versionBefore);
}

// The packs that ship with the game hold an image for every letter the maps name.
TEST(ShippedKeyPacks, ThaiAndRussianLettersFindTheirImages) {
  eng::Engine engine;
  // Points at the real resources folder instead of the fixture's temporary packs.
  engine.resources().setRoot(WG_SOURCE_RESOURCES);
  const int saved = SharedState::state().language;

  SharedState::state().language = ImageStore::kThai;
  ImageStore::loadKeyImages();
  for (const auto& [letter, image] : SpriteTable::kThaiKeyImages) {
    auto sprite = ImageStore::letterImage(letter);
    // Stops at the first letter without a sprite, since the next line dereferences the optional.
    ASSERT_TRUE(sprite) << image;
    auto bytes = SpriteBytes::find(*sprite);
    ASSERT_TRUE(bytes) << image;
    // A PNG file starts with byte 0x89 followed by "PNG". The hex escape ends before 'P', which is
    // no hex digit.
    EXPECT_EQ(bytes->substr(0, 4), "\x89PNG") << image;
  }
  EXPECT_EQ(ImageStore::letterImage("ก"), "pack:key_th/Key_th60");

  // Empties the letter map, so the Russian checks cannot be met by images left from the Thai pack.
  resetGameState<ImageStoreState>();
  SharedState::state().language = ImageStore::kRussian;
  ImageStore::loadKeyImages();
  EXPECT_EQ(ImageStore::letterImage("Р"), "pack:key/P");
  // Each Cyrillic letter in the look-alike table must resolve to some image.
  for (const auto& [cyrillic, latin] : SpriteTable::kRussianLookAlikes) EXPECT_TRUE(ImageStore::letterImage(cyrillic)) << cyrillic;

  SharedState::state().language = saved;
}

TEST(SpriteBytes, PathsAndPackRemoval) {
  // The byte store is static and shared with the other tests, so this one starts and ends with it
  // empty.
  SpriteBytes::clear();
  EXPECT_EQ(SpriteBytes::path("key_th", "Key_th60"), "pack:key_th/Key_th60");
  EXPECT_TRUE(SpriteBytes::isPackPath("pack:key/A"));
  EXPECT_FALSE(SpriteBytes::isPackPath("Sprites/cell"));
  SpriteBytes::put("pack:L10N/1/x", "1");
  SpriteBytes::put("pack:L10N/10/x", "10");
  // Removal has to match the whole pack name: as plain text, "pack:L10N/1" is also the start of
  // "pack:L10N/10/x".
  SpriteBytes::removePack("L10N/1");
  EXPECT_FALSE(SpriteBytes::has("pack:L10N/1/x"));
  EXPECT_TRUE(SpriteBytes::has("pack:L10N/10/x"));  // a pack whose name only starts alike stays
  SpriteBytes::clear();
  EXPECT_EQ(SpriteBytes::size(), 0u);
}

}  // namespace
}  // namespace game

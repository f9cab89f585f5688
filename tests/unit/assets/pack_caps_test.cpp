// Sprite packs and level archives whose entries claim (or really unpack to) more than any real
// one: refused as a whole, before anything is allocated for the claims, and the game goes on as
// with a missing pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "assets/image_store.h"
#include "assets/sprite_bytes.h"
#include "core/shared_state.h"
#include "crafted_zip.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/zip_archive.h"
#include "platform/zip_pack.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Unsigned 32-bit arithmetic is wide enough for the largest claim built here: 65 * kMiB is
// 68157440.
constexpr std::uint32_t kMiB = 1024u * 1024u;

// Five entries that are each allowed but add up past the pack's cap.
std::vector<CraftedZipEntry> manyLargeClaims(std::uint32_t each) {
  // Every entry holds the four bytes of "tiny" whatever it claims, so a refusal can only come from
  // the claimed sizes. With five entries, 15 MiB each adds up to 75 MiB and 16 MiB each to 80 MiB.
  std::vector<CraftedZipEntry> out;
  for (int i = 0; i < 5; ++i) out.push_back({"img" + std::to_string(i) + ".png", "tiny", each});
  return out;
}

// The refusal tests depend on this one: if craftedZip wrote archives that could not be read at
// all, they would be refused for the wrong reason. The 70000-byte entry is longer than 65535, the
// most a 16-bit length can hold, so the writer is also checked beyond that size.
TEST(PackCaps, CraftedArchivesMatchTheirClaims) {
  // The writer itself: honest claims read back exactly.
  const std::string data(70000, 'q');
  std::vector<plat::ZipPackEntry> out;
  std::string error;
  ASSERT_TRUE(plat::ZipPack::readAll(craftedZip({{"A.png", "small", 5}, {"B.png", data, 70000}}), out, &error))
      << error;
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].bytes, "small");
  EXPECT_EQ(out[1].bytes, data);
}

// Pins the default limits of readAll at 16 MiB for an entry and 64 MiB for the pack, both
// inclusive. Four claims of 16 MiB make exactly 64 MiB and pass; a fifth entry claiming a single
// byte is refused. The passing case holds empty entries, so a claim above the real content is no
// error in itself.
TEST(PackCaps, ClaimedSizesRefuseASpritePackBeforeUnpacking) {
  struct Case {
    const char* name;
    std::vector<CraftedZipEntry> entries;
    // A piece of the expected error text. It tells the two limits apart: "larger than" belongs to
    // a single entry, "together" to the sum.
    const char* reason;   // null: accepted
  };
  const Case cases[] = {
      {"one entry claims above the entry cap", {{"A.png", "tiny", 17 * kMiB}}, "larger than"},
      {"entries each below the entry cap, above the pack cap in all", manyLargeClaims(15 * kMiB), "together"},
      {"the 2.4 GB pack of 16 MB claims", manyLargeClaims(16 * kMiB), "together"},
      {"claims exactly at both caps pass", {{"A.png", "", 16 * kMiB}, {"B.png", "", 16 * kMiB}, {"C.png", "", 16 * kMiB},
                                            {"D.png", "", 16 * kMiB}}, nullptr},
      {"one byte more in all", {{"A.png", "", 16 * kMiB}, {"B.png", "", 16 * kMiB}, {"C.png", "", 16 * kMiB},
                                {"D.png", "", 16 * kMiB}, {"E.png", "", 1}}, "together"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with a leftover entry to show that readAll replaces the caller's list: a refusal must
    // leave it empty, and an accepted pack must give exactly its own entries, not one more.
    std::vector<plat::ZipPackEntry> out{{"stale", "stale"}};
    std::string error;
    const bool ok = plat::ZipPack::readAll(craftedZip(c.entries), out, &error);
    if (!c.reason) {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(out.size(), c.entries.size());
    } else {
      EXPECT_FALSE(ok);
      EXPECT_TRUE(out.empty());
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

TEST(PackCaps, UnpackedBytesAreCountedWhateverTheClaims) {
  // The first number limits one entry, the second the whole pack. Small limits let really unpacked
  // data cross them without large buffers. Two entries of 900 bytes make 1800 and pass; one of
  // 1200 is over 1000; three of 900 make 2700, over 2500, although each fits alone and their
  // claims add up to only 3 bytes.
  const plat::ZipPack::Limits small{1000, 2500};
  const std::string b900(900, 'b');
  struct Case {
    const char* name;
    std::vector<CraftedZipEntry> entries;
    const char* reason;   // null: accepted
  };
  const Case cases[] = {
      {"honest entries below both caps", {{"A.png", b900, 900}, {"B.png", b900, 900}}, nullptr},
      {"an entry that claims 1 byte unpacks past the entry cap", {{"A.png", std::string(1200, 'a'), 1}}, "larger than"},
      {"entries that claim 1 byte each unpack past the pack cap",
       {{"A.png", b900, 1}, {"B.png", b900, 1}, {"C.png", b900, 1}},
       "together"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<plat::ZipPackEntry> out;
    std::string error;
    const bool ok = plat::ZipPack::readAll(craftedZip(c.entries), out, &error, small);
    if (!c.reason) {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(out.size(), c.entries.size());
    } else {
      EXPECT_FALSE(ok);
      EXPECT_TRUE(out.empty());
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

// Level archives go through readLastEntryText, which has limits of its own: the 40 MiB entries
// here are over the sprite packs' entry cap, yet each passes the single-entry check. Only their
// sum of 80 MiB is refused, so the error must say "together" and not "too large".
TEST(PackCaps, LevelArchiveEntriesAreCappedInAll) {
  struct Case {
    const char* name;
    std::vector<CraftedZipEntry> entries;
    const char* reason;
  };
  const Case cases[] = {
      {"one entry claims above the entry cap", {{"t", "tiny", 65 * kMiB}}, "too large"},
      {"two entries each below the entry cap, above the cap in all", {{"a", "tiny", 40 * kMiB}, {"b", "tiny", 40 * kMiB}},
       "together"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old text must be gone after a refusal, so that a caller who overlooks the result cannot
    // go on with a previous level.
    std::string out = "stale", error;
    EXPECT_FALSE(plat::ZipArchive::readLastEntryText(craftedZip(c.entries), "", out, &error));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // Two honest entries show that the refusals above come from the sizes and not from having more
  // than one entry. The text of the last entry is returned, not that of the first.
  std::string out, error;
  EXPECT_TRUE(plat::ZipArchive::readLastEntryText(craftedZip({{"a", "first", 5}, {"b", "level text", 10}}), "", out, &error))
      << error;
  EXPECT_EQ(out, "level text");
}

TEST(PackCaps, TheSpriteRegistryHoldsAtMostItsCap) {
  // The registry is static and outlives each test, so bytes left by an earlier one would upset the
  // exact totals below.
  SpriteBytes::clear();
  const std::size_t half = SpriteBytes::kMaxTotalBytes / 2;
  ASSERT_TRUE(SpriteBytes::put("pack:a/x", std::string(half, 'x')));
  EXPECT_EQ(SpriteBytes::totalBytes(), half);
  EXPECT_FALSE(SpriteBytes::put("pack:b/y", std::string(half + 1, 'y'))) << "one byte past the cap";
  EXPECT_FALSE(SpriteBytes::has("pack:b/y"));
  // The remainder is written as the cap minus half, not as half again, so the registry is filled
  // to the last byte even if the cap were odd. The refused put before it must not have used up any
  // room, or this one would fail.
  EXPECT_TRUE(SpriteBytes::put("pack:b/y", std::string(SpriteBytes::kMaxTotalBytes - half, 'y'))) << "exactly the cap";
  EXPECT_EQ(SpriteBytes::roomLeft(), 0u);
  EXPECT_TRUE(SpriteBytes::put("pack:a/x", "small")) << "a replaced image frees its bytes";
  // The first image shrank from half the cap to the 5 bytes of "small", while the second still
  // holds the rest. Removing pack "b" then leaves just those 5.
  EXPECT_EQ(SpriteBytes::totalBytes(), 5 + SpriteBytes::kMaxTotalBytes - half);
  SpriteBytes::removePack("b");
  EXPECT_EQ(SpriteBytes::totalBytes(), 5u);
  SpriteBytes::clear();
  EXPECT_EQ(SpriteBytes::totalBytes(), 0u);
}

class PackCapsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that go on at the same time out of each other's
    // directories.
    root = fs::temp_directory_path() / ("wg_pack_caps_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "Packs" / "L10N");
    engine.resources().setRoot(root.string());
    savedLanguage = SharedState::state().language;
    eng::log::setQuiet(true);
    // The sink holds a pointer to this fixture and the logger outlives it, so TearDown has to
    // remove the sink before logLines is destroyed.
    eng::log::setSink([this](eng::log::Level, std::string_view l) { logLines.emplace_back(l); });
  }
  void TearDown() override {
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
    SharedState::state().language = savedLanguage;
    SpriteBytes::clear();
    fs::remove_all(root);
  }
  // The directory must already exist. Truncating lets a test replace a pack under the same path,
  // and the temporary stream closes at the end of the statement, so the bytes are on disk before
  // the next load.
  void write(const std::string& rel, const std::string& bytes) {
    std::ofstream(root / rel, std::ios::binary | std::ios::trunc) << bytes;
  }
  int logsWith(std::string_view part) const {
    return static_cast<int>(std::count_if(logLines.begin(), logLines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }

  eng::Engine engine;
  fs::path root;
  int savedLanguage = 0;
  std::vector<std::string> logLines;
};

// Covers both ways to be refused: the key pack by its sum of 80 MiB, the language pack by one
// entry of 17 MiB. Each must leave exactly one log line naming its path and no bytes in the
// registry. The language is set before openLanguagePack because it selects the file, here 3.ln.
TEST_F(PackCapsStore, AnOversizedPackIsTreatedAsMissing) {
  write("Packs/key", craftedZip(manyLargeClaims(16 * kMiB)));
  write("Packs/L10N/3.ln", craftedZip({{"game-pagefinish-3.png", "tiny", 17 * kMiB}}));
  SharedState::state().language = 3;
  ImageStore::loadKeyImages();
  ImageStore::openLanguagePack();
  EXPECT_TRUE(ImageStore::state().letterImages.empty());
  EXPECT_FALSE(ImageStore::letterImage("IMG0"));
  EXPECT_FALSE(ImageStore::state().languagePack.has_value());
  EXPECT_FALSE(ImageStore::languageImage("game-pagefinish-3"));
  EXPECT_EQ(SpriteBytes::size(), 0u);
  EXPECT_EQ(logsWith("Packs/key"), 1);
  EXPECT_EQ(logsWith("Packs/L10N/3.ln"), 1);

  // A good pack afterwards loads as usual.
  write("Packs/L10N/3.ln", craftedZip({{"game-pagefinish-3.png", "png", 3}}));
  ImageStore::openLanguagePack();
  EXPECT_TRUE(ImageStore::languageImage("game-pagefinish-3"));
}

TEST_F(PackCapsStore, APackThatDoesNotFitTheRegistryIsRefusedWhole) {
  // The registry is nearly full: the pack's two images would pass the cap together.
  ASSERT_TRUE(SpriteBytes::put("pack:other/big", std::string(SpriteBytes::kMaxTotalBytes - 10, 'x')));
  // Each image has 6 bytes and 10 are free, so the first would fit alone but both need 12. Image
  // "a" is therefore the one to look for: it would be left behind if images were stored one by one
  // until the room ran out.
  write("Packs/L10N/3.ln", craftedZip({{"a.png", "123456", 6}, {"b.png", "123456", 6}}));
  SharedState::state().language = 3;
  ImageStore::openLanguagePack();
  EXPECT_FALSE(ImageStore::state().languagePack.has_value());
  EXPECT_FALSE(SpriteBytes::has("pack:L10N/3/a")) << "not half loaded";
  EXPECT_EQ(logsWith("Packs/L10N/3.ln"), 1);

  // The file is unchanged; only the room in the registry differs, so an earlier refusal must not
  // stop a later attempt.
  SpriteBytes::removePack("other");
  ImageStore::openLanguagePack();
  EXPECT_TRUE(ImageStore::languageImage("a"));
  EXPECT_TRUE(ImageStore::languageImage("b"));
}

}  // namespace
}  // namespace game::test

/*
 * Checks how levels are grouped into packs per language, how far a pack has been played, and what
 * is read from the chapter file. The tests put a language into the shared state and counts into
 * the preferences, call the catalog, then compare its return values or the pack it left in the
 * shared state. Pack boundaries depend on the language, so it is set before asking about that
 * language's packs. Levels and packs both count from 0.
 */
#include "core/pack_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_env.h"

namespace game::test {
namespace {

using ReadChapterTest = GameEnv;

// The cases sit next to changes in pack size. In language 0, packs 4 to 49 cover levels 35 to 954,
// which is 46 packs of 20, so level 955 opens pack 50 with 40 levels. In language 1 the size
// becomes 20 at level 165 and 30 at level 365.
TEST_F(ReadChapterTest, PackEdges) {
  struct Case { int lang; int level; int pack; int start; int size; bool last; };
  const Case cases[] = {
      {0, 0, 0, 0, 5, false},     {0, 4, 0, 0, 5, true},       {0, 9, 1, 5, 5, true},
      {0, 10, 2, 10, 10, false},  {0, 19, 2, 10, 10, true},    {0, 34, 3, 20, 15, true},
      {0, 35, 4, 35, 20, false},  {0, 954, 49, 935, 20, true}, {0, 955, 50, 955, 40, false},
      {0, 994, 50, 955, 40, true}, {0, 2914, 98, 2875, 40, true},
      {1, 4, 0, 0, 5, true},      {1, 164, 16, 155, 10, true}, {1, 165, 17, 165, 20, false},
      {1, 364, 26, 345, 20, true}, {1, 365, 27, 365, 30, false}, {1, 394, 27, 365, 30, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lang << ":" << c.level);
    SharedState::state().language = c.lang;
    PackCatalog::setCurrentPack(c.level);
    EXPECT_EQ(SharedState::state().pack, c.pack);
    EXPECT_EQ(PackCatalog::packSpan(c.pack), std::make_pair(c.start, c.size));
    EXPECT_EQ(PackCatalog::endsPack(c.level), c.last);
  }
}

// For every language: packs are contiguous, each level lies in its pack, only a pack's last
// level finishes it, and the last pack ends exactly at the language's total.
TEST_F(ReadChapterTest, PacksTileEveryLanguage) {
  for (int stored : {1915, 2915}) {
    for (int lang = 0; lang < SharedState::kLanguageCount; ++lang) {
      // The stored number moves the total of language 0 only, so one pass is enough for the
      // others.
      if (lang > 0 && stored != 1915) continue;
      SCOPED_TRACE(::testing::Message() << "language " << lang << " stored " << stored);
      prefs().SetInt("MaxEnglishLevels_5_3", stored);
      SharedState::state().language = lang;
      const int total = SharedState::levelCount(), packs = SharedState::packCount();
      int next = 0;
      for (int p = 0; p < packs; ++p) {
        auto [start, size] = PackCatalog::packSpan(p);
        // Fatal on purpose: after one wrong start the later packs would fail as well. It ends the
        // whole test, not just this language.
        ASSERT_EQ(start, next);
        for (int i = 0; i < size; ++i) {
          ASSERT_EQ(PackCatalog::packOf(start + i), p);
          ASSERT_EQ(PackCatalog::endsPack(start + i), i == size - 1) << start + i;
        }
        next = start + size;
      }
      EXPECT_EQ(next, total);
      PackCatalog::setCurrentPack(total - 1);
      EXPECT_EQ(SharedState::state().pack, packs - 1);
    }
  }
}

TEST_F(ReadChapterTest, PackFromTheStoredFinishCountAndProgress) {
  PackCatalog::setCurrentPack(-1);
  EXPECT_EQ(SharedState::state().pack, 0);
  SharedState::state().language = 1;
  prefs().SetInt("Germanfinishnum", 1475);
  PackCatalog::setCurrentPack(-1);
  // 1475 finished levels fill packs 0 to 63, so 64 is one past the last valid pack index.
  EXPECT_EQ(SharedState::state().pack, 64);  // every pack finished

  struct Case { int fin; int pack; std::pair<int, int> progress; };
  SharedState::state().language = 0;
  // A finish count that stands exactly on the pack's first level reads as a full pack, not as
  // zero: 35 with pack 4 gives 20 of 20. Inside the pack it is the distance from the start, 38 -
  // 35 = 3.
  for (const Case& c : {Case{35, 4, {20, 20}}, Case{38, 4, {3, 20}}, Case{955, 50, {40, 40}}, Case{0, 0, {5, 5}}}) {
    prefs().SetInt("finishnum", c.fin);
    EXPECT_EQ(PackCatalog::packProgress(c.pack), c.progress) << c.fin;
  }
  EXPECT_FALSE(PackCatalog::endsPack(-1));
  // A negative pack index falls back to the span of pack 0.
  EXPECT_EQ(PackCatalog::packSpan(-3), std::make_pair(0, 5));
}

TEST_F(ReadChapterTest, ChapterFileAndLetterCounts) {
  auto root = std::filesystem::temp_directory_path() / "wg_core_chapter_res";
  std::filesystem::create_directories(root / "English");
  std::filesystem::copy(fixtureRoot() + "/English", root / "English",
                        std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  // The first line holds the page names and the later lines the pack names. The carriage return
  // and the blank line check that neither ends up in a name. The temporary stream closes at the
  // end of this statement, so the file is complete before it is read.
  std::ofstream(root / "English" / "English_chapter.txt") << "P 1,P 2\r\nA,B\n\nC\n";
  engine->resources().setRoot(root.string());
  prefs().SetInt("MaxEnglishLevels_5_3", 1915);
  // The level data is loaded before read(), which takes the letter counts per pack from it.
  LevelData::initLanguage(0);
  PackCatalog::read();
  EXPECT_EQ(PackCatalog::state().pageNames, (std::vector<std::string>{"P 1", "P 2"}));
  EXPECT_EQ(PackCatalog::state().packNames, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(PackCatalog::packName(2), "C");
  EXPECT_EQ(PackCatalog::packName(3), "");
  EXPECT_EQ(PackCatalog::packName(-1), "");
  EXPECT_EQ(PackCatalog::pageName(5), "");
  // Six fixture levels: pack 0 holds letters of 5, 3, 4, 3, 4; pack 1 only level 5 (4).
  ASSERT_EQ(SharedState::state().longestWordByPack.size(), 74u);
  EXPECT_EQ(SharedState::state().longestWordByPack[0], 5);
  EXPECT_EQ(SharedState::state().longestWordByPack[1], 4);
  // Packs without level data stay at 0, and a single log line covers them all.
  EXPECT_EQ(SharedState::state().longestWordByPack[2], 0);
  EXPECT_EQ(logsWith("letter counts of later packs"), 1);

  SharedState::state().language = 3;  // no chapter file: empty lists, a log line
  PackCatalog::read();
  // Reading again must also drop the English names left by the first read.
  EXPECT_TRUE(PackCatalog::state().packNames.empty());
  EXPECT_EQ(logsWith("Italy\\it_chapters"), 1);
}

}  // namespace
}  // namespace game::test

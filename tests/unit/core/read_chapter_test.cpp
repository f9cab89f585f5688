/*
 * Covers the split of levels into packs, the progress shown for a pack, and the parsing of page
 * and pack names. Input goes in through static fields of ShareClass and through stored
 * preferences; ReadChapter answers by return value or by writing ShareClass::Pack and
 * ShareClass::Maxletter. The total number of levels sets how many packs there are, and the
 * language sets their sizes. As these fields are static, each test assigns the language it needs
 * before checking that language's packs.
 */
#include "core/read_chapter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_env.h"

namespace game::test {
namespace {

using ReadChapterTest = GameEnv;

// Levels just before and after a size change catch errors of one. For language 1, pack 26 starts
// at 345 with 20 levels and so ends at 364; level 365 must then open pack 27, whose 30 levels end
// at 394.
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
    ShareClass::languenow = c.lang;
    ReadChapter::packNow(c.level);
    EXPECT_EQ(ShareClass::Pack, c.pack);
    // The span is asked for by the expected pack, so a wrong result from packNow does not also
    // fail this check.
    EXPECT_EQ(ReadChapter::packValue(c.pack), std::make_pair(c.start, c.size));
    EXPECT_EQ(ReadChapter::packFinish(c.level), c.last);
  }
}

// For every language: packs are contiguous, each level lies in its pack, only a pack's last
// level finishes it, and the last pack ends exactly at the language's total.
TEST_F(ReadChapterTest, PacksTileEveryLanguage) {
  for (int stored : {1915, 2915}) {
    for (int lang = 0; lang < ShareClass::kLanguageCount; ++lang) {
      // Only language 0 reads its total from the stored number, so repeating the others would
      // prove nothing new.
      if (lang > 0 && stored != 1915) continue;
      SCOPED_TRACE(::testing::Message() << "language " << lang << " stored " << stored);
      prefs().SetInt("MaxEnglishLevels_5_3", stored);
      ShareClass::languenow = lang;
      const int total = ShareClass::Guannum(), packs = ShareClass::Packnum();
      // Holds the first level not yet covered. Comparing it with each start finds both gaps and
      // overlaps between neighbouring packs.
      int next = 0;
      for (int p = 0; p < packs; ++p) {
        auto [start, size] = ReadChapter::packValue(p);
        ASSERT_EQ(start, next);
        for (int i = 0; i < size; ++i) {
          ASSERT_EQ(ReadChapter::packOf(start + i), p);
          ASSERT_EQ(ReadChapter::packFinish(start + i), i == size - 1) << start + i;
        }
        next = start + size;
      }
      EXPECT_EQ(next, total);
      // The highest level is total - 1, and it must select the last pack rather than one beyond
      // it.
      ReadChapter::packNow(total - 1);
      EXPECT_EQ(ShareClass::Pack, packs - 1);
    }
  }
}

TEST_F(ReadChapterTest, PackFromTheStoredFinishCountAndProgress) {
  // With -1 the pack follows from the finish count in the preferences instead of from a level.
  ReadChapter::packNow(-1);
  EXPECT_EQ(ShareClass::Pack, 0);
  ShareClass::languenow = 1;
  prefs().SetInt("Germanfinishnum", 1475);
  ReadChapter::packNow(-1);
  EXPECT_EQ(ShareClass::Pack, 64);  // every pack finished

  struct Case { int fin; int pack; std::pair<int, int> progress; };
  ShareClass::languenow = 0;
  // Count 955 lies on the first level of pack 50, and the expected progress is 40 of 40: at a
  // pack's start the full size is given. Count 38 lies three levels into pack 4, hence 3 of 20.
  for (const Case& c : {Case{35, 4, {20, 20}}, Case{38, 4, {3, 20}}, Case{955, 50, {40, 40}}, Case{0, 0, {5, 5}}}) {
    prefs().SetInt("finishnum", c.fin);
    EXPECT_EQ(ReadChapter::packProgress(c.pack), c.progress) << c.fin;
  }
  EXPECT_FALSE(ReadChapter::packFinish(-1));
  EXPECT_EQ(ReadChapter::packValue(-3), std::make_pair(0, 5));
}

TEST_F(ReadChapterTest, ChapterFileAndLetterCounts) {
  auto root = std::filesystem::temp_directory_path() / "wg_core_chapter_res";
  std::filesystem::create_directories(root / "English");
  // The temporary folder can remain from an earlier run, so existing files are overwritten instead
  // of making the copy fail.
  std::filesystem::copy(fixtureRoot() + "/English", root / "English",
                        std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  // Written after the copy, so this text replaces a chapter file that came with the fixtures. It
  // mixes both line endings and has an empty line, which must not count as a pack.
  std::ofstream(root / "English" / "English_chapter.txt") << "P 1,P 2\r\nA,B\n\nC\n";
  engine->resources().setRoot(root.string());
  // A total of 1915 gives 74 packs, the length expected of Maxletter below.
  prefs().SetInt("MaxEnglishLevels_5_3", 1915);
  ReadPuzzle::initLanguage(0);
  ReadChapter::read();
  EXPECT_EQ(ReadChapter::pagename, (std::vector<std::string>{"P 1", "P 2"}));
  EXPECT_EQ(ReadChapter::packname, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(ReadChapter::packName(2), "C");
  EXPECT_EQ(ReadChapter::packName(3), "");
  EXPECT_EQ(ReadChapter::packName(-1), "");
  EXPECT_EQ(ReadChapter::pageName(5), "");
  // Six fixture levels: pack 0 holds letters of 5, 3, 4, 3, 4; pack 1 only level 5 (4).
  ASSERT_EQ(ShareClass::Maxletter.size(), 74u);
  EXPECT_EQ(ShareClass::Maxletter[0], 5);
  EXPECT_EQ(ShareClass::Maxletter[1], 4);
  EXPECT_EQ(ShareClass::Maxletter[2], 0);
  EXPECT_EQ(logsWith("letter counts of later packs"), 1);

  ShareClass::languenow = 3;  // no chapter file: empty lists, a log line
  ReadChapter::read();
  // The three names from the English file must be gone, even though the new file could not be
  // read.
  EXPECT_TRUE(ReadChapter::packname.empty());
  EXPECT_EQ(logsWith("Italy\\it_chapters"), 1);
}

}  // namespace
}  // namespace game::test

// Picture checks of the quest panel and the dictionary in English: the game program opens the
// quest panel from the start screen, then on the board taps a word's cells, shows the meaning
// purchase and, after buying, the meaning panel (headless, virtual time, software renderer, a
// weekday on the game clock, a data folder with coins). Each picture is held against its
// reference in tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../startup/program_run.h"
#include "engine/sdl/image_compare.h"
#include "reference_picture.h"
#include "platform/prefs.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const eng::ImageTolerance kTolerance{1.0, 0.25, 32};
const char* const kScreens[] = {"english_quests", "english_meaning_prompt", "english_meaning"};

TEST(QuestDictionaryPictures, QuestPanelAndMeaningPanelMatchTheirReferences) {
  const ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  const fs::path dir = scratch.path();
  const fs::path data = dir / "data";
  fs::create_directories(data);
  {
    // A player with coins who has seen the swipe guide and the dictionary tutorial.
    plat::Prefs store;
    ASSERT_TRUE(store.open((data / "prefs.db").string()));
    store.SetInt("Totalcoin", 500);
    store.SetInt("huaciyd", 1);
    store.SetInt("havedicyd", 1);
    store.flush();
    store.close();
  }
  std::ofstream(dir / "script.txt") << "at 5 tap Start2/Canvas/Taskbtn\n"
                                    << "at 7 shot " << (dir / "english_quests.png").string() << "\n"
                                    << "at 7.5 key Escape\n"
                                    << "at 9 tap Start2/Canvas/playBtn\n"
                                    << "at 13 tap Valuebtn\n"
                                    << "at 14.5 shot " << (dir / "english_meaning_prompt.png").string() << "\n"
                                    << "at 15 tap buybtn\n"
                                    << "at 16.5 shot " << (dir / "english_meaning.png").string() << "\n"
                                    << "at 17 quit\n";
  const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2026-12-23", "--lang", "0", "--data-dir",
                                  data.string(), "--script", (dir / "script.txt").string(), "--shot-size", "540x960"},
                                 dir / "program.log");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.said("popup 'TaskPanl' opened")) << run.output;
  EXPECT_TRUE(run.said("popup 'DictionaryBuy' opened")) << run.output;
  EXPECT_TRUE(run.said("popup 'DictionaryPanl' opened")) << run.output;
  eng::ImageCompare cmp(kTolerance);
  for (const char* screen : kScreens) {
    SCOPED_TRACE(screen);
    const fs::path shot = dir / (std::string(screen) + ".png");
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (std::string(screen) + ".png");
checkAgainstReference(cmp, shot, ref, "wg_screen_" + std::string(screen));
  }
}

}  // namespace
}  // namespace game::test

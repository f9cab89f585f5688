// Picture checks of the seven-day box: the game program (headless, virtual time, software
// renderer, the game clock on a fixed day) starts on a day after a skipped one, so the box
// opens on the start screen on day 4 of the row; its pictures before the gift is opened (in
// English, German and Thai), after (English, with the close and video buttons), with
// tomorrow's gift looked at after the opening (English, German and Thai) and with day 7 looked
// at (German and Thai, its hint when to come back) are held against
// their references in tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites
// them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../startup/program_run.h"
#include "engine/sdl/image_compare.h"
#include "reference_picture.h"
#include "platform/prefs.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const eng::ImageTolerance kTolerance{1.0, 0.25, 32};

struct Case {
  int lang;
  std::string name;
  bool openGift;
  std::string lookAt = {};  // a day of the row tapped after the opening
};

TEST(SevenDayPictures, TheBoxMatchesItsReferences) {
  const std::vector<Case> cases = {{0, "english_box7", false}, {0, "english_box7_opened", true},
                                   {1, "german_box7", false}, {16, "thai_box7", false},
                                   {0, "english_box7_preview", true, "day5"},  {1, "german_box7_preview", true, "day5"},
                                   {16, "thai_box7_preview", true, "day5"},    {1, "german_box7_later", true, "day7"},
                                   {16, "thai_box7_later", true, "day7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path dir = scratch.path();
    const fs::path data = dir / "data";
    fs::create_directories(data);
    {
      // Three gifts opened, the last box shown four days ago.
      plat::Prefs store;
      ASSERT_TRUE(store.open((data / "prefs.db").string()));
      store.SetString("anzhuandate", "12/24/2026");
      store.SetString("date", "12/20/2026");
      store.SetInt("serialday4_7", 3);
      store.SetInt("Totalcoin", 200);
      store.SetInt("language", c.lang);
      store.flush();
      store.close();
    }
    const fs::path shot = dir / (c.name + ".png");
    std::ofstream script(dir / "script.txt");
    if (c.openGift) script << "at 6 tap giftboxIm\n";
    if (!c.lookAt.empty()) script << "at 7 tap " << c.lookAt << "\n";
    script << "at 8 shot " << shot.string() << "\nat 9 quit\n";
    script.close();
    const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2026-12-24", "--lang", std::to_string(c.lang),
                                    "--data-dir", data.string(), "--script", (dir / "script.txt").string(),
                                    "--shot-size", "540x960"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.said("popup 'box7' opened")) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (c.name + ".png");
checkAgainstReference(eng::ImageCompare(kTolerance), shot, ref, "wg_screen_" + c.name);
  }
}

}  // namespace
}  // namespace game::test

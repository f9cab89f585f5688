// Picture checks of the frog: the game program (headless, virtual time, software renderer,
// the game clock on a fixed weekday) opens the first frog level, where the frog's guide
// shows over the board; after its OK button the board shows the frog sitting on its letter
// cell. Both in English, German and Thai, held against their references in
// tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../startup/program_run.h"
#include "core/stored_keys.h"
#include "engine/sdl/image_compare.h"
#include "platform/prefs.h"
#include "reference_picture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const eng::ImageTolerance kTolerance{1.0, 0.25, 32};

TEST(FrogPictures, TheGuideAndTheFrogOnTheBoardMatchTheirReferences) {
  struct Case { int lang; std::string name; };
  const std::vector<Case> cases = {{0, "english"}, {1, "german"}, {16, "thai"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path dir = scratch.path();
    const fs::path data = dir / "data";
    fs::create_directories(data);
    {
      // Level 12, a frog level of the packaged configuration, is the player's next level.
      plat::Prefs store;
      ASSERT_TRUE(store.open((data / "prefs.db").string()));
      store.SetInt(keys::kFinishedLevels[static_cast<std::size_t>(c.lang)], 11);
      store.SetInt(keys::kCurrentLevel[static_cast<std::size_t>(c.lang)], 11);
      store.SetInt("huaciyd", 1);
      store.SetInt("havedicyd", 1);
      store.SetInt("Totalcoin", 120);
      store.SetInt("language", c.lang);
      store.flush();
      store.close();
    }
    const fs::path guide = dir / (c.name + "_frog_guide.png");
    const fs::path board = dir / (c.name + "_frog_board.png");
    std::ofstream script(dir / "script.txt");
    script << "at 2.5 tap Start2/Canvas/playBtn\n"
           << "at 5 shot " << guide.string() << "\n"
           << "at 5.2 tap okbtn\n"
           << "at 7 shot " << board.string() << "\nat 7.5 quit\n";
    script.close();
    const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2027-01-06", "--lang", std::to_string(c.lang),
                                    "--data-dir", data.string(), "--script", (dir / "script.txt").string(),
                                    "--shot-size", "540x960"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.said("popup 'Frogyd' opened")) << run.output;
    EXPECT_TRUE(run.said("popup 'Frogyd' closed")) << run.output;
    ASSERT_TRUE(fs::exists(guide)) << run.output;
    ASSERT_TRUE(fs::exists(board)) << run.output;
    const fs::path refs = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens";
    const eng::ImageCompare cmp(kTolerance);
    checkAgainstReference(cmp, guide, refs / (c.name + "_frog_guide.png"), "wg_screen_" + c.name + "_frog_guide");
    checkAgainstReference(cmp, board, refs / (c.name + "_frog_board.png"), "wg_screen_" + c.name + "_frog_board");
  }
}

}  // namespace
}  // namespace game::test

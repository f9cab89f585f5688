// The quit question ends the game program itself: the back key on the start screen opens it,
// Yes commits the store (the music switched off in the settings just before is on disk) and
// the process ends with status 0 before the script's later steps; a run whose script has
// steps left when it ends any other way still fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs.h"
#include "gift_not_due.h"
#include "program_run.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(QuitProgram, YesOnTheQuitQuestionFlushesTheStoreAndEndsWithStatusZero) {
  const ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  const fs::path dir = scratch.path();
  const fs::path data = dir / "data";
  const fs::path late = dir / "late.png";
  ASSERT_TRUE(giftNotDue(data));
  std::ofstream(dir / "script.txt") << "at 5 tap setBtn\n"
                                       "at 6 tap MusicIm\n"
                                       "at 7 key Escape\n"
                                       "at 8 key Escape\n"
                                       "at 9 tap Yesbtn\n"
                                       "at 30 shot " << late.string() << "\n";
  const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2027-01-06", "--lang", "0", "--data-dir", data.string(),
                                  "--script", (dir / "script.txt").string(), "--shot-size", "540x960"},
                                 dir / "program.log");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.said("popup 'quit' opened")) << run.output;
  EXPECT_TRUE(run.said("the player quit the game")) << run.output;
  EXPECT_FALSE(fs::exists(late)) << "the game ended at Yes";
  plat::Prefs store;
  ASSERT_TRUE(store.open((data / "prefs.db").string()));
  EXPECT_TRUE(store.HasKey("Music"));
  EXPECT_EQ(store.GetInt("Music"), 0);
  store.close();

  // Without the quit question the same later step is missed, and that fails the run.
  std::ofstream(dir / "script.txt") << "at 5 key Escape\nat 30 shot " << late.string() << "\n";
  const ProgramRun cut = runGame({"--headless", "--date", "2027-01-06", "--lang", "0", "--data-dir", data.string(), "--script",
                                  (dir / "script.txt").string(), "--quit-after", "10"},
                                 dir / "cut.log");
  EXPECT_EQ(cut.exitCode, 1) << cut.output;
  EXPECT_TRUE(cut.said("the run ended before the script's last step")) << cut.output;
}

}  // namespace
}  // namespace game::test

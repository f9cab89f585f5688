// Picture checks of the offerwall's treasure box: the game program (headless, virtual time,
// software renderer, the game clock on a fixed day) runs in test mode with a stand-in
// offerwall whose visit earns 300; the test button opens the wall, and when the player comes
// back the box opens on the start screen. Its pictures before opening (English, German, Thai)
// and after (English, "+ 300" with the rising coin) are held against their references in
// tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../startup/gift_not_due.h"
#include "../startup/program_run.h"
#include "engine/sdl/image_compare.h"
#include "reference_picture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const eng::ImageTolerance kTolerance{1.0, 0.25, 32};

struct Case {
  int lang;
  std::string name;
  bool open;
};

TEST(OfferwallPictures, TheTreasureBoxMatchesItsReferences) {
  const std::vector<Case> cases = {{0, "english_offerwall_box", false}, {0, "english_offerwall_box_opened", true},
                                   {1, "german_offerwall_box", false}, {16, "thai_offerwall_box", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path dir = scratch.path();
    const fs::path data = dir / "data";
    ASSERT_TRUE(giftNotDue(data));
    const fs::path shot = dir / (c.name + ".png");
    std::ofstream script(dir / "script.txt");
    script << "at 4 tap offerwallbtn\n";
    if (c.open) script << "at 9 tap openbtn\nat 10 shot " << shot.string() << "\n";
    else script << "at 9 shot " << shot.string() << "\n";
    script << "at 11 quit\n";
    script.close();
    const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2027-01-04", "--lang", std::to_string(c.lang),
                                    "--data-dir", data.string(), "--script", (dir / "script.txt").string(),
                                    "--shot-size", "540x960", "--test-mode", "--offerwall-earns", "300", "--no-ads"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.said("popup 'TapjoyCoin' opened")) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (c.name + ".png");
    checkAgainstReference(eng::ImageCompare(kTolerance), shot, ref, "wg_screen_" + c.name);
  }
}

}  // namespace
}  // namespace game::test

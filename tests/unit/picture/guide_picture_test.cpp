// Picture checks of the swipe guide: the game program (headless, virtual time, software
// renderer, the game clock on a fixed weekday) starts fresh, Play opens level 1 and the guide
// shows its text, the lifted wheel, the line and the hand; in English, German and Thai the
// pictures are held against their references in tests/fixtures/pictures/screens/;
// WG_UPDATE_PICTURES=1 rewrites them.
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

TEST(GuidePictures, TheSwipeGuideMatchesItsReferences) {
  const std::vector<std::pair<int, std::string>> cases = {{0, "english_swipe_guide"}, {1, "german_swipe_guide"},
                                                          {16, "thai_swipe_guide"}};
  for (const auto& [lang, name] : cases) {
    SCOPED_TRACE(name);
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path dir = scratch.path();
    const fs::path data = dir / "data";
    ASSERT_TRUE(giftNotDue(data));
    const fs::path shot = dir / (name + ".png");
    std::ofstream script(dir / "script.txt");
    script << "at 6 tap Start2/Canvas/playBtn\nat 10.4 shot " << shot.string() << "\nat 11 quit\n";
    script.close();
    const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2027-01-05", "--lang", std::to_string(lang),
                                    "--data-dir", data.string(), "--script", (dir / "script.txt").string(),
                                    "--shot-size", "540x960"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.said("popup 'huaciYd' opened")) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (name + ".png");
    checkAgainstReference(eng::ImageCompare(kTolerance), shot, ref, "wg_screen_" + name);
  }
}

}  // namespace
}  // namespace game::test

// Picture checks of the coin shop and the stand-in store's purchase dialog: the game program
// (headless, virtual time, software renderer, a fixed day, no ads) opens the shop from the coin
// badge on English, German and Thai level 1, and in English asks for a pack so the dialog
// shows; the pictures are held against their references in tests/fixtures/pictures/screens/;
// WG_UPDATE_PICTURES=1 rewrites them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../startup/gift_not_due.h"
#include "../startup/program_run.h"
#include "engine/sdl/image_compare.h"
#include "platform/prefs.h"
#include "reference_picture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const eng::ImageTolerance kTolerance{1.0, 0.25, 32};

struct Case {
  int lang;
  std::string name;
  bool dialog;
};

TEST(ShopPictures, TheShopAndThePurchaseDialogMatchTheirReferences) {
  const std::vector<Case> cases = {{0, "english_shop", false}, {1, "german_shop", false}, {16, "thai_shop", false},
                                   {0, "english_store_dialog", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path dir = scratch.path();
    const fs::path data = dir / "data";
    ASSERT_TRUE(giftNotDue(data));
    {
      // The swipe guide of the first level was seen: the shop is the only thing on top.
      plat::Prefs store;
      ASSERT_TRUE(store.open((data / "prefs.db").string()));
      store.SetInt("huaciyd", 1);
      store.flush();
      store.close();
    }
    const fs::path shot = dir / (c.name + ".png");
    std::ofstream script(dir / "script.txt");
    script << "at 6 tap Start2/Canvas/playBtn\nat 10 tap shop\n";
    if (c.dialog) script << "at 11 tap buy2\n";
    script << "at 12 shot " << shot.string() << "\nat 13 quit\n";
    script.close();
    const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2027-01-06", "--lang", std::to_string(c.lang),
                                    "--data-dir", data.string(), "--script", (dir / "script.txt").string(),
                                    "--shot-size", "540x960", "--no-ads"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.said("popup 'Shangc' opened")) << run.output;
    if (c.dialog) {
      EXPECT_TRUE(run.said("stand-in purchase dialog on screen for 'coins.pack03'")) << run.output;
    }
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (c.name + ".png");
    checkAgainstReference(eng::ImageCompare(kTolerance), shot, ref, "wg_screen_" + c.name);
  }
}

}  // namespace
}  // namespace game::test

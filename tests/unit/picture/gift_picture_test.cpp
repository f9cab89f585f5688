// Picture checks of the free gift panel: the game program (headless, virtual time, software
// renderer, the game clock on a fixed day) offers the gift on the start screen, the welcome
// gift of a new install in English and the regular gift in German and Thai; each is held against
// its reference in tests/fixtures/pictures/screens/ before the tap and just after it (the gift
// open, the coins it paid written under it); WG_UPDATE_PICTURES=1 rewrites them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
  bool newInstall;
  bool tap;
};

TEST(GiftPictures, ThePanelMatchesItsReferences) {
  const std::vector<Case> cases = {{0, "english_gift", true, false},  {0, "english_gift_taken", true, true},
                                   {1, "german_gift", false, false},  {1, "german_gift_taken", false, true},
                                   {16, "thai_gift", false, false},   {16, "thai_gift_taken", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path dir = scratch.path();
    const fs::path data = dir / "data";
    fs::create_directories(data);
    {
      plat::Prefs store;
      ASSERT_TRUE(store.open((data / "prefs.db").string()));
      store.SetInt("language", c.lang);
      if (!c.newInstall) {
        // A player of a week ago whose gift day has come.
        store.SetString("anzhuandate", "12/16/2026");
        store.SetFloat("lbanben", 7.0f);
        store.SetInt("Totalcoin", 200);
        store.SetString("giftday", "12/23/2026");
        store.SetString("date", "12/23/2026");
      }
      store.flush();
      store.close();
    }
    const fs::path shot = dir / (c.name + ".png");
    std::ofstream script(dir / "script.txt");
    if (c.tap) script << "at 5 tap giftiamge\nat 5.8 shot " << shot.string() << "\n";
    else script << "at 5 shot " << shot.string() << "\n";
    script << "at 7 quit\n";
    script.close();
    const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2026-12-23", "--lang", std::to_string(c.lang),
                                    "--data-dir", data.string(), "--script", (dir / "script.txt").string(),
                                    "--shot-size", "540x960"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.said("popup 'GiftPanl' opened")) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (c.name + ".png");
    checkAgainstReference(eng::ImageCompare(kTolerance), shot, ref, "wg_screen_" + c.name);
  }
}

}  // namespace
}  // namespace game::test

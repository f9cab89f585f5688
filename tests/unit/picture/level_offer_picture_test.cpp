// Picture checks of the level-start offers and of the shop with its special-offer row: the
// game program (headless, virtual time, software renderer, the stand-in store, a fixed day)
// shows "LevelSpecial" and "NormalTwenty" on the start screen, the shop opened from the coin
// badge on the board while an offer window runs, and, for an offer without a time limit, the
// shop's offer row and the offer of the day without their countdowns; in English, German and
// Thai where the look depends on the language. The pictures are held against their references
// in tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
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

// The offer row's countdown follows the run's time of day; its few pixels stay well inside
// the share of pixels allowed to differ.
const eng::ImageTolerance kTolerance{1.0, 0.25, 32};

enum class Screen { LevelOffer, TwentyOffer, Shop, DailyOffer };

struct Case {
  int lang;
  std::string name;
  Screen screen;
  bool noTimeLimit;
  const char* popup;  // the popup the run must log as opened
};

TEST(LevelOfferPictures, TheLevelOffersAndTheShopsOfferRowMatchTheirReferences) {
  const std::vector<Case> cases = {
      {0, "english_level_offer", Screen::LevelOffer, false, "LevelSpecial"},
      {1, "german_level_offer", Screen::LevelOffer, false, "LevelSpecial"},
      {16, "thai_level_offer", Screen::LevelOffer, false, "LevelSpecial"},
      {0, "english_twenty_level_offer", Screen::TwentyOffer, false, "NormalTwenty"},
      {1, "german_twenty_level_offer", Screen::TwentyOffer, false, "NormalTwenty"},
      {16, "thai_twenty_level_offer", Screen::TwentyOffer, false, "NormalTwenty"},
      {0, "english_shop_offer", Screen::Shop, false, "Shangc"},
      {1, "german_shop_offer", Screen::Shop, false, "Shangc"},
      {16, "thai_shop_offer", Screen::Shop, false, "Shangc"},
      {0, "english_shop_offer_no_limit", Screen::Shop, true, "Shangc"},
      {0, "english_offer_no_limit", Screen::DailyOffer, true, "Spesale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path dir = scratch.path();
    const fs::path data = dir / "data";
    ASSERT_TRUE(giftNotDue(data));
    {
      plat::Prefs store;
      ASSERT_TRUE(store.open((data / "prefs.db").string()));
      store.SetString("anzhuandate", "01/03/2027");
      store.SetString("date", "01/06/2027");  // the seven-day box was shown today
      store.SetInt("Totalcoin", 500);
      store.SetInt("language", c.lang);
      store.SetInt("finishnum", 5);
      store.SetInt("nowL", 5);
      for (const char* key : {"huaciyd", "hintyd", "havedicyd"}) store.SetInt(key, 1);
      store.SetInt("NewLevelsNoticed_5_3", 1);
      store.SetInt("appOpen5_1", 5);  // not the day's second run
      if (c.noTimeLimit) store.SetInt("specialoffertimecontroltype5_2", 0);
      store.flush();
      store.close();
    }
    const fs::path shot = dir / (c.name + ".png");
    std::ofstream script(dir / "script.txt");
    switch (c.screen) {
      case Screen::LevelOffer:
      case Screen::TwentyOffer:
        script << "at 6 open " << c.popup << "\nat 8 shot " << shot.string() << "\nat 9 quit\n";
        break;
      case Screen::Shop:
        script << "at 6 tap Start2/Canvas/playBtn\nat 10 tap shop\nat 12 shot " << shot.string() << "\nat 13 quit\n";
        break;
      case Screen::DailyOffer:
        script << "at 6 tap Imagetran\nat 8 shot " << shot.string() << "\nat 9 quit\n";
        break;
    }
    script.close();
    const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2027-01-06", "--lang", std::to_string(c.lang),
                                    "--data-dir", data.string(), "--script", (dir / "script.txt").string(),
                                    "--shot-size", "540x960", "--config-url", "none", "--no-ads"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.said(std::string("popup '") + c.popup + "' opened")) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (c.name + ".png");
    checkAgainstReference(eng::ImageCompare(kTolerance), shot, ref, "wg_screen_" + c.name);
  }
}

}  // namespace
}  // namespace game::test

// Picture checks of the offers: the game program (headless, virtual time, software renderer,
// the game clock on a fixed day) shows the offer of the day opened from its badge on the start
// screen (and its pack-19 form), the level board with the lucky-time banner on the discount day
// of a player in India (hints at half price), and the new-levels and hint-discount notices on
// the start screen, in English, German and
// Thai where a player of that language sees them; the pictures are held against their
// references in tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
#include <gtest/gtest.h>

#include <cstdlib>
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

// The banner's countdown follows the time of day of the run; its few pixels stay well inside
// the share of pixels allowed to differ.
const eng::ImageTolerance kTolerance{1.0, 0.25, 32};

// What a picture shows.
enum class Screen { Offer, OfferTwenty, LuckyTime, NewLevels, HintDiscount };

struct Case {
  int lang;
  std::string name;
  Screen screen;
  const char* popup;  // the popup the run must log as opened ("" = none)
};

class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~EnvironmentValue() {
    if (old_.empty())
      ::unsetenv(name_);
    else
      ::setenv(name_, old_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string old_;
};

TEST(OfferPictures, TheOffersAndTheLuckyTimeBannerMatchTheirReferences) {
  const std::vector<Case> cases = {
      {0, "english_offer", Screen::Offer, "Spesale"},
      {1, "german_offer", Screen::Offer, "Spesale"},
      {16, "thai_offer", Screen::Offer, "Spesale"},
      {0, "english_offer_twenty", Screen::OfferTwenty, "SpesaleTwenty"},
      {0, "english_lucky_time", Screen::LuckyTime, ""},
      {1, "german_lucky_time", Screen::LuckyTime, ""},
      {16, "thai_lucky_time", Screen::LuckyTime, ""},
      {0, "english_new_levels", Screen::NewLevels, "NewLevelsTanChuang"},
      {0, "english_hint_discount", Screen::HintDiscount, "hintDiscount"},
      {1, "german_hint_discount", Screen::HintDiscount, "hintDiscount"},
      {16, "thai_hint_discount", Screen::HintDiscount, "hintDiscount"},
  };
  // A player in India (the packaged configuration ends its hint discount on 1 September 2010).
  const EnvironmentValue country("LC_ALL", "en_IN.UTF-8");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path dir = scratch.path();
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const bool discountDay = c.screen == Screen::LuckyTime || c.screen == Screen::HintDiscount;
    const bool onBoard = c.screen == Screen::LuckyTime;
    const std::string day = discountDay ? "2010-09-01" : "2027-01-06";
    {
      plat::Prefs store;
      ASSERT_TRUE(store.open((data / "prefs.db").string()));
      store.SetString("anzhuandate", discountDay ? "08/20/2010" : "01/03/2027");
      store.SetString("date", discountDay ? "09/01/2010" : "01/06/2027");  // the seven-day box was shown today
      store.SetInt("Totalcoin", 500);
      store.SetInt("language", c.lang);
      store.SetInt("finishnum", 5);
      store.SetInt("nowL", 5);
      for (const char* key : {"huaciyd", "hintyd", "havedicyd"}) store.SetInt(key, 1);
      store.SetInt("discounttype4_6", 1);
      if (c.screen == Screen::LuckyTime) store.SetString("discounthinttime4_4", "09/01/2010");  // the notice was seen
      if (c.screen == Screen::OfferTwenty) {
        store.SetInt("drdata", 3);  // today's offer was chosen already: pack 19
        store.SetInt("TodayspecialId", 19);
        store.SetInt("appOpen5_1", 5);  // not the day's second run, which shows the level offer
      }
      if (c.screen == Screen::NewLevels) {
        store.SetInt("MaxEnglishLevels_5_3", 5);  // the levels grow past the 5 finished
      } else {
        store.SetInt("NewLevelsNoticed_5_3", 1);
      }
      store.flush();
      store.close();
    }
    const fs::path shot = dir / (c.name + ".png");
    std::ofstream script(dir / "script.txt");
    if (onBoard)
      script << "at 6 tap Start2/Canvas/playBtn\nat 11 shot " << shot.string() << "\nat 12 quit\n";
    else if (c.screen == Screen::Offer || c.screen == Screen::OfferTwenty)
      script << "at 6 tap Imagetran\nat 8 shot " << shot.string() << "\nat 9 quit\n";
    else
      script << "at 7 shot " << shot.string() << "\nat 8 quit\n";
    script.close();
    const ProgramRun run = runGame({"--headless", "--verbose", "--date", day, "--lang", std::to_string(c.lang),
                                    "--data-dir", data.string(), "--script", (dir / "script.txt").string(),
                                    "--shot-size", "540x960", "--config-url", "none"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    if (*c.popup) {
      EXPECT_TRUE(run.said(std::string("popup '") + c.popup + "' opened")) << run.output;
    }
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (c.name + ".png");
    checkAgainstReference(eng::ImageCompare(kTolerance), shot, ref, "wg_screen_" + c.name);
  }
}

}  // namespace
}  // namespace game::test

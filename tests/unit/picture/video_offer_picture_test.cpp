// Picture checks of the rewarded-video offers: the game program (headless, virtual time,
// software renderer, a fixed day, the stand-in ad library and offerwall) opens
//  - the free-coins popup with the offerwall, after the shop is left through its close button
//    by a player with few levels finished;
//  - the free-coins popup counting down, from the ad button while the next free video is 10
//    minutes away;
//  - the rate-for-coins popup, after the shop is left by a player with 80 levels finished;
//  - the video hint popup, opened by the script;
//  - the word-meaning video offer (the meaning prompt of a found word closed) and, after the
//    video, its follow-up (English only: the meanings exist in English only);
// the first four in English, German and Thai. Each picture is held
// against its reference in tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../startup/gift_not_due.h"
#include "../startup/program_run.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "engine/sdl/image_compare.h"
#include "platform/prefs.h"
#include "reference_picture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const eng::ImageTolerance kTolerance{1.0, 0.25, 32};
constexpr eng::DateTime kDay{2027, 1, 6, 0, 0, 0};

struct Case {
  int lang;
  std::string name;
  std::function<void(plat::Prefs&)> prepare;
  std::string steps;     // script lines before the picture
  float shotAt;
  std::string popup;     // the popup the picture shows
};

const char* const kLanguagePrefix[] = {"english", "german", "thai"};
const int kLanguages[] = {0, 1, 16};

// The guides and the daily introduction were seen: the offer is the only popup.
void seenGuides(plat::Prefs& p) {
  p.SetInt("huaciyd", 1);
  p.SetInt("havedicyd", 1);
  p.SetInt("hintyd", 1);
  p.SetInt("mulhintLV", -1);
  p.SetInt("buykeyyd4_6", -1);
  p.SetString(keys::kDailyDate, "01/06/2027");
}

// The next free video ten minutes after the program starts (on the day it runs on; shorter
// than any wait the configuration sets).
std::string tenMinutesAhead() {
  eng::date::setStartDay(kDay);
  return eng::date::toDateTime(eng::date::addSeconds(eng::date::now(), 600));
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (int i = 0; i < 3; ++i) {
    const std::string prefix = kLanguagePrefix[i];
    const std::string finished = keys::kFinishedLevels[static_cast<std::size_t>(kLanguages[i])];
    out.push_back({kLanguages[i], prefix + "_free_coins_offerwall", seenGuides,
                   "at 6 tap Start2/Canvas/playBtn\nat 10 tap shop\nat 12 tap guanbtn\n", 14, "VideoWatch"});
    out.push_back({kLanguages[i], prefix + "_free_coins_waiting",
                   [](plat::Prefs& p) {
                     seenGuides(p);
                     p.SetString(keys::kFreeVideoTime, tenMinutesAhead());
                   },
                   "at 6 tap Start2/Canvas/playBtn\nat 10 tap ADbtn\n", 12, "VideoWatch"});
    out.push_back({kLanguages[i], prefix + "_rate_coins",
                   [finished](plat::Prefs& p) {
                     seenGuides(p);
                     p.SetInt(finished, 80);
                   },
                   "at 6 tap Start2/Canvas/playBtn\nat 10 tap shop\nat 12 tap guanbtn\n", 14, "FreePanl"});
    // No screen opens the video hint popup; the script does (its time is up: "Get It").
    out.push_back({kLanguages[i], prefix + "_video_hint", seenGuides,
                   "at 6 tap Start2/Canvas/playBtn\nat 10 open jilitishi\n", 12, "jilitishi"});
  }
  // The meanings exist in English only: a found word's cells tapped, the meaning prompt closed,
  // then the video watched to its end.
  const std::string meaning = "at 6 tap Start2/Canvas/playBtn\nat 10 swipe SAW\nat 12 tap Valuebtn\nat 14 tap guanbtn\n";
  out.push_back({0, "english_meaning_video_offer", seenGuides, meaning, 15.5f, "VideoWatchGetJieShi"});
  out.push_back({0, "english_meaning_video_done", seenGuides, meaning + "at 16 tap watchbtn\nat 23 tap closebtn\n", 25,
                 "AfterVideoWatchGetJieShi"});
  return out;
}

TEST(VideoOfferPictures, TheOfferPopupsMatchTheirReferences) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path dir = scratch.path();
    const fs::path data = dir / "data";
    ASSERT_TRUE(giftNotDue(data));
    {
      plat::Prefs store;
      ASSERT_TRUE(store.open((data / "prefs.db").string()));
      c.prepare(store);
      store.flush();
      store.close();
    }
    const fs::path shot = dir / (c.name + ".png");
    std::ofstream script(dir / "script.txt");
    script << c.steps << "at " << c.shotAt << " shot " << shot.string() << "\nat " << c.shotAt + 1 << " quit\n";
    script.close();
    const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2027-01-06", "--lang", std::to_string(c.lang),
                                    "--data-dir", data.string(), "--script", (dir / "script.txt").string(),
                                    "--shot-size", "540x960", "--ads", "--store", "--config-url", "none"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.said("popup '" + c.popup + "' opened")) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (c.name + ".png");
    checkAgainstReference(eng::ImageCompare(kTolerance), shot, ref, "wg_screen_" + c.name);
  }
}

}  // namespace
}  // namespace game::test

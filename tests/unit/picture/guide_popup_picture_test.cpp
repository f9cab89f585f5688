// Picture checks of the guides and the level skip on the board, in English, German and Thai:
// the game program (headless, virtual time, software renderer, a weekday on the game clock)
// starts on a level where the guide is due (a data folder made for it), Play opens the board
// and the script makes the guide appear (a wrong swipe for the basic hint guide and the skip
// offer). Each picture is held against its reference in tests/fixtures/pictures/screens/;
// WG_UPDATE_PICTURES=1 rewrites them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../startup/program_run.h"
#include "core/shared_state.h"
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
  int level;
  std::vector<std::pair<std::string, int>> stored;  // besides the level and the guides seen
  std::string steps;                                // script lines after Play, before the picture
  float shotAt;
  std::string popup;                                // the popup the picture shows
  bool play = true;                                 // Play opens the board first
};

void runCase(const Case& c) {
  SCOPED_TRACE(c.name);
  const ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  const fs::path dir = scratch.path();
  const fs::path data = dir / "data";
  fs::create_directories(data);
  {
    plat::Prefs store;
    ASSERT_TRUE(store.open((data / "prefs.db").string()));
    const std::string prefix = c.lang == 0 ? "" : SharedState::kLanguageNames[static_cast<std::size_t>(c.lang)];
    store.SetInt(prefix + "finishnum", c.level);
    store.SetInt(c.lang == 0 ? "nowL" : prefix + "NowL", c.level);
    store.SetInt("language", c.lang);
    store.SetInt("huaciyd", 1);
    store.SetInt("havedicyd", 1);
    store.SetInt("Totalcoin", 300);
    // Today's seven-day box was shown and opened.
    store.SetString("date", "01/05/2027");
    store.SetString("box7paid", "01/05/2027|30|0");
    // Today's daily challenge was announced already.
    store.SetString("dailydate", "01/05/2027");
    store.SetString("giftday", "01/01/2030");  // no free gift is due
    for (const auto& [key, value] : c.stored) store.SetInt(key, value);
    store.flush();
    store.close();
  }
  const fs::path shot = dir / (c.name + ".png");
  std::ofstream script(dir / "script.txt");
  if (c.play) script << "at 6 tap Start2/Canvas/playBtn\n";
  script << c.steps << "at " << c.shotAt << " shot " << shot.string() << "\nat "
         << c.shotAt + 0.5f << " quit\n";
  script.close();
  const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2027-01-05", "--lang", std::to_string(c.lang),
                                  "--data-dir", data.string(), "--script", (dir / "script.txt").string(), "--shot-size",
                                  "540x960"},
                                 dir / "program.log");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.said("popup '" + c.popup + "' opened")) << run.output;
  ASSERT_TRUE(fs::exists(shot)) << run.output;
  const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (c.name + ".png");
  checkAgainstReference(eng::ImageCompare(kTolerance), shot, ref, "wg_screen_" + c.name);
}

// The hint tools' guides seen, so only the one a case wants opens.
const std::vector<std::pair<std::string, int>> kSeen = {{"hintyd", 1}, {"mulhintLV", -1}, {"buykeyyd4_6", -1}};

std::vector<std::pair<std::string, int>> seenBut(const std::string& key) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& kv : kSeen)
    if (kv.first != key) out.push_back(kv);
  return out;
}

TEST(GuidePopupPictures, TheBasicHintGuideAfterAWrongSwipe) {
  // A replay of level 1 after two finished levels: the hint guide is due.
  const auto stored = seenBut("hintyd");
  for (const Case& c : std::vector<Case>{{0, "english_hint_guide", 0, stored, "at 9 swipe SW\n", 10.5f, "hintyd"},
                                          {1, "german_hint_guide", 0, stored, "at 9 swipe IS\n", 10.5f, "hintyd"},
                                          {16, "thai_hint_guide", 0, stored, "at 9 swipe ยน\n", 10.5f, "hintyd"}}) {
    Case k = c;
    k.stored.push_back({k.lang == 0 ? "finishnum" : SharedState::kLanguageNames[static_cast<std::size_t>(k.lang)] + "finishnum", 2});
    runCase(k);
  }
}

TEST(GuidePopupPictures, TheMultiLetterHintGuideOnItsFirstOffer) {
  const auto stored = seenBut("mulhintLV");
  for (const Case& c : std::vector<Case>{{0, "english_multi_hint_guide", 40, stored, "", 9.f, "hintyd"},
                                          {1, "german_multi_hint_guide", 40, stored, "", 9.f, "hintyd"},
                                          {16, "thai_multi_hint_guide", 40, stored, "", 9.f, "hintyd"}})
    runCase(c);
}

TEST(GuidePopupPictures, TheBoughtKeysGuideBeforeAndAfterItsFreePurchase) {
  auto stored = seenBut("buykeyyd4_6");
  stored.push_back({"buykeyyd4_6", 16});
  for (const Case& c : std::vector<Case>{{0, "english_keys_guide", 20, stored, "", 9.f, "buyKeyYd"},
                                          {0, "english_keys_guide_bought", 20, stored, "at 9 tap buykeybtn\n", 11.f, "buyKeyYd"},
                                          {1, "german_keys_guide", 20, stored, "", 9.f, "buyKeyYd"},
                                          {1, "german_keys_guide_bought", 20, stored, "at 9 tap buykeybtn\n", 11.f, "buyKeyYd"},
                                          {16, "thai_keys_guide", 20, stored, "", 9.f, "buyKeyYd"},
                                          {16, "thai_keys_guide_bought", 20, stored, "at 9 tap buykeybtn\n", 11.f, "buyKeyYd"}})
    runCase(c);
}

TEST(GuidePopupPictures, TheSkipOfferAfterTheLastWrongSwipe) {
  // Levels of five letters and three words: the offer opens at the 45th wrong swipe.
  auto stored = kSeen;
  stored.push_back({"skiplevelnum4_4", 44});
  for (const Case& c : std::vector<Case>{{0, "english_skip", 121, stored, "at 9 swipe NE\n", 10.5f, "Skiplevel"},
                                          {1, "german_skip", 121, stored, "at 9 swipe CE\n", 10.5f, "Skiplevel"},
                                          {16, "thai_skip", 123, stored, "at 9 swipe วก\n", 10.5f, "Skiplevel"}})
    runCase(c);
}

TEST(GuidePopupPictures, TheHelpPagesOverTheStartScreen) {
  // The settings open the pages; here the script opens them on the start screen.
  const std::string open = "at 5 open Help\n";
  const std::string next = open + "at 6 tap nextbtn\n";
  const std::string last = next + "at 7 tap nextbtn\n";
  for (const Case& c : std::vector<Case>{{0, "english_help", 0, kSeen, open, 6.8f, "Help", false},
                                          {0, "english_help_page2", 0, kSeen, next, 7.f, "Help", false},
                                          {0, "english_help_page3", 0, kSeen, last, 8.f, "Help", false},
                                          {1, "german_help", 0, kSeen, open, 6.8f, "Help", false},
                                          {1, "german_help_page3", 0, kSeen, last, 8.f, "Help", false},
                                          {16, "thai_help", 0, kSeen, open, 6.8f, "Help", false},
                                          {16, "thai_help_page2", 0, kSeen, next, 7.f, "Help", false}})
    runCase(c);
}

}  // namespace
}  // namespace game::test

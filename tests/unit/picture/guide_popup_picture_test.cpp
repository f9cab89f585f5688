// Picture checks of the guides and the level skip on the board, in English, German and Thai:
// the game program (headless, virtual time, software renderer, a weekday on the game clock)
// starts on a level where the guide is due (a data folder made for it), Play opens the board
// and the script makes the guide appear (a wrong swipe for the basic hint guide and the skip
// offer). Each picture is held against its reference in tests/fixtures/pictures/screens/;
// WG_UPDATE_PICTURES=1 rewrites them.
#include <sstream>

#include "core/shared_state.h"
#include "platform/text.h"
#include "program_pictures.h"

namespace game::test {
namespace {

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
  PictureRun run;
  run.lang = c.lang;
  run.date = "2027-01-05";
  const std::string prefix = c.lang == 0 ? "" : SharedState::kLanguageNames[static_cast<std::size_t>(c.lang)];
  run.ints = {{prefix + "finishnum", c.level}, {c.lang == 0 ? "nowL" : prefix + "NowL", c.level},
              {"huaciyd", 1}, {"havedicyd", 1}, {"Totalcoin", 300}};
  run.ints.insert(run.ints.end(), c.stored.begin(), c.stored.end());
  // Today's seven-day box was shown and opened, today's daily challenge announced, no free gift due.
  run.strings = {{"date", "01/05/2027"}, {"box7paid", "01/05/2027|30|0"}, {"dailydate", "01/05/2027"},
                 {"giftday", "01/01/2030"}};
  if (c.play) run.script.push_back("at 6 tap Start2/Canvas/playBtn");
  for (const std::string& line : plat::text::lines(c.steps))
    if (!line.empty()) run.script.push_back(line);
  std::ostringstream shot, quit;
  shot << "at " << c.shotAt << " shot " << c.name;
  quit << "at " << c.shotAt + 0.5f << " quit";
  run.script.insert(run.script.end(), {shot.str(), quit.str()});
  run.logged = {"popup '" + c.popup + "' opened"};
  takeAndCheckPictures(run);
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

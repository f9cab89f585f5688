/*
 * Tests the state shared by the whole game and the functions around it: which preference key
 * belongs to which language, how many levels and packs there are, and what happens when daily
 * mode, language or mask change. A test writes fields of SharedState::state() directly or calls a
 * setter, then looks at preferences, recorded hook calls and raised events. Writing a field only
 * prepares a situation; the setters are what run hooks and raise events. The state object survives
 * between tests, so callbacks are taken off before their test returns.
 */
#include "core/shared_state.h"

#include <gtest/gtest.h>

#include "game_env.h"

namespace game::test {
namespace {

using ShareClassTest = GameEnv;

// Every key is compared in full because progress is saved under it. The spellings follow no single
// pattern, as "FrenchnowL" and "GermanNowL" show, so they cannot be derived from the language
// name.
TEST_F(ShareClassTest, KeyNamesPerLanguage) {
  struct Case { int lang; const char* fin; const char* nowl; const char* word; const char* ew; const char* spe; const char* rate; };
  const Case cases[] = {
      {0, "finishnum", "nowL", "FinishWord", "Ewkey", "spelevel", "RateL"},
      {1, "Germanfinishnum", "GermanNowL", "GermanFinishWord", "GermanEwkey", "Germanspelevel", "GermanRateL"},
      {2, "Frenchfinishnum", "FrenchnowL", "FrenchFinishWord", "FrenchEwkey", "Frenchspelevel", "FrenchRateL"},
      {10, "Hungrayfinishnum", "HungrayNowL", "HungrayFinishWord", "HungrayEwkey", "Hungrayspelevel", "HungrayRateL"},
      {16, "Thailandfinishnum", "ThailandNowL", "ThailandFinishWord", "ThailandEwkey", "Thailandspelevel", "ThailandRateL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    SharedState::state().language = c.lang;
    EXPECT_EQ(SharedState::finishedLevelsKey(), c.fin);
    EXPECT_EQ(SharedState::currentLevelKey(), c.nowl);
    EXPECT_EQ(SharedState::foundWordsKey(), c.word);
    EXPECT_EQ(SharedState::bonusWordsKey(), c.ew);
    EXPECT_EQ(SharedState::specialLevelKey(), c.spe);
    EXPECT_EQ(SharedState::rateLevelKey(), c.rate);
  }
  // Display name and key prefix differ here: "Hungary" against "Hungray" in the keys above.
  // Changing the prefix would cut players off from their saved progress.
  EXPECT_EQ(SharedState::kLanguageNames[10], "Hungary");
}

TEST_F(ShareClassTest, BonusKeyIsTheDailyOneDuringTheDailyChallenge) {
  // The flag is set straight in the state, since only the choice of key is under test.
  SharedState::state().dailyBoard = true;
  for (int lang : {0, 1, 10, 16}) {
    SharedState::state().language = lang;
    EXPECT_EQ(SharedState::bonusWordsKey(), "EnglishBonusW") << lang;
  }
}

// Stored totals count for language 0 only and stop at 2915. Raising the total from 1915 to 2315
// adds 400 levels, or ten packs of 40, which takes 74 packs to 84. For language 1 the levels from
// 365 to 1474 make 37 packs of 30 after the first 27, so 64.
TEST_F(ShareClassTest, LevelAndPackTotals) {
  struct Case { int lang; int storedEnglish; int levels; int packs; };
  const Case cases[] = {
      {0, 1915, 1915, 74}, {0, 2315, 2315, 84}, {0, 2915, 2915, 99}, {0, 5000, 2915, 99},
      {1, 0, 1475, 64},    {2, 0, 1235, 56},    {8, 0, 875, 44},     {14, 0, 1325, 59},
      {15, 0, 485, 31},    {16, 0, 635, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lang << "/" << c.storedEnglish);
    prefs().SetInt("MaxEnglishLevels_5_3", c.storedEnglish);
    SharedState::state().language = c.lang;
    EXPECT_EQ(SharedState::levelCount(), c.levels);
    EXPECT_EQ(SharedState::packCount(), c.packs);
  }
}

TEST_F(ShareClassTest, DailyGameRaisesOnlyOnChange) {
  std::vector<std::string> seen;
  coreHooks().initDailySave = [&] { seen.push_back("save"); };
  // Hook and event write to the same list, so the list also proves their order.
  auto token = SharedState::state().onDailyModeChanged.add([&] { seen.push_back("event"); });
  // Daily mode is already off, so nothing may be recorded.
  SharedState::setDailyGame(false);
  EXPECT_TRUE(seen.empty());
  SharedState::setDailyGame(true);
  SharedState::setDailyGame(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"save", "event"}));
  SharedState::setDailyGame(false);
  // Leaving daily mode adds an event but no second save.
  EXPECT_EQ(seen, (std::vector<std::string>{"save", "event", "event"}));
  EXPECT_FALSE(SharedState::dailyGame());
  SharedState::state().onDailyModeChanged.remove(token);
}

// One call has to update the state, select the matching strings, reload the sprites and tell the
// listeners. Both calls here change the language, 0 to 1 and then 1 to 0, so each counter ends at
// 2.
TEST_F(ShareClassTest, LanguageSetterSelectsStringsAndRaisesChange) {
  int changes = 0, reloads = 0;
  coreHooks().reloadLanguageSprites = [&] { ++reloads; };
  auto token = SharedState::state().onStateChanged.add([&] { ++changes; });
  SharedState::setLanguage(1);
  EXPECT_EQ(SharedState::currentLanguage(), 1);
  EXPECT_EQ(engine->strings().current(), "German");
  EXPECT_EQ(SharedState::languageName(), "German");
  SharedState::setLanguage(17);  // out of range: English, with a log line
  EXPECT_EQ(SharedState::currentLanguage(), 0);
  EXPECT_EQ(engine->strings().current(), "English");
  EXPECT_GE(logsWith("outside 0..16"), 1);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(reloads, 2);
  EXPECT_FALSE(prefs().HasKey("language"));  // the setter never stores it
  // The lambda holds a reference to a local counter and would dangle if the event kept it.
  SharedState::state().onStateChanged.remove(token);
}

// A bad number in the preferences is read as 0; 12 shows that a valid one passes unchanged.
TEST_F(ShareClassTest, StoredLanguageOutOfRangeReadsEnglish) {
  for (int bad : {-1, 17, 99}) {
    prefs().SetInt("language", bad);
    EXPECT_EQ(SharedState::storedLanguage(), 0) << bad;
  }
  prefs().SetInt("language", 12);
  EXPECT_EQ(SharedState::storedLanguage(), 12);
}

TEST_F(ShareClassTest, MaskIsFoundUnderCanvasAndMissingMaskStillRaises) {
  std::vector<bool> raised;
  auto token = SharedState::state().onMaskShown.add([&](bool f) { raised.push_back(f); });
  SharedState::showDimmingMask(true);  // no mask anywhere
  EXPECT_EQ(SharedState::dimmingMask(), nullptr);

  auto canvas = engine->persistentRoot()->addChild("Canvas");
  // The mask is found by this name below "Canvas", so renaming either object would leave the
  // screen without its mask.
  auto mask = canvas->addChild("zhepanl");
  mask->setActive(false);
  SharedState::showDimmingMask(true);
  EXPECT_EQ(SharedState::dimmingMask(), mask.get());
  EXPECT_TRUE(mask->activeSelf());
  SharedState::showDimmingMask(false);
  EXPECT_FALSE(mask->activeSelf());
  // Three calls, three entries: the first came from the call that had no mask to show.
  EXPECT_EQ(raised, (std::vector<bool>{true, true, false}));
  SharedState::state().onMaskShown.remove(token);
}

TEST_F(ShareClassTest, RateAndEmailOnTheDesktop) {
  int pauseType = 0;
  std::vector<std::string> opened;
  coreHooks().setAdPauseType = [&](int t) { pauseType = t; };
  coreHooks().openUrl = [&](const std::string& u) { opened.push_back(u); return true; };

  // Nothing but the stored mark, the pause type and one sound is expected here; the list of opened
  // addresses stays empty.
  SharedState::rate();
  EXPECT_EQ(prefs().GetInt("rted"), 1);
  EXPECT_EQ(pauseType, 1);
  EXPECT_EQ(played(), std::vector<int>{0});
  EXPECT_TRUE(opened.empty());

  // Without an address the function returns before it opens a mail link.
  SharedState::emailSupport();  // no support address configured
  EXPECT_TRUE(opened.empty());

  SharedState::state().supportEmail = "help@example.org";
  prefs().SetInt("finishnum", 4);
  // Level 0 is replaced by the stored count of 4 plus 1, so the text reads level 5. Any other
  // level is simply raised by one, as 8 becomes 9 below.
  SharedState::state().level = 0;  // level 0 reports the finish count + 1
  EXPECT_NE(SharedState::supportMailBody().find("Level:5(3)\n"), std::string::npos);
  SharedState::state().level = 8;
  const std::string body = SharedState::supportMailBody();
  EXPECT_EQ(body.rfind(std::string(10, '\n'), 0), 0u);
  EXPECT_NE(body.find("Level:9(3)\n"), std::string::npos);
  EXPECT_NE(body.find("Level Language:English\n"), std::string::npos);
  SharedState::emailSupport();
  ASSERT_EQ(opened.size(), 1u);
  // The at sign becomes %40 and the space %20. Searching backwards from position 0 makes this a
  // test for the start of the string.
  EXPECT_EQ(opened[0].rfind("mailto:help%40example.org?subject=Game%20Support3&body=", 0), 0u);
  EXPECT_EQ(opened[0].find('\n'), std::string::npos);
  // Puts back the empty address that the first half of this test depends on.
  SharedState::state().supportEmail.clear();
}

}  // namespace
}  // namespace game::test

/*
 * Exercises the static game state in ShareClass: preference key names, level and pack totals,
 * daily mode, language choice, the mask object, and the rating and support mail actions. Tests
 * replace hooks with lambdas that record calls, subscribe to events, run one action and compare
 * what was recorded, often including its order. ShareClass and its events outlive a test, so a
 * subscription is removed at the end of the test that made it.
 */
#include "core/share_class.h"

#include <gtest/gtest.h>

#include "game_env.h"

namespace game::test {
namespace {

using ShareClassTest = GameEnv;

// The key spellings are not regular: French has "FrenchnowL" where German has "GermanNowL". They
// are the names that progress is stored under, so tidying one would make existing saves
// unreadable.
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
    ShareClass::languenow = c.lang;
    EXPECT_EQ(ShareClass::FINISHNUM(), c.fin);
    EXPECT_EQ(ShareClass::NOWL(), c.nowl);
    EXPECT_EQ(ShareClass::FINISHWORD(), c.word);
    EXPECT_EQ(ShareClass::EWKEY(), c.ew);
    EXPECT_EQ(ShareClass::SPELEVEL(), c.spe);
    EXPECT_EQ(ShareClass::RATEL(), c.rate);
  }
  // The language name is spelled differently from the "Hungray" key prefix, so neither can be
  // built from the other.
  EXPECT_EQ(ShareClass::languestr[10], "Hungary");
}

// While isDayGame is set, the language plays no part in the key and all four languages share one.
TEST_F(ShareClassTest, BonusKeyIsTheDailyOneDuringTheDailyChallenge) {
  ShareClass::isDayGame = true;
  for (int lang : {0, 1, 10, 16}) {
    ShareClass::languenow = lang;
    EXPECT_EQ(ShareClass::EWKEY(), "EnglishBonusW") << lang;
  }
}

// In language 0 the total is the stored number, held to 2915, so 5000 gives 2915. The pack count
// follows: 1915 - 955 leaves 960 levels, which is 24 packs of 40 after the first 50, so 74. The
// other languages store 0 here to show that their totals do not come from this key.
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
    ShareClass::languenow = c.lang;
    EXPECT_EQ(ShareClass::Guannum(), c.levels);
    EXPECT_EQ(ShareClass::Packnum(), c.packs);
  }
}

// Switching on runs the save hook before the event, so listeners find the daily save set up.
// Switching off raises the event alone, and setting the current value again does nothing.
TEST_F(ShareClassTest, DailyGameRaisesOnlyOnChange) {
  std::vector<std::string> seen;
  coreHooks().initDailySave = [&] { seen.push_back("save"); };
  auto token = ShareClass::dailyStateEvent.add([&] { seen.push_back("event"); });
  ShareClass::setDailyGame(false);
  EXPECT_TRUE(seen.empty());
  ShareClass::setDailyGame(true);
  ShareClass::setDailyGame(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"save", "event"}));
  ShareClass::setDailyGame(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"save", "event", "event"}));
  EXPECT_FALSE(ShareClass::DailyGame());
  // The callback refers to the local vector, so it must be gone before this function returns.
  ShareClass::dailyStateEvent.remove(token);
}

TEST_F(ShareClassTest, LanguageSetterSelectsStringsAndRaisesChange) {
  int changes = 0, reloads = 0;
  coreHooks().reloadLanguageSprites = [&] { ++reloads; };
  auto token = ShareClass::changeEvent.add([&] { ++changes; });
  ShareClass::setLanguageNow(1);
  EXPECT_EQ(ShareClass::languageNow(), 1);
  EXPECT_EQ(engine->strings().current(), "German");
  EXPECT_EQ(ShareClass::Getlanguage(), "German");
  ShareClass::setLanguageNow(17);  // out of range: English, with a log line
  // The fallback from 1 to 0 goes through the full change: it raises the event and reloads the
  // sprites, which makes two of each in total.
  EXPECT_EQ(ShareClass::languageNow(), 0);
  EXPECT_EQ(engine->strings().current(), "English");
  EXPECT_GE(logsWith("outside 0..16"), 1);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(reloads, 2);
  EXPECT_FALSE(prefs().HasKey("language"));  // the setter never stores it
  ShareClass::changeEvent.remove(token);
}

// Both ends are covered: -1 and 17 are the nearest values outside 0 to 16.
TEST_F(ShareClassTest, StoredLanguageOutOfRangeReadsEnglish) {
  for (int bad : {-1, 17, 99}) {
    prefs().SetInt("language", bad);
    EXPECT_EQ(ShareClass::storedLanguage(), 0) << bad;
  }
  prefs().SetInt("language", 12);
  EXPECT_EQ(ShareClass::storedLanguage(), 12);
}

TEST_F(ShareClassTest, MaskIsFoundUnderCanvasAndMissingMaskStillRaises) {
  std::vector<bool> raised;
  auto token = ShareClass::zhepanlEvent.add([&](bool f) { raised.push_back(f); });
  ShareClass::zhepanlset(true);  // no mask anywhere
  // No mask exists yet, so the getter gives null, but listeners are still told; that is the first
  // true in the final list.
  EXPECT_EQ(ShareClass::zhepanl(), nullptr);

  auto canvas = engine->persistentRoot()->addChild("Canvas");
  auto mask = canvas->addChild("zhepanl");
  // Starts inactive, so the lookup must also find hidden objects and the call has to switch it on.
  mask->setActive(false);
  ShareClass::zhepanlset(true);
  EXPECT_EQ(ShareClass::zhepanl(), mask.get());
  EXPECT_TRUE(mask->activeSelf());
  ShareClass::zhepanlset(false);
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_EQ(raised, (std::vector<bool>{true, true, false}));
  ShareClass::zhepanlEvent.remove(token);
}

// On the desktop, rate() records the rating and sets the pause type but opens no page.
TEST_F(ShareClassTest, RateAndEmailOnTheDesktop) {
  int pauseType = 0;
  std::vector<std::string> opened;
  coreHooks().setAdPauseType = [&](int t) { pauseType = t; };
  coreHooks().openUrl = [&](const std::string& u) { opened.push_back(u); return true; };

  ShareClass::rate();
  EXPECT_EQ(prefs().GetInt("rted"), 1);
  EXPECT_EQ(pauseType, 1);
  EXPECT_EQ(played(), std::vector<int>{0});
  EXPECT_TRUE(opened.empty());

  ShareClass::Email();  // no support address configured
  EXPECT_TRUE(opened.empty());

  ShareClass::supportEmail = "help@example.org";
  prefs().SetInt("finishnum", 4);
  // The finish count is 4, so the mail says level 5.
  ShareClass::guan = 0;  // level 0 reports the finish count + 1
  EXPECT_NE(ShareClass::EmailBody().find("Level:5(3)\n"), std::string::npos);
  // Levels count from 0 inside the game and from 1 in the mail, so 8 is written as 9.
  ShareClass::guan = 8;
  const std::string body = ShareClass::EmailBody();
  // rfind with position 0 tests only the beginning: the body opens with ten line breaks.
  EXPECT_EQ(body.rfind(std::string(10, '\n'), 0), 0u);
  EXPECT_NE(body.find("Level:9(3)\n"), std::string::npos);
  EXPECT_NE(body.find("Level Language:English\n"), std::string::npos);
  ShareClass::Email();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("mailto:help%40example.org?subject=Game%20Support3&body=", 0), 0u);
  // The line breaks of the body must arrive encoded, as a raw one would break the link.
  EXPECT_EQ(opened[0].find('\n'), std::string::npos);
  // Static, so it is emptied again for tests that expect no address.
  ShareClass::supportEmail.clear();
}

}  // namespace
}  // namespace game::test

/*
 * Checks the prices, switches, level schedules and texts that a strategy object answers from its
 * configuration document, and the built-in values used when the document says nothing. A typical
 * test edits the packaged JSON, sends it through the real parser and installs the result into an
 * object of its own. The answers also depend on stored preferences, session state and the clock,
 * so tests set these before they ask. A few tests go through ConfigLoader and the current object
 * instead, which accepts just one document per process.
 */
#include "config/strategy_values.h"

#include <functional>

#include "config/config_loader.h"
#include "config/config_parser.h"
#include "config/strategy_defaults.h"
#include "app/strategy_hooks.h"
#include "board/board_hooks.h"
#include "core/core_hooks.h"
#include "core/stored_keys.h"
#include "config_env.h"

namespace game::test {
namespace {

using nlohmann::json;
namespace d = strategy_defaults;

// Fixture holding one strategy object at a time. Installing again destroys the previous one, so a
// reference from an earlier install must not be used afterwards.
class StrategyValuesTest : public ConfigEnv {
 protected:
  // Installs `doc` into a fresh strategy object owned by the test.
  StrategyValues& install(const json& doc) {
    auto r = ConfigParser::parse(doc.dump());
    EXPECT_TRUE(r.config) << r.error;
    strategy = std::make_unique<StrategyValues>();
    if (r.config) strategy->install(std::move(*r.config));
    return *strategy;
  }
  // The smallest document the tests use: both top-level sections exist but are empty, so every
  // answer has to come from a built-in value.
  static json minimal() { return json{{"Update", json::object()}, {"Strategies", json::object()}}; }
  std::unique_ptr<StrategyValues> strategy;
};

TEST_F(StrategyValuesTest, LoadPackagedDefaultInstallsAndExtendsEnglishLevels) {
  ASSERT_TRUE(loadPackagedDefault());
  auto& s = StrategyValues::current();
  EXPECT_TRUE(s.hasDocument());
  EXPECT_EQ(s.configuredEnglishLevels(), 2915);
  // The two keys keep the English level count after and before the extension: 1915 levels grow by
  // 1000 to 2915.
  EXPECT_EQ(prefs().GetInt("MaxEnglishLevels_5_3"), 2915);
  EXPECT_EQ(prefs().GetInt("BeforeExtandMaxEnglishLevels_5_3"), 1915);
  // A second document in the same process is refused.
  EXPECT_FALSE(ConfigLoader::installText(packagedText()));
}

TEST_F(StrategyValuesTest, MissingOrBrokenPackagedDefaultKeepsBuiltInValues) {
  engine->resources().setRoot(std::string(WG_TEST_FIXTURES) + "/res");   // holds no Config/
  EXPECT_FALSE(ConfigLoader::loadPackagedDefault());
  EXPECT_EQ(logsWith("packaged default \"Config/BeanConfig\" is missing"), 1);
  EXPECT_FALSE(StrategyValues::current().hasDocument());
  // With nothing installed, the current object still answers, from the built-in defaults.
  EXPECT_EQ(StrategyValues::current().hintPrice(), d::kHintPrice);
}

// The same answers with the packaged default, with a document that lacks every optional
// member, and with no document at all: the offline player plays the same game.
TEST_F(StrategyValuesTest, DefaultsAgreeAcrossPackagedMinimalAndNoDocument) {
  // Group 9 and level 40 are set so that the switches can answer 1: each compares the group with
  // its limit, and the multi-letter hint also needs level 30.
  prefs().SetInt("usertype4_0", 9);
  SharedState::state().level = 40;
  struct Probe {
    const char* name;
    std::function<int(StrategyValues&)> ask;
    int expect;
  };
  // The price list for four to seven letters starts at index 0 for four letters, so six letters
  // expect index 2. Switch answers are turned into int, so that one table can hold them beside the
  // prices.
  const Probe probes[] = {
      {"GethintPrice", [](StrategyValues& s) { return s.hintPrice(); }, d::kHintPrice},
      {"GetKeyNumPrice", [](StrategyValues& s) { return s.letterFrequencyPrice(); }, d::kNumberPrice},
      {"UfoCoin", [](StrategyValues& s) { return s.ufoCoins(); }, d::kUfoCoins},
      {"GetInitCoins", [](StrategyValues& s) { return s.initialCoins(); }, d::kInitCoins},
      {"skipCoin", [](StrategyValues& s) { return s.skipCoins(); }, d::kSkipLevelsCoins},
      {"GetLetterHintsCoins(3)", [](StrategyValues& s) { return s.letterHintCoins(3); }, 150},
      {"GetLetterHintsCoins(6)", [](StrategyValues& s) { return s.letterHintCoins(6); }, d::kLetterHintsCoins4_7[2]},
      {"GetDefinition(0)", [](StrategyValues& s) { return s.definitionPrice(0); }, d::kDefinition0_7[0]},
      {"GetDefinition(7)", [](StrategyValues& s) { return s.definitionPrice(7); }, d::kDefinition0_7[7]},
      {"getSpewCoin", [](StrategyValues& s) { return s.specialWordCoins(); }, d::kSpecialWordCoins},
      {"questActive", [](StrategyValues& s) { return int(s.questActive()); }, 1},
      {"fbactive", [](StrategyValues& s) { return int(s.facebookActive()); }, 1},
      {"MulActive", [](StrategyValues& s) { return int(s.multiLetterHintActive()); }, 1},
      {"dailyChallengeForGroup", [](StrategyValues& s) { return int(s.dailyChallengeForGroup()); }, 1},
      {"DiscountStoptime.year", [](StrategyValues& s) { return s.hintDiscountEnd().year; }, 2010},
  };
  StrategyValues none;
  // The fixture owns this object, so the test must not call install again while the loop below
  // uses the reference. That is why the minimal document gets a separate object.
  StrategyValues& packaged = install(packagedJson());
  auto minimalObject = std::make_unique<StrategyValues>();
  minimalObject->install(*ConfigParser::parse(minimal().dump()).config);
  for (const auto& p : probes) {
    EXPECT_EQ(p.ask(none), p.expect) << p.name << " without a document";
    EXPECT_EQ(p.ask(packaged), p.expect) << p.name << " with the packaged default";
    EXPECT_EQ(p.ask(*minimalObject), p.expect) << p.name << " with a minimal document";
  }
}

TEST_F(StrategyValuesTest, SwitchesCompareGroupAsDocumented) {
  struct Case {
    const char* member;
    int value, group;
    std::function<bool(StrategyValues&)> ask;
    bool expect;
  };
  // Level 30 is just enough for the multi-letter hint, so its rows are decided by the group
  // comparison alone.
  SharedState::state().level = 30;
  // The comparisons differ at equality. Quest needs the group strictly below the switch, so 4
  // against 4 is off and 4 against 5 is on; LetterHints also accepts the equal group. A
  // LetterHints value of -1 shuts out even group 0.
  const Case cases[] = {
      {"Quest_enable", 4, 4, [](StrategyValues& s) { return s.questActive(); }, false},
      {"Quest_enable", 5, 4, [](StrategyValues& s) { return s.questActive(); }, true},
      {"Facebook_enable", 0, 0, [](StrategyValues& s) { return s.facebookActive(); }, false},
      {"DailyChallenge_enable", 10, 9, [](StrategyValues& s) { return s.dailyChallengeForGroup(); }, true},
      {"LetterHints_enable", 4, 4, [](StrategyValues& s) { return s.multiLetterHintActive(); }, true},
      {"LetterHints_enable", -1, 0, [](StrategyValues& s) { return s.multiLetterHintActive(); }, false},
      {"UFO_Enable", 3, 4, [](StrategyValues& s) { return s.frogActive(); }, false},
  };
  for (const auto& c : cases) {
    json doc = packagedJson();
    doc["Strategies"][c.member] = c.value;
    prefs().SetInt("usertype4_0", c.group);
    EXPECT_EQ(c.ask(install(doc)), c.expect) << c.member << "=" << c.value << " g=" << c.group;
  }
}

TEST_F(StrategyValuesTest, MulActiveNeedsLevel30AndNotTheStoppedLevel) {
  auto& s = install(packagedJson());
  SharedState::state().level = 29;
  EXPECT_FALSE(s.multiLetterHintActive());
  SharedState::state().level = 31;
  EXPECT_TRUE(s.multiLetterHintActive());
  // The stored level equals the current one, 31, which turns the hint off although the level and
  // group conditions still hold.
  prefs().SetInt("mulhintLV", 31);
  EXPECT_FALSE(s.multiLetterHintActive());
}

TEST_F(StrategyValuesTest, FrogLevelsInOtherLanguage) {
  json doc = packagedJson();
  // Single levels are listed one by one, and the regular ones start at 20 and repeat every 7: 20,
  // 27, 34. Levels 21 and 22 fall between two steps and 8 comes before the start.
  doc["Strategies"]["UFO_Levels"]["Other"] = {{"SingleLevels", "5,9"}, {"Regular_StartLevel", 20}, {"Regular_LevelIntervel", 7}};
  auto& s = install(doc);
  SharedState::state().language = 1;
  for (int level : {5, 9, 20, 27, 34, 21, 22, 8}) {
    // The session level counts from zero, so level 5 of the schedule is stored as 4.
    SharedState::state().level = level - 1;
    const bool frog = level == 5 || level == 9 || level == 20 || level == 27 || level == 34;
    EXPECT_EQ(s.frogActive(), frog) << "level " << level;
  }
  // Level 27 is on the schedule, but 30 levels are already finished, so replaying it brings no
  // frog.
  prefs().SetInt(SharedState::finishedLevelsKey(), 30);
  SharedState::state().level = 26;   // level 27, finished before
  EXPECT_FALSE(s.frogActive());
}

TEST_F(StrategyValuesTest, HintPriceTakesTestPriceAndLuckyFactor) {
  json doc = packagedJson();
  doc["Strategies"]["User_type"]["NoPay_User"]["Hint_Price"] = 25;
  auto& s = install(doc);
  EXPECT_EQ(s.hintPrice(), 25);
  // The test price takes the place of the document's 25 before the factor is applied, so half
  // price is 10, not half of 25.
  prefs().SetInt("hintpirce5_0", 20);
  EXPECT_EQ(s.hintPrice(), 20);
  StrategyValues::state().luckyHintFactor = [] { return std::optional<float>(0.5f); };
  EXPECT_EQ(s.hintPrice(), 10);
}

TEST_F(StrategyValuesTest, PriceSetFollowsUserType) {
  json doc = packagedJson();
  doc["Strategies"]["User_type"]["Pay_User"]["Number_Price"] = 70;
  doc["Strategies"]["User_type"]["NoPay_User"]["Number_Price"] = 40;
  EXPECT_EQ(install(doc).letterFrequencyPrice(), 40);
  // The document is the same as before, so only the stored purchase moves the price from 40 to 70.
  prefs().SetInt(keys::kHighSales, 9);   // a player who bought is the paying type
  EXPECT_EQ(install(doc).letterFrequencyPrice(), 70);
}

TEST_F(StrategyValuesTest, ListAnswers) {
  json doc = packagedJson();
  auto& nopay = doc["Strategies"]["User_type"]["NoPay_User"];
  nopay["LetterHints_Coins4_7"] = {11, 12, 13, 14};
  nopay["Definition0_7"] = {0, 1, 2, 3, 4, 5, 6, 7};
  doc["Strategies"]["SkipLevel"]["SkipLevelsTimes_Letter_Words_X"] = {2, 4};
  auto& s = install(doc);
  // The index is the letter count minus 4: four letters read 11, seven read 14.
  EXPECT_EQ(s.letterHintCoins(4), 11);
  EXPECT_EQ(s.letterHintCoins(7), 14);
  EXPECT_EQ(s.letterHintCoins(9), 14);   // beyond the list: the 7-letter price
  EXPECT_EQ(s.definitionPrice(5), 5);
  // Counts outside 0 to 7 are held to the nearest end of the list: 12 reads entry 7 and -1 reads
  // entry 0.
  EXPECT_EQ(s.definitionPrice(12), 7);
  EXPECT_EQ(s.definitionPrice(-1), 0);
  // 5 times 6 gives 30, and each listed multiplier yields one price: 30 times 2 is 60, 30 times 4
  // is 120.
  EXPECT_EQ(s.skipPrices(5, 6), (std::vector<int>{60, 120}));
}

TEST_F(StrategyValuesTest, PackageRewardRanges) {
  json doc = packagedJson();
  // The number before the colon is the last pack the range covers: pack 10 still gets 100-150,
  // pack 11 moves on to 200-300. Pack 31 is past both entries and falls back to the range from 90
  // to 100.
  doc["Strategies"]["User_type"]["NoPay_User"]["Package_reward"] = {"10:100-150", "30:200-300"};
  auto& s = install(doc);
  struct Case {
    int pack, lo, hi;
  };
  for (const Case c : {Case{5, 100, 150}, Case{10, 100, 150}, Case{11, 200, 300}, Case{31, 90, 100}}) {
    SharedState::state().pack = c.pack;
    // The reward may differ from call to call, so it is asked for fifty times and checked against
    // bounds. The upper bound is exclusive: 100-150 pays 149 at most.
    for (int i = 0; i < 50; ++i) {
      const int v = s.packageReward();
      EXPECT_GE(v, c.lo) << "pack " << c.pack;
      EXPECT_LT(v, c.hi) << "pack " << c.pack;
    }
  }
}

TEST_F(StrategyValuesTest, SpecialWordCoinsByLevelAndTest) {
  json doc = packagedJson();
  auto& sw = doc["Strategies"]["SpecialWord"];
  // Level is the upper limit of a tier: level 50 gets 5 coins, level 250 is past 100 and gets 10,
  // and level 600 is past both and gets 2.
  sw["Set"] = json::array({{{"Level", 100}, {"Coins", 5}}, {{"Level", 500}, {"Coins", 10}}});
  sw["Test"] = json::array({{{"Level", 100000}, {"Coins", 7}}});
  sw["TestCountry"] = "in,br";
  sw["TestTime"] = "2024/05/01-2024/05/31";
  auto& s = install(doc);
  // One day after the test period ends, so "br" is paid from Set like any other country.
  eng::date::setFixedNow({2024, 6, 1, 12, 0, 0});
  struct Case {
    const char* country;
    int level, expect;
  };
  for (const Case c : {Case{"us", 250, 10}, Case{"us", 600, 2}, Case{"us", 50, 5}, Case{"br", 250, 10}}) {
    s.country = c.country;
    SharedState::state().level = c.level;
    EXPECT_EQ(s.specialWordCoins(), c.expect) << c.country << " " << c.level;
  }
  // The closing day of the period still counts at 23:00. The Test tier needs both the date and a
  // listed country, so "us" keeps 10 coins on the same evening.
  eng::date::setFixedNow({2024, 5, 31, 23, 0, 0});
  s.country = "br";
  EXPECT_EQ(s.specialWordCoins(), 7);
  s.country = "us";
  EXPECT_EQ(s.specialWordCoins(), 10);
}

TEST_F(StrategyValuesTest, RatePromptType) {
  json doc = packagedJson();
  // Levels and types are paired by position: level 10 asks with type 1, level 30 with type 2.
  doc["Strategies"]["Review"]["TypeArr"][0] = {{"Country", ""}, {"Level", "10,30"}, {"Type", "1,2"}};
  auto& s = install(doc);
  ASSERT_EQ(s.reviewType, 0);   // no country code yet: group 0
  // The session level is zero-based, so 29 means level 30, which is listed with type 2.
  SharedState::state().level = 29;
  prefs().SetInt(SharedState::rateLevelKey(), 12);
  EXPECT_EQ(s.reviewPromptType(), 2);
  // The last prompt is now recorded at this same level, so the player is not asked a second time.
  prefs().SetInt(SharedState::rateLevelKey(), 29);
  EXPECT_EQ(s.reviewPromptType(), -1);
  prefs().SetInt(SharedState::rateLevelKey(), 0);
  // This is level 31, which is not in the list, so there is no prompt even with the record
  // cleared.
  SharedState::state().level = 30;
  EXPECT_EQ(s.reviewPromptType(), -1);
  // Level 10 is listed, so here it is the "rted" mark alone that stops the prompt.
  SharedState::state().level = 9;
  prefs().SetInt("rted", 1);
  EXPECT_EQ(s.reviewPromptType(), -1);
  EXPECT_EQ(s.reviewText(1), doc["Strategies"]["Review"]["Content"][1].get<std::string>());
  EXPECT_EQ(s.reviewText(7), "");
}

TEST_F(StrategyValuesTest, UpdatePromptTexts) {
  json doc = packagedJson();
  // Versions are compared without their dot: "5.6" matches 56 in the list, and "6.0" equals the
  // current version 60, so no reminders are left.
  doc["Update"]["Type"] = json::array({{{"RemindTimes", 3}, {"RemindVersion", "55,56"}}});
  doc["Update"]["Current_Version"] = 60;
  auto& s = install(doc);
  SharedState::state().appVersion = "5.6";
  EXPECT_EQ(s.updateRemindTimes(), 3);
  SharedState::state().appVersion = "6.0";
  prefs().SetInt("remindversion4_0", 2);
  EXPECT_EQ(s.updateRemindTimes(), 0);
  EXPECT_TRUE(prefs().HasKey("remindversion4_0"));   // deleted as up to date, then stored as 0
  EXPECT_EQ(prefs().GetInt("remindversion4_0"), 0);
  // Language 6 is Danish, the same index that picks DK in the popup text test below.
  SharedState::state().language = 6;
  const auto texts = s.updatePopupTexts();
  EXPECT_EQ(texts[0], "NY VERSION");
  EXPECT_EQ(texts[2], doc["Update"]["Popup"]["Button"]["DK"].get<std::string>());
  EXPECT_EQ(s.newAppId(), doc["Update"]["NewAppID"].get<std::string>());
}

TEST_F(StrategyValuesTest, PopupTextByLanguageAndOfferTiers) {
  LocalizedText b;
  b.US = "us";
  b.NL = "nl";
  b.DK = "dk";
  b.TH = "th";
  EXPECT_EQ(b.getValue(5), "nl");
  EXPECT_EQ(b.getValue(6), "dk");
  EXPECT_EQ(b.getValue(16), "th");
  // An index past the last language falls back to US, but a known language without a text, such as
  // index 3, gives an empty string and not the US one.
  EXPECT_EQ(b.getValue(17), "us");
  EXPECT_EQ(b.getValue(3), "");
  SpecialOfferPrices small;
  LargeSpecialOfferPrices big;
  // The same tier number means different prices in the two tables: 7 is the 0.99 list in the small
  // offers and the 49.99 list in the large ones. A tier that was never filled gives an empty list.
  small.price0_99 = PriceList{PriceChance{1}};
  big.price49_99 = PriceList{PriceChance{4}, PriceChance{6}};
  EXPECT_EQ(small.getValue(7).size(), 1u);
  EXPECT_EQ(big.getValue(7).size(), 2u);
  EXPECT_TRUE(big.getValue(3).empty());
}

TEST_F(StrategyValuesTest, AskFriendsTexts) {
  json doc = packagedJson();
  doc["Strategies"]["AskFriends_words"]["US"] = "Help me! #words #fun";
  // The link is appended as it is, so the space that separates it from the text has to be part of
  // the link.
  StrategyValues::state().shareLink = " https://example.org/w";
  auto& s = install(doc);
  EXPECT_EQ(s.askFriendsText(), "Help me! #words #fun https://example.org/w");
  // The short text ends before the first hashtag, drops the space in front of it and carries no
  // link.
  EXPECT_EQ(s.askFriendsShortText(), "Help me!");
}

TEST_F(StrategyValuesTest, DiscountEndAndEnglishCount) {
  struct Case {
    int discount, english;
    eng::DateTime end;
    int count;
  };
  // The discount number is a date written as year, month and day, valid to the last second of that
  // day: 20190315 ends on 15 March 2019 at 23:59:59. Zero gives the built-in end in 2010. An
  // English count of zero or below falls back to 1915.
  const Case cases[] = {
      {20190315, 2415, {2019, 3, 15, 23, 59, 59}, 2415},
      {0, 0, {2010, 9, 1, 23, 59, 59}, 1915},
      {20200229, -5, {2020, 2, 29, 23, 59, 59}, 1915},
      {20200101, 999999, {2020, 1, 1, 23, 59, 59}, 2915},   // never past the shipped levels
  };
  for (const auto& c : cases) {
    json doc = packagedJson();
    doc["Strategies"]["Test_India_HintDiscount_V4_6"] = c.discount;
    doc["Strategies"]["Level_English_enable_NEW"] = c.english;
    auto& s = install(doc);
    EXPECT_EQ(s.hintDiscountEnd(), c.end) << c.discount;
    EXPECT_EQ(s.englishLevelCount(), c.count) << c.english;
  }
}

TEST_F(StrategyValuesTest, FreeVideoLimitsByDaysSinceInstall) {
  json doc = packagedJson();
  doc["Strategies"]["Video"]["NoPay"] = json::array({{{"Days", 3}, {"Times", 5}, {"Time_Interval", 30}},
                                                     {{"Days", 10}, {"Times", 8}, {"Time_Interval", 20}}});
  doc["Strategies"]["Video"]["NoPaycoin"] = 15;
  eng::date::setFixedNow({2024, 1, 11, 10, 0, 0});
  struct Case {
    const char* installed;
    int times, minutes;
  };
  // A tier covers fewer days than its Days value. Installed on the 10th, one day ago, takes the
  // first tier; on the 8th, three days ago, already misses Days 3 and takes the second; on the
  // 1st, ten days ago, misses both and gets 12 and 60.
  for (const Case c : {Case{"01/08/2024", 8, 20}, Case{"01/10/2024", 5, 30}, Case{"01/01/2024", 12, 60}}) {
    // Clears what the previous row's install wrote, so that the values checked come from this row.
    resetGameState<PlayerStrategyState>();
    prefs().SetString("anzhuandate", c.installed);
    install(doc);
    EXPECT_EQ(PlayerStrategy::state().freeVideoCap, c.times) << c.installed;
    EXPECT_EQ(PlayerStrategy::state().freeVideoMinutes, c.minutes) << c.installed;
    EXPECT_EQ(PlayerStrategy::state().freeVideoCoins, 15);
  }
  // A player in the video test keeps the stored values.
  prefs().SetInt("videonumber5_0", 11);
  prefs().SetInt("videotimeinterval5_0", 45);
  prefs().SetInt("videotimes5_0", 7);
  prefs().SetInt("videocoins5_0", 30);
  // Without the stored test values this player, installed ten days ago, would get 12 videos, 60
  // minutes and the document's 15 coins.
  install(doc);
  EXPECT_EQ(PlayerStrategy::state().freeVideoMinutes, 45);
  EXPECT_EQ(PlayerStrategy::state().freeVideoCap, 7);
  EXPECT_EQ(PlayerStrategy::state().freeVideoCoins, 30);
}

TEST_F(StrategyValuesTest, OfferTable) {
  struct Case {
    int id, expectId;
    float now, old;
    const char* extra;
    int coins;
  };
  // Ids without an offer of their own, here 23 and 0, take pack 10 with all its values, and the
  // stored pack becomes 10 as well.
  const Case cases[] = {
      {9, 9, 0.99f, 1.99f, "100", 500},      {15, 15, 49.99f, 139.99f, "180", 35000},
      {16, 16, 1.99f, 4.39f, "120", 1100},   {19, 19, 1.99f, 39.99f, "1900", 10000},
      {23, 10, 1.99f, 3.99f, "100", 1000},   {0, 10, 1.99f, 3.99f, "100", 1000},
  };
  for (const auto& c : cases) {
    PlayerStrategy::setOffer(c.id);
    EXPECT_EQ(PlayerStrategy::state().offerPack, c.expectId) << c.id;
    EXPECT_FLOAT_EQ(PlayerStrategy::state().offerPrice, c.now) << c.id;
    EXPECT_FLOAT_EQ(PlayerStrategy::state().offerOldPrice, c.old) << c.id;
    EXPECT_EQ(PlayerStrategy::state().offerExtra.value_or(""), c.extra) << c.id;
    EXPECT_EQ(PlayerStrategy::state().offerCoins, c.coins) << c.id;
  }
}

TEST_F(StrategyValuesTest, CurrentIsAWeakHandle) {
  {
    // Constructing the object makes it the current one, and its destruction clears the handle, so
    // no dangling pointer remains after the scope.
    StrategyValues a;
    EXPECT_EQ(eng::Current<StrategyValues>::current(), &a);
  }
  EXPECT_EQ(eng::Current<StrategyValues>::current(), nullptr);
  // The handle only looks up, while StrategyValues::current() creates an object when there is
  // none; that object is then found through the handle too.
  StrategyValues& made = StrategyValues::current();
  EXPECT_EQ(eng::Current<StrategyValues>::current(), &made);
}

TEST_F(StrategyValuesTest, WiredHooksAnswerTheDocument) {
  json doc = packagedJson();
  auto& nopay = doc["Strategies"]["User_type"]["NoPay_User"];
  nopay["Hint_Price"] = 33;
  nopay["Number_Price"] = 44;
  doc["Strategies"]["SpecialWord"]["Set"] = json::array({{{"Level", 100000}, {"Coins", 6}}});
  ASSERT_TRUE(ConfigLoader::installText(doc.dump()));
  // Both hook tables are emptied first, so the answers below can only come from the wiring under
  // test.
  resetGameState<BoardHooks>();
  resetGameState<CoreHooks>();
  wireStrategyHooks();
  SharedState::state().level = 3;
  EXPECT_EQ(boardHooks().hintPrice(), 33);
  EXPECT_EQ(boardHooks().letterFrequencyPrice(), 44);
  EXPECT_EQ(boardHooks().specialWordCoins(), 6);
  // This hook runs the other way: core code calls it and the value lands in the strategy state.
  coreHooks().setFbFlag(1);
  EXPECT_TRUE(StrategyValues::state().facebookRestoreFlag);
  // Emptied again so that the wired hooks are not left behind for a later test.
  resetGameState<BoardHooks>();
  resetGameState<CoreHooks>();
}

}  // namespace
}  // namespace game::test

// The daily-challenge decision, the reminders and the lucky-time factor, as other subsystems
// will call them.
#include "config/strategy_schedules.h"

#include "config/config_parser.h"
#include "config/strategy_values.h"
#include "config_env.h"
#include "core/core_hooks.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"

namespace game::test {
namespace {

using nlohmann::json;

// Fixture that fixes the clock at 10:00 on 20 March 2024 and replaces four strategy hooks with
// recorders, so a test reads back what the schedules asked for and nothing is really opened,
// restarted or sent.
class StrategySchedulesTest : public ConfigEnv {
 protected:
  void SetUp() override {
    ConfigEnv::SetUp();
    eng::date::setFixedNow({2024, 3, 20, 10, 0, 0});
    auto& s = StrategyValues::state();
    s.openDailyIntroduction = [this] { ++introductions; };
    s.restartDailySave = [this](const std::string& previous) { restarts.push_back(previous); };
    // The two notice hooks order their arguments differently: here the delay comes second and the
    // text last, in the banner hook the text comes third and the delay last. Both are stored in
    // the same Notice shape; a bar has no kind, so it gets 0.
    s.sendBarNotice = [this](int id, long long delay, const std::string&, const std::string& text) {
      bars.push_back({false, id, 0, delay, text});
    };
    s.sendBannerNotice = [this](int id, int kind, const std::string& text, const std::string&, long long delay) {
      banners.push_back({true, id, kind, delay, text});
    };
  }
  // Goes through the text form and the real parser, so edited members meet the normal reading
  // rules. When parsing fails the test is marked failed but still gets an object, one without a
  // document. The next call destroys the object returned before, so don't keep its reference.
  StrategyValues& install(const json& doc) {
    auto r = ConfigParser::parse(doc.dump());
    EXPECT_TRUE(r.config) << r.error;
    strategy = std::make_unique<StrategyValues>();
    if (r.config) strategy->install(std::move(*r.config));
    return *strategy;
  }
  // Puts one text under all 17 language codes, so the expected notice text does not depend on the
  // language in force.
  static json sentence(const std::string& text) {
    json t = json::object();
    for (const char* l : {"US", "DE", "FR", "IT", "ES", "DK", "NL", "PT", "PL", "SE", "HU", "CZ", "NO", "FI", "JP", "RU", "TH"})
      t[l] = text;
    return t;
  }
  int introductions = 0;
  std::vector<std::string> restarts;
  std::vector<StrategySchedules::Notice> bars, banners;
  std::unique_ptr<StrategyValues> strategy;
};

TEST_F(StrategySchedulesTest, DailyChallengeOpensOnceThenAdvancesEachNewDay) {
  install(packagedJson());
  prefs().SetInt(keys::kFinishedLevels[0], 40);
  // True is returned for the introduction only: the advance on the next day also changes the
  // stored state, yet answers false.
  EXPECT_TRUE(StrategySchedules::decideDailyChallenge());
  EXPECT_EQ(introductions, 1);
  EXPECT_TRUE(SharedState::dailyGame());
  EXPECT_EQ(prefs().GetString(keys::kDailyDate), "03/20/2024");
  // The same day: nothing new.
  EXPECT_FALSE(StrategySchedules::decideDailyChallenge());
  EXPECT_EQ(introductions, 1);
  EXPECT_TRUE(restarts.empty());
  // The next day, after yesterday's level was started.
  prefs().SetString(keys::kDailyDateLevel, "1");
  prefs().SetString(keys::kDailyBonusWords, "ONE");
  prefs().SetInt(keys::kDailyButtonTapped, 1);
  eng::date::setFixedNow({2024, 3, 21, 9, 0, 0});
  EXPECT_FALSE(StrategySchedules::decideDailyChallenge());
  EXPECT_EQ(prefs().GetInt(keys::kDailyLevel), 1);
  EXPECT_FALSE(prefs().HasKey(keys::kDailyDateLevel));
  EXPECT_FALSE(prefs().HasKey(keys::kDailyBonusWords));
  EXPECT_EQ(prefs().GetInt(keys::kDailyButtonTapped), 0);
  EXPECT_EQ(prefs().GetString(keys::kDailyDate), "03/21/2024");
  ASSERT_EQ(restarts.size(), 1u);
  // The restart hook receives the date being left, not the new one already stored under
  // kDailyDate.
  EXPECT_EQ(restarts[0], "03/20/2024");
  // A day without a started level does not advance the daily level.
  eng::date::setFixedNow({2024, 3, 22, 9, 0, 0});
  // The advance on the 21st deleted kDailyDateLevel and nothing has set it since, so the level
  // stays at 1.
  StrategySchedules::decideDailyChallenge();
  EXPECT_EQ(prefs().GetInt(keys::kDailyLevel), 1);
}

TEST_F(StrategySchedulesTest, DailyChallengeIsNotOfferedOutsideItsGroup) {
  struct Case {
    const char* name;
    int finished, language, enable, group;
    bool featureSet52;
    bool daily;
  };
  // Each refused row breaks one condition of the offer. The group must be strictly below the
  // switch: 4 against 4 is refused, 4 against 5 is offered.
  const Case cases[] = {
      {"too few levels", 31, 0, 10, 0, true, false},
      {"another language", 40, 1, 10, 0, true, false},
      {"group not below the switch", 40, 0, 4, 4, true, false},
      {"feature set 4.3", 40, 0, 10, 0, false, false},
      {"offered", 40, 0, 5, 4, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a clean start the finished levels and user type of one row would still be stored
    // when the next is decided.
    prefs().DeleteAll();
    resetGameState<SessionState>();
    json doc = packagedJson();
    doc["Strategies"]["DailyChallenge_enable"] = c.enable;
    install(doc);
    prefs().SetInt(keys::kUserType, c.group);
    prefs().SetInt(keys::kFinishedLevels[static_cast<std::size_t>(c.language)], c.finished);
    SharedState::state().language = c.language;
    SharedState::state().dailyGameTestOn = c.featureSet52;
    StrategySchedules::decideDailyChallenge();
    EXPECT_EQ(SharedState::dailyGame(), c.daily);
    // A refused player must not get a date stored either, as that date is what marks the challenge
    // as already opened.
    EXPECT_EQ(prefs().HasKey(keys::kDailyDate), c.daily);
  }
}

TEST_F(StrategySchedulesTest, RemindersAt20OnTheListedDaysWithTheirTexts) {
  json doc = packagedJson();
  auto& n = doc["Strategies"]["Notification"];
  n["BarDays"] = "1,3";
  n["BannerDays"] = "1,3,7";
  n["Content"] = {{{"Days", "1"}, {"Sentence", sentence("Come back!")}},
                  {{"Days", "3"}, {"Sentence", sentence("Find {0} and {0}%s today")}},
                  {{"Days", "7"}, {"Sentence", sentence("A gift waits")}}};
  auto& values = install(doc);
  eng::date::setFixedNow({2024, 3, 20, 21, 30, 0});
  StrategyValues::state().noticeWord = "TREE";
  StrategySchedules::sendNotices(values);
  ASSERT_EQ(bars.size(), 2u);
  // At 21:30 today's 20:00 is over. Day 1 is 2.5 h to midnight plus 20 h, which makes 22.5 h; day
  // 3 adds two more days, 48 h, which makes 70.5 h.
  EXPECT_EQ(bars[0].delaySeconds, 22 * 3600 + 1800);   // 22.5 h
  EXPECT_EQ(bars[1].delaySeconds, 70 * 3600 + 1800);   // 70.5 h
  EXPECT_EQ(bars[0].text, "Come back!");
  EXPECT_EQ(bars[1].text, "Find TREE and TREE%s today");   // the word is put in, nothing formatted
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_EQ(banners[0].kind, 3);
  EXPECT_EQ(banners[1].kind, 1);
  EXPECT_EQ(banners[2].kind, 1);
  EXPECT_EQ(StrategyValues::state().giftDays, 7);
  // Without a word the word text gives way to the general one.
  StrategyValues::state().noticeWord.clear();
  EXPECT_EQ(StrategySchedules::noticeContent(values, 3), "Come back!");
  EXPECT_EQ(StrategySchedules::noticeContent(values, 2), "");   // no text for that day
}

TEST_F(StrategySchedulesTest, ReminderTextXMeansTheLocalizedDefaultAndPastDelaysAreSkipped) {
  json doc = packagedJson();
  auto& n = doc["Strategies"]["Notification"];
  n["BarDays"] = "0,1";
  n["BannerDays"] = "";
  n["Content"] = {{{"Days", "0,1"}, {"Sentence", sentence("X")}}};
  auto& values = install(doc);
  // Day 0 would need a delay of minus one hour and is dropped. Day 1 remains, with 3 h to midnight
  // plus 20 h, so 23 h.
  eng::date::setFixedNow({2024, 3, 20, 21, 0, 0});   // 20:00 today has passed
  StrategySchedules::sendNotices(values);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].id, 1);
  EXPECT_EQ(bars[0].delaySeconds, 23 * 3600);
  EXPECT_EQ(bars[0].text, engine->strings().GetStringByKey("tuisong0", ""));
}

TEST_F(StrategySchedulesTest, RemindersNeedADocument) {
  // This object never had install called on it, so there are no days to read: the result is empty
  // and no hook runs.
  StrategyValues values;
  EXPECT_TRUE(StrategySchedules::sendNotices(values).empty());
  EXPECT_TRUE(bars.empty());
}

TEST_F(StrategySchedulesTest, LuckyTimeFactorLowersTheHintPrice) {
  json doc = packagedJson();
  doc["Strategies"]["User_type"]["NoPay_User"]["Hint_Price"] = 25;
  auto& values = install(doc);
  // The stored test price replaces the document's 25, and the factor then works on 20.
  prefs().SetInt(keys::kHintPriceTest, 20);
  EXPECT_FALSE(values.luckyTimeFactor());
  EXPECT_EQ(values.hintPrice(), 20);
  struct Case {
    std::optional<float> factor;
    int price;
  };
  // 20 times 0.5 is 10 and 20 times 0.8 is 16. A missing, zero or negative factor leaves the price
  // alone, so a bad factor can't make hints free or give them a negative price.
  for (const Case& c : {Case{0.5f, 10}, Case{0.8f, 16}, Case{std::nullopt, 20}, Case{0.f, 20}, Case{-1.f, 20}}) {
    // The factor is copied into the hook, which stays installed after this pass of the loop; -99
    // in the message below stands for no factor.
    StrategyValues::state().luckyHintFactor = [f = c.factor] { return f; };
    EXPECT_EQ(values.hintPrice(), c.price) << (c.factor ? *c.factor : -99.f);
  }
}

}  // namespace
}  // namespace game::test

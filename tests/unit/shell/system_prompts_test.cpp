// The rate and update prompts on their own: the store page only for a real store id; the
// question asked only at a configured level not asked before and never after rating; only the
// request of rate type 2 pays its 200 coins, once; the update prompt shown up to its remind
// count per version, a forced one that cannot be closed, and the daily gift or seven-day box
// after an optional one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../config/config_env.h"
#include "config/config_parser.h"
#include "core/stored_keys.h"
#include "shell/rate_prompt.h"
#include "shell/start_hooks.h"
#include "shell/update_prompt.h"
#include "ui/popup.h"
#include "ui/popup_mask.h"
#include "ui/template_store.h"

namespace game::test {
namespace {

using nlohmann::json;

// Drives the popups through the same static entry points as the game. Each test writes prefs and a
// changed copy of the packaged config first, opens a prompt, then advances the engine by hand so
// that opening and closing can play out before the next check.
class SystemPrompts : public ConfigEnv {
 protected:
  void SetUp() override {
    ConfigEnv::SetUp();
    // A scene of nothing but a canvas and the popup mask, so the prompts can open without any game
    // screen behind them.
    engine->scenes().registerScene("Prompts", [](eng::Node& root) { PopupMask::build(*root.addChild("Canvas")); });
    engine->scenes().load("Prompts");
    engine->step(1.f / 60);
    TemplateStore::registerPopup(LikeQuestion::kTemplate, LikeQuestion::build);
    TemplateStore::registerPopup(RateRequest::kTemplate, RateRequest::build);
    TemplateStore::registerPopup(UpdatePrompt::kTemplate, UpdatePrompt::build);
    // Stands in for the browser: addresses are recorded in `opened` and reported as opened, so a
    // test can count them and compare them exactly.
    coreHooks().openUrl = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
  }
  // The changed document goes through the real parser, so a malformed edit fails here with the
  // parser's own message. A failed ASSERT leaves only this helper, not the calling test. Calling
  // it again replaces the earlier strategy, which lets loops install a new config per case.
  void install(const json& doc) {
    auto r = ConfigParser::parse(doc.dump());
    ASSERT_TRUE(r.config) << r.error;
    strategy = std::make_unique<StrategyValues>();
    strategy->install(std::move(*r.config));
  }
  // Every review group asks at level 10 with `type`.
  void installReview(const std::string& type) {
    json doc = packagedJson();
    doc["Strategies"]["Review"]["TypeArr"] = json::array();
    // All three groups get the same entry with an empty country, so the outcome doesn't depend on
    // which group the player falls into.
    for (int g = 0; g < 3; ++g) doc["Strategies"]["Review"]["TypeArr"].push_back({{"Country", ""}, {"Level", "10"}, {"Type", type}});
    install(doc);
  }
  // This version (7.0) is reminded `times` times.
  void installRemind(int times) {
    json doc = packagedJson();
    doc["Update"]["Type"] = json::array({{{"RemindTimes", times}, {"RemindVersion", "70"}}});
    doc["Update"]["Current_Version"] = 80;
    install(doc);
  }
  // Null both when no popup of that name is found and when it is of another type, so comparing
  // with nullptr tests presence and type at once.
  template <class T>
  static T* open(const char* name) {
    return dynamic_cast<T*>(Popup::popupNamed(name));
  }
  static int coins() { return prefs().GetInt(keys::kTotalCoins); }
  std::unique_ptr<StrategyValues> strategy;
  std::vector<std::string> opened;
};

TEST_F(SystemPrompts, TheStorePageIsOnlyMadeOfAStoreId) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"wordgame", "https://play.google.com/store/apps/details?id=wordgame"},
      {"com.maker.word_game2", "https://play.google.com/store/apps/details?id=com.maker.word_game2"},
      {"", ""},
      {"word game", ""},
      {"x&referrer=evil", ""},
      {"../x", ""},
      {std::string(151, 'a'), ""},
  };
  for (const auto& [id, url] : cases) EXPECT_EQ(StorePage::url(id), url) << id;
  // An id with a space and a semicolon yields no address. Opening the page then calls no URL but
  // still marks the player as rated, and the refusal is logged exactly once over both calls.
  json doc = packagedJson();
  doc["Update"]["NewAppID"] = "bad id;rm";
  install(doc);
  EXPECT_FALSE(StorePage::available());
  StorePage::open();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(prefs().HasKey(keys::kRated)) << "the player did go to rate";
  EXPECT_EQ(logsWith("is not a store id"), 1);
}

TEST_F(SystemPrompts, TheQuestionIsAskedAtAConfiguredLevelNotAskedBefore) {
  struct Case {
    bool rated;
    int rateKey;
    int level;
    bool asks;
  };
  // Levels in the state count from zero: configured level 10 is 9 here, and 10 doesn't match. The
  // stored key is the level last asked at: 5 lets level 9 ask and becomes 9, while 9 or 12 keeps
  // the question away and stays as it was.
  const std::vector<Case> cases = {
      {true, 5, 9, false}, {false, 5, 9, true}, {false, 9, 9, false}, {false, 12, 9, false}, {false, 0, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rateKey) + " at " + std::to_string(c.level));
    prefs().DeleteAll();
    installReview("2");
    if (c.rated) prefs().SetInt(keys::kRated, 1);
    prefs().SetInt(SharedState::rateLevelKey(), c.rateKey);
    SharedState::state().level = c.level;
    EXPECT_EQ(LikeQuestion::open(), c.asks);
    EXPECT_EQ(prefs().GetInt(SharedState::rateLevelKey()), c.asks ? c.level : c.rateKey);
    EXPECT_EQ(open<LikeQuestion>(LikeQuestion::kTemplate) != nullptr, c.asks);
    if (c.asks) {
      EXPECT_EQ(LikeQuestion::state().kind, 1);
    }
    // Answering no closes the question, and the second after it lets the closing finish, so the
    // next case starts with no popup open.
    if (auto* q = open<LikeQuestion>(LikeQuestion::kTemplate)) q->no();
    engine->advance(1.f);
    EXPECT_FALSE(Popup::anyOpen());
  }
}

TEST_F(SystemPrompts, OnlyTheRequestOfRateTypeTwoPaysItsCoinsAndOnlyOnce) {
  const std::vector<std::pair<std::string, int>> cases = {{"1", 0}, {"2", 200}, {"3", 0}};
  for (const auto& [type, pays] : cases) {
    SCOPED_TRACE(type);
    // The previous round left the rated mark, which would stop the question from opening, and one
    // recorded address, which would spoil the count below.
    prefs().DeleteAll();
    opened.clear();
    installReview(type);
    prefs().SetInt(keys::kTotalCoins, 50);
    prefs().SetInt(keys::kCoinsGiven, 7);
    SharedState::state().level = 9;
    ASSERT_TRUE(LikeQuestion::open());
    engine->advance(0.5f);
    open<LikeQuestion>(LikeQuestion::kTemplate)->yes();
    engine->advance(1.f);
    auto* request = open<RateRequest>(RateRequest::kTemplate);
    ASSERT_NE(request, nullptr);
    EXPECT_NE(open<LikeQuestion>(LikeQuestion::kTemplate), nullptr) << "the question stays under the request";
    auto text = request->content.lock();
    ASSERT_TRUE(text && text->text);
    EXPECT_FALSE(text->text->text.empty());
    // Called twice as by a double tap: only the first call counts. With type 2 the coins go from
    // 50 to 250 and the given total from 7 to 207, not to 450 and 407, and one address is opened.
    request->rate();
    request->rate();
    EXPECT_EQ(coins(), 50 + pays);
    EXPECT_EQ(prefs().GetInt(keys::kCoinsGiven), 7 + pays);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(prefs().HasKey(keys::kRated));
    engine->advance(1.f);
    EXPECT_FALSE(Popup::anyOpen()) << "both close together";
    EXPECT_FALSE(LikeQuestion::open()) << "never again after rating";
  }
}

TEST_F(SystemPrompts, TheOptionalUpdatePromptShowsUpToItsRemindCount) {
  struct Case {
    int times;
    int shownBefore;
    bool shows;
  };
  // The prompt shows while the stored count is below the configured times: 2 of 3 shows and stores
  // 3, 3 of 3 doesn't. With 0 times it never shows, and 99 is still an optional reminder.
  const std::vector<Case> cases = {{3, 0, true}, {3, 2, true}, {3, 3, false}, {0, 0, false}, {99, 98, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.times) + "/" + std::to_string(c.shownBefore));
    prefs().DeleteAll();
    // The prompt remembers having been shown in this run, apart from the prefs. Without this
    // reset, the first case would keep the second from showing.
    resetGameState<UpdatePromptState>();
    int gifts = 0;
    // Counts the call and answers false through the comma operator.
    startHooks().giftDay = [&] { return ++gifts, false; };
    installRemind(c.times);
    prefs().SetInt(keys::kRemindVersion, c.shownBefore);
    EXPECT_FALSE(UpdatePrompt::forcedUpdate());
    EXPECT_EQ(UpdatePrompt::reminder(), c.shows);
    EXPECT_FLOAT_EQ(prefs().GetFloat(keys::kVersion), 7.f);
    EXPECT_EQ(prefs().GetInt(keys::kRemindVersion), c.shownBefore + (c.shows ? 1 : 0));
    auto* prompt = open<UpdatePrompt>(UpdatePrompt::kTemplate);
    EXPECT_EQ(prompt != nullptr, c.shows);
    EXPECT_EQ(gifts, c.shows ? 0 : 1) << "the gift's turn comes when no prompt shows";
    if (!prompt) continue;
    engine->advance(0.5f);
    auto close = prompt->closeButtonNode.lock();
    ASSERT_TRUE(close);
    EXPECT_TRUE(close->activeSelf());
    prompt->onBackKey();
    engine->advance(1.f);
    EXPECT_FALSE(Popup::anyOpen());
    // Checked before reminder() is called again, because a reminder that shows nothing can itself
    // give the gift its turn.
    EXPECT_EQ(gifts, 1) << "the gift may follow the prompt";
    // In the first case the count is now 1 of 3, so the refusal comes from the run's own memory
    // and not from the count, which must not rise either.
    EXPECT_FALSE(UpdatePrompt::reminder()) << "no second prompt in this run";
    EXPECT_EQ(prefs().GetInt(keys::kRemindVersion), c.shownBefore + 1);
  }
}

TEST_F(SystemPrompts, AForcedUpdateCannotBeClosedAndItsButtonOpensTheStorePage) {
  // 100 times is what makes the update forced; 99 in the test above is still optional.
  installRemind(100);
  ASSERT_TRUE(UpdatePrompt::forcedUpdate());
  engine->advance(0.5f);
  auto* prompt = open<UpdatePrompt>(UpdatePrompt::kTemplate);
  ASSERT_NE(prompt, nullptr);
  auto close = prompt->closeButtonNode.lock();
  ASSERT_TRUE(close);
  EXPECT_FALSE(close->activeSelf());
  // Neither the back key nor a direct close() may remove it. Comparing with the same pointer
  // afterwards also rules out a prompt that closed and was opened anew.
  prompt->onBackKey();
  prompt->close();
  engine->advance(1.f);
  EXPECT_EQ(open<UpdatePrompt>(UpdatePrompt::kTemplate), prompt) << "still on screen";
  prompt->update();
  engine->advance(1.f);
  // The id comes from the packaged config, which installRemind leaves as it is. The prompt stays
  // open after the page was opened, so the player comes back to it.
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=wordgame"});
  EXPECT_EQ(open<UpdatePrompt>(UpdatePrompt::kTemplate), prompt);
  // Unlike StorePage::open(), which sets this mark even when it has no address to open.
  EXPECT_FALSE(prefs().HasKey(keys::kRated)) << "updating is not rating";
}

}  // namespace
}  // namespace game::test

// The settings popup, the board's pause, the rate prompts and the quit question in the whole
// game on a fixed weekday: pause then Home leads from a level to the start screen; the music
// switch stops the music at once and stays off after a restart; the sound switch is heard only
// when it switches on; the question after a configured level leads to the rate request, which
// opens the store page and pays its reward once; the back key on the start screen asks before
// quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_hooks.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/audio.h"
#include "engine/date.h"
#include "engine/node.h"
#include "platform/prefs.h"
#include "scenario_game.h"
#include "shell/rate_prompt.h"
#include "shell/settings_hooks.h"
#include "ui/popup.h"

namespace scenario {
namespace {

class SettingsScenario : public ::testing::Test {
 protected:
  void SetUp() override { eng::date::setStartDay({2027, 1, 6, 0, 0, 0}); }  // a Wednesday
  void TearDown() override { eng::date::clearStartDay(); }
  std::string scene() const { return game.engine().scenes().currentName(); }
  static bool popupOpen(const std::string& name) { return game::Popup::popupNamed(name) != nullptr; }
  std::string music() const { return static_cast<eng::RecordingAudio&>(game.engine().audio()).music; }
  std::string sprite(const std::string& name) const {
    eng::Node* n = game.node(name);
    return n && n->image ? n->image->sprite : std::string{};
  }
  // An English player on level `level` (0-based) with the first tutorials seen.
  void startOn(const std::string& where, int level, int sound = 1, int music = 1) {
    game.beforeStart([=](plat::Prefs& p) {
      p.SetString(game::keys::kInstallDate, "01/01/2027");
      p.SetString(game::keys::kGiftDay, "01/01/2030");  // no free gift here
      p.SetInt("finishnum", level);
      p.SetInt("nowL", level);
      p.SetInt("huaciyd", 1);
      p.SetInt("havedicyd", 1);
      p.SetInt(game::keys::kMultiLetterHintLevel, -1);  // its tutorial was seen
      p.SetInt(game::keys::kSound, sound);
      p.SetInt(game::keys::kMusic, music);
    });
    game.start(where, 0, 3.f);
  }
  void openSettings() {
    ASSERT_TRUE(game.tap("setBtn"));
    ASSERT_TRUE(game.runUntil([] { return popupOpen("Setting"); }, 2));
    game.advance(0.5f);
  }
  ScenarioGame game;
};

TEST_F(SettingsScenario, PauseThenHomeLeadsFromTheLevelToTheStartScreen) {
  startOn("Game2", 10);
  ASSERT_EQ(scene(), "Game2");
  // The back key opens the pause too, and closes it again.
  game.back();
  ASSERT_TRUE(game.runUntil([] { return popupOpen("Pause"); }, 2));
  game.advance(0.5f);
  game.back();
  game.advance(1.f);
  EXPECT_FALSE(game::Popup::anyOpen());
  ASSERT_TRUE(game.tap("pausebtn"));
  ASSERT_TRUE(game.runUntil([] { return popupOpen("Pause"); }, 2));
  game.advance(0.5f);
  eng::Node* levels = game.node("quitbtn");
  ASSERT_NE(levels, nullptr);
  EXPECT_FALSE(levels->activeSelf()) << "no level-list screen in this game yet: its button is hidden";
  ASSERT_TRUE(game.tap("Homebtn"));
  ASSERT_TRUE(game.runUntil([&] { return scene() == "Start2"; }, 3));
  game.advance(2.f);
  EXPECT_FALSE(game::Popup::anyOpen()) << "the pause went with its scene";
  EXPECT_EQ(game.store().GetInt("nowL"), 10) << "the level is kept";
}

TEST_F(SettingsScenario, MusicOffInTheSettingsStopsTheMusicAndStaysOffAfterARestart) {
  startOn("Start2", 3);
  ASSERT_FALSE(music().empty()) << "music plays at the start";
  openSettings();
  EXPECT_EQ(sprite("MusicIm"), "Sprites/switch_on");
  ASSERT_TRUE(game.tap("MusicIm"));
  game.advance(0.2f);
  EXPECT_TRUE(music().empty()) << "the switch acts at once";
  EXPECT_EQ(sprite("MusicIm"), "Sprites/switch_off");
  EXPECT_EQ(game.store().GetInt(game::keys::kMusic), 0);
  game.restart("Start2", 3.f);
  EXPECT_TRUE(music().empty()) << "still off after a restart";
  openSettings();
  EXPECT_EQ(sprite("MusicIm"), "Sprites/switch_off");
  ASSERT_TRUE(game.tap("MusicIm"));
  game.advance(0.2f);
  EXPECT_FALSE(music().empty()) << "and on again at once";
  EXPECT_EQ(game.store().GetInt(game::keys::kMusic), 1);
}

TEST_F(SettingsScenario, TheSoundSwitchIsHeardOnlyWhenItSwitchesOn) {
  struct Case {
    int stored;
    int after;
    bool click;
  };
  const std::vector<Case> cases = {{1, 0, false}, {0, 1, true}, {7, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ScenarioGame fresh;
    fresh.beforeStart([&](plat::Prefs& p) {
      p.SetString(game::keys::kInstallDate, "01/01/2027");
      p.SetString(game::keys::kGiftDay, "01/01/2030");  // no free gift here
      p.SetInt(game::keys::kSound, c.stored);
    });
    fresh.start("Start2", 0, 3.f);
    ASSERT_TRUE(fresh.tap("setBtn"));
    ASSERT_TRUE(fresh.runUntil([] { return popupOpen("Setting"); }, 2));
    fresh.advance(0.5f);
    fresh.clearSounds();
    ASSERT_TRUE(fresh.tap("soundIm"));
    fresh.advance(0.2f);
    EXPECT_EQ(fresh.store().GetInt(game::keys::kSound), c.after);
    EXPECT_EQ(fresh.soundCount(0), c.click ? 1 : 0);
    eng::Node* image = fresh.node("soundIm");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->image->sprite, c.after == 1 ? "Sprites/switch_on" : "Sprites/switch_off");
  }
}

TEST_F(SettingsScenario, TheLanguageButtonOpensTheListOnceTheSettingsHaveClosed) {
  startOn("Start2", 3);
  openSettings();
  ASSERT_TRUE(game.tap("languebtn"));
  ASSERT_TRUE(game.runUntil([] { return popupOpen("changelangue"); }, 2));
  EXPECT_FALSE(popupOpen("Setting"));
  EXPECT_EQ(game::Popup::stacks().names, std::vector<std::string>{"changelangue"});
}

TEST_F(SettingsScenario, HelpShowsOnlyWithTheHelpPagesAndOpensThemOnceThePopupHasClosed) {
  startOn("Start2", 3);
  openSettings();
  ASSERT_NE(game.node("helpbtn"), nullptr);
  EXPECT_FALSE(game.node("helpbtn")->activeSelf()) << "no Help pages: no button";
  game.back();
  game.advance(1.f);
  ASSERT_FALSE(game::Popup::anyOpen());
  int helps = 0;
  game::settingsHooks().openHelp = [&] {
    ++helps;
    EXPECT_FALSE(popupOpen("Setting")) << "the settings are gone first";
  };
  openSettings();
  ASSERT_TRUE(game.tap("helpbtn"));
  game.tap("helpbtn");  // a second tap while it shrinks
  game.advance(1.f);
  EXPECT_EQ(helps, 1);
  EXPECT_FALSE(game::Popup::anyOpen());
}

TEST_F(SettingsScenario, TheQuestionLeadsToTheRequestWhichPaysOnceAndOpensTheStorePage) {
  // Level 40 of the packaged strategy asks with rate type 2: the request that pays.
  startOn("Game2", 39);
  std::vector<std::string> opened;
  game::coreHooks().openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  ASSERT_TRUE(game.runUntil([] { return popupOpen("DoYouLike"); }, 3));
  EXPECT_EQ(game.store().GetInt("RateL"), 39) << "the level the question was asked at";
  game.advance(0.5f);
  ASSERT_TRUE(game.tap("Yesbtn"));
  ASSERT_TRUE(game.runUntil([] { return popupOpen("Rate"); }, 2));
  game.advance(0.5f);
  eng::Node* mask = game::SharedState::dimmingMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->activeSelf()) << "the request shows over the still dimmed screen";
  const int coins = game.store().GetInt(game::keys::kTotalCoins);
  const int given = game.store().GetInt(game::keys::kCoinsGiven);
  ASSERT_TRUE(game.tap("ratebtn"));
  game.tap("ratebtn");  // a second tap while it shrinks
  game.advance(1.f);
  EXPECT_EQ(game.store().GetInt(game::keys::kTotalCoins), coins + 200);
  EXPECT_EQ(game.store().GetInt(game::keys::kCoinsGiven), given + 200);
  EXPECT_TRUE(game.store().HasKey(game::keys::kRated));
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=wordgame"});
  EXPECT_FALSE(game::Popup::anyOpen()) << "question and request close together";
  EXPECT_FALSE(mask->activeSelf());
}

TEST_F(SettingsScenario, TheBackKeyOnTheStartScreenAsksAndNoKeepsTheGame) {
  startOn("Start2", 3);
  game.back();
  ASSERT_TRUE(game.runUntil([] { return popupOpen("quit"); }, 2));
  game.advance(0.5f);
  EXPECT_EQ(game::Popup::stacks().names, std::vector<std::string>{"quit"});
  game.back();  // the back key closes the question
  game.advance(0.5f);
  EXPECT_FALSE(game::Popup::anyOpen());
  game.back();
  ASSERT_TRUE(game.runUntil([] { return popupOpen("quit"); }, 2));
  game.advance(0.5f);
  ASSERT_TRUE(game.tap("NObtn"));
  game.advance(1.f);
  EXPECT_FALSE(game::Popup::anyOpen());
  EXPECT_FALSE(game.engine().quitRequested());
  game.back();
  ASSERT_TRUE(game.runUntil([] { return popupOpen("quit"); }, 2));
  game.advance(0.5f);
  ASSERT_TRUE(game.tap("Yesbtn"));
  game.advance(0.1f);
  EXPECT_TRUE(game.engine().quitRequested());
}

}  // namespace
}  // namespace scenario

// The bonus parts on the development board, played through real swipes across the wheel.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/board_hooks.h"
#include "board/bonus_link.h"
#include "board/dev_scene.h"
#include "board/bonus_word_panel.h"
#include "board/bonus_word_entry.h"
#include "board/praise_display.h"
#include "board/hint_attention.h"
#include "board/key_view.h"
#include "board/hint_breathe_look.h"
#include "board/message_strip.h"
#include "core/core_hooks.h"
#include "core/stored_state.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "engine/headless/headless_runner.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/prefs.h"
#include "ui/popup.h"

#include "../wheel/dev_board_env.h"

namespace game::test {
namespace {

class BonusDevBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetBoardState(3);
    runner = std::make_unique<eng::HeadlessRunner>(std::string(WG_TEST_FIXTURES) + "/res");
    plat::Prefs::shared().SetInt("MaxEnglishLevels_5_3", 1915);
    plat::Prefs::shared().SetInt("Sound", 1);
    linkBonusToBoard();
    // The popup framework's slots, so the back key reaches the open panel.
    boardHooks().popupOpen = [] { return Popup::anyOpen(); };
    boardHooks().routeBackToPopup = [] { return Popup::routeBackKey(); };
    registerDevScene(runner->engine(), 0);
    runner->engine().scenes().load("Dev");
    runner->engine().step();
    auto& e = runner->engine();
    parts = placeBonusParts(*e.findNode("Canvas"), e.findNode("xsTextP"), e.findNode("hintbtn"));
    parts.panel->init();  // the board set itself up before the parts were placed
    runner->advance(1.5f);
  }
  void TearDown() override {
    runner.reset();
    plat::Prefs::shared().DeleteAll();
    eng::log::setQuiet(false);
  }

  eng::Vec2 centre(const std::string& letter) {
    eng::Node* wheel = runner->engine().findNode("keypanl");
    for (auto& c : wheel->children()) {
      auto* k = c->getBehaviour<KeyView>();
      if (k && c->activeSelf() && k->key() && k->key()->letter == letter) return eng::HeadlessRunner::centreOf(*c);
    }
    ADD_FAILURE() << "no key " << letter;
    return {};
  }
  void swipe(const std::string& word) {
    std::vector<eng::Vec2> pts;
    for (char c : word) pts.push_back(centre(std::string(1, c)));
    runner->drag(pts);
    runner->stepFrames(2);
  }

  std::unique_ptr<eng::HeadlessRunner> runner;
  BonusParts parts;
};

TEST_F(BonusDevBoardTest, SwipedBonusWordFliesToTheButtonAndIsPraised) {
  swipe("ATE");
  auto& played = runner->audio().played;
  EXPECT_NE(std::find(played.begin(), played.end(), 9), played.end());
  EXPECT_EQ(parts.panel->countText(), "1");
  EXPECT_EQ(plat::Prefs::shared().GetString("Ewkey"), "ATE");
  runner->advance(0.7f);
  EXPECT_EQ(parts.praise->showing(PraiseDisplay::kBonus), 1);

  // The same word again: the message strip and a wrong attempt.
  swipe("ATE");
  EXPECT_TRUE(parts.strip->shown());
  EXPECT_EQ(HintAttention::state().wrongAttempts, 1);

  // Opening the panel lists the word; the wheel is locked while it is open.
  ASSERT_TRUE(runner->tapNode("ebtn"));
  EXPECT_TRUE(SharedState::state().bonusPanelOpen);
  runner->advance(0.4f);
  EXPECT_EQ(parts.panel->shownWords(), std::vector<std::string>{"ATE"});
  runner->pressBack();
  runner->advance(0.4f);
  EXPECT_FALSE(SharedState::state().bonusPanelOpen);
  EXPECT_FALSE(parts.panel->node()->activeSelf());
}

}  // namespace
}  // namespace game::test

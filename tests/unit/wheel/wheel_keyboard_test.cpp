// Keyboard play on the development board, fed through the engine's input as the window's
// event mapping feeds it: typed letters select keys, Backspace takes the last one back, Enter
// is judged as a lifted finger is, Space shuffles and Tab asks for a hint.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/board_hooks.h"
#include "board/key_view.h"
#include "board/letter_wheel.h"
#include "board/puzzle_board.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "dev_board_env.h"
#include "platform/text.h"

namespace game::test {
namespace {

class WheelKeyboardTest : public ::testing::Test {
 protected:
  // The development board; with a line, that line is its only level.
  void open(const std::string& line = "") {
    if (runner) closeDevBoard(runner);
    resetGameState<LevelDataState>();
    resetBoardState();
    runner = std::make_unique<eng::HeadlessRunner>(std::string(WG_TEST_FIXTURES) + "/res");
    plat::Prefs::shared().SetInt("MaxEnglishLevels_5_3", 1915);
    if (!line.empty()) LevelData::state().levelLines = {line};
    registerDevScene(engine(), 0);
    engine().scenes().load("Dev");
    runner->advance(1.5f);  // the scene opens, the keys fly in
    ASSERT_NE(board(), nullptr);
  }
  void SetUp() override { open(); }
  void TearDown() override {
    closeDevBoard(runner);
    resetGameState<LevelDataState>();
  }

  eng::Engine& engine() { return runner->engine(); }
  PuzzleBoard* board() { return PuzzleBoard::current(); }
  LetterWheel& wheel() { return *LetterWheel::current(); }
  std::vector<int>& played() { return runner->audio().played; }
  int count(int sound) { return static_cast<int>(std::count(played().begin(), played().end(), sound)); }

  void type(const std::string& text) {
    engine().input().pushText(text);
    engine().step();
  }
  void press(eng::Key k) {
    engine().input().pushKey(k);
    engine().step();
  }
  KeyView* key(const std::string& letter, int nth = 0) {
    for (auto& model : board()->keys)
      if (model->letter == letter && nth-- == 0)
        if (auto n = model->view.lock()) return n->getBehaviour<KeyView>();
    ADD_FAILURE() << "no key " << letter;
    return nullptr;
  }
  eng::Vec2 centre(const std::string& letter) {
    KeyView* k = key(letter);
    return k ? eng::HeadlessRunner::centreOf(*k->node()) : eng::Vec2{};
  }
  std::string cells() {
    std::string s;
    for (auto& word : board()->wordCells) {
      for (auto& c : word) s += static_cast<char>('0' + c->state);
      s += ' ';
    }
    return s;
  }
  // The curve runs through the selected keys and ends on the last one.
  void expectCurveOnKeys() {
    const auto sel = wheel().keys();
    const auto& anchors = wheel().curve().anchors();
    if (sel.empty()) {
      EXPECT_TRUE(anchors.empty());
      return;
    }
    ASSERT_EQ(anchors.size(), sel.size() + 1);
    for (std::size_t i = 0; i < sel.size(); ++i) EXPECT_EQ(anchors[i], sel[i]->node()->position) << i;
    EXPECT_EQ(anchors.back(), sel.back()->node()->position);
    for (KeyView* k : sel) EXPECT_TRUE(k->selectedLook());
  }

  std::unique_ptr<eng::HeadlessRunner> runner;
};

// Typed text in any script and case picks the keys; a letter without an unused key is passed
// over silently.
TEST_F(WheelKeyboardTest, TypedLettersSelectKeys) {
  struct Case { const char* name; std::string line; std::string typed; std::string spelled; std::string word; };
  const Case cases[] = {
      {"lower case", "", "eat", "EAT", "EAT"},
      {"mixed case", "", "sEa", "SEA", "SEA"},
      {"letter not on the wheel", "", "rxaqte", "RATE", "RATE"},
      {"letter used up", "", "teaa", "TEA", "TEA"},
      {"full-width latin", "", "ｓｅａｔ", "SEAT", "SEAT"},
      {"repeated letter", "TELLO-TELL;TOLL;LOT;LET", "tell", "TELL", "TELL"},
      {"third of two", "TELLO-TELL;TOLL;LOT;LET", "tolll", "TOLL", "TOLL"},
      {"cyrillic", "КОТЫЁ-КОТ;ТОК", "кот", "КОТ", "КОТ"},
      {"thai", "การน-การ;นา;กา", "การ", "การ", "การ"},
      {"katakana typed for hiragana keys", "ねこた-ねこ;たこ", "ネコ", "ねこ", "ねこ"},
      {"hiragana from an input method", "ねこた-ねこ;たこ", "たこ", "たこ", "たこ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.line);
    played().clear();
    type(c.typed);
    EXPECT_EQ(wheel().spelled(), c.spelled);
    EXPECT_EQ(board()->spelledWord.text(), c.spelled);
    EXPECT_EQ(count(1), static_cast<int>(plat::text::length(c.spelled))) << "one key sound per key added, none else";
    EXPECT_EQ(count(7), 0);
    expectCurveOnKeys();
    press(eng::Key::Enter);
    EXPECT_TRUE(board()->isFound(c.word));
    EXPECT_TRUE(wheel().selectionEmpty());
    EXPECT_TRUE(wheel().curve().anchors().empty());
    for (auto& k : board()->keys) EXPECT_FALSE(k->selected);
  }
}

// The same letter twice picks the second key with it, not the first one again.
TEST_F(WheelKeyboardTest, RepeatedLetterTakesTheOtherKey) {
  open("TELLO-TELL;TOLL;LOT;LET");
  type("ll");
  const auto sel = wheel().keys();
  ASSERT_EQ(sel.size(), 2u);
  EXPECT_EQ(sel[0], key("L", 0));
  EXPECT_EQ(sel[1], key("L", 1));
  press(eng::Key::Backspace);
  ASSERT_EQ(wheel().keys().size(), 1u);
  EXPECT_FALSE(key("L", 1)->selectedLook());
  type("l");
  EXPECT_EQ(wheel().keys().back(), key("L", 1));
}

TEST_F(WheelKeyboardTest, BackspaceTakesBackTheLastKey) {
  type("seat");
  for (const std::string spelled : {"SEA", "SE", "S", "", ""}) {
    SCOPED_TRACE(spelled);
    played().clear();
    press(eng::Key::Backspace);
    EXPECT_EQ(wheel().spelled(), spelled);
    EXPECT_EQ(board()->spelledWord.text(), spelled);
    expectCurveOnKeys();
    EXPECT_TRUE(played().empty());
  }
  for (auto& k : board()->keys) EXPECT_FALSE(k->selected);
  // The taken-back keys can be typed again.
  type("ate");
  EXPECT_EQ(wheel().spelled(), "ATE");
  // Backspace is not the back key: no pause popup was asked for, even with nothing left to
  // take back.
  int pauses = 0;
  boardHooks().openPause = [&] { ++pauses; return true; };
  for (int i = 0; i < 4; ++i) press(eng::Key::Backspace);
  EXPECT_TRUE(wheel().selectionEmpty());
  EXPECT_EQ(pauses, 0);
  engine().input().pushBack();
  engine().step();
  EXPECT_EQ(pauses, 1);
}

// Enter gives the word the judgement a lifted finger gives it: the same sounds, cells,
// found words, display operations and wrong-attempt count, word after word.
TEST_F(WheelKeyboardTest, EnterIsJudgedAsASwipe) {
  struct Run {
    std::vector<int> sounds;
    std::vector<std::string> found;
    std::string cells;
    std::vector<std::string> displayOps;
    int wrong = 0;
  };
  auto play = [&](const std::vector<std::string>& words, bool keyboard) {
    open();
    int wrong = 0;
    boardHooks().wrongAttempt = [&] { ++wrong; };
    played().clear();
    board()->spelledWord.ops.clear();
    for (const auto& w : words) {
      if (keyboard) {
        type(w);
        press(eng::Key::Enter);
      } else {
        std::vector<eng::Vec2> path;
        for (char c : w) path.push_back(centre(std::string(1, c)));
        runner->drag(path);
      }
      runner->advance(2.f);
    }
    return Run{played(), board()->foundWords, cells(), board()->spelledWord.ops, wrong};
  };
  const std::vector<std::vector<std::string>> cases = {
      {"EAT"}, {"SRT"}, {"EAT", "EAT"}, {"TEA", "SEAT", "RATE"}, {"ARE", "ERA"}, {"S"},
  };
  for (const auto& words : cases) {
    SCOPED_TRACE(words.front() + " .. " + words.back());
    const Run swiped = play(words, false);
    const Run typed = play(words, true);
    EXPECT_EQ(typed.sounds, swiped.sounds);
    EXPECT_EQ(typed.found, swiped.found);
    EXPECT_EQ(typed.cells, swiped.cells);
    EXPECT_EQ(typed.displayOps, swiped.displayOps);
    EXPECT_EQ(typed.wrong, swiped.wrong);
  }
  // The cases judge differently, so the comparison means something.
  EXPECT_NE(play({"EAT"}, true).found, play({"SRT"}, true).found);
  EXPECT_EQ(play({"SRT"}, true).wrong, 1);
}

// Typing is ignored while a finger is down, while a popup is open or an ad covers the screen,
// over the open bonus panel, and once the level is solved; Enter without keys does nothing.
TEST_F(WheelKeyboardTest, TypingIsIgnoredWhenTheBoardDoesNotListen) {
  // A finger on the wheel: its swipe stays as it is, Enter does not submit it.
  engine().input().pushTouch({0, eng::TouchPhase::Down, centre("E")});
  engine().step();
  type("at");
  press(eng::Key::Backspace);
  press(eng::Key::Enter);
  EXPECT_EQ(wheel().spelled(), "E");
  engine().input().pushTouch({0, eng::TouchPhase::Up, {540, 1900}});
  engine().step();
  runner->advance(1.f);

  bool popup = false, ad = false;
  boardHooks().popupOpen = [&] { return popup; };
  boardHooks().adCoversScreen = [&] { return ad; };
  struct Case { const char* name; bool popup, ad, bonusPanel, solved; };
  const Case cases[] = {
      {"popup", true, false, false, false},
      {"ad", false, true, false, false},
      {"bonus panel", false, false, true, false},
      {"solved", false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    popup = c.popup;
    ad = c.ad;
    SharedState::state().bonusPanelOpen = c.bonusPanel;
    board()->levelSolved = c.solved;
    played().clear();
    type("eat");
    press(eng::Key::Enter);
    press(eng::Key::Space);
    EXPECT_TRUE(wheel().selectionEmpty());
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(board()->foundWords.empty());
    for (auto& k : board()->keys) EXPECT_FALSE(key(k->letter)->moving);
  }
  popup = ad = false;
  SharedState::state().bonusPanelOpen = false;
  board()->levelSolved = false;
  played().clear();
  press(eng::Key::Enter);
  EXPECT_TRUE(played().empty()) << "nothing to submit";
  type("eat");
  EXPECT_EQ(wheel().spelled(), "EAT");
}

// Space shuffles and Tab asks for a hint, as their buttons do: not while keys are selected,
// and neither types a letter.
TEST_F(WheelKeyboardTest, SpaceShufflesAndTabHints) {
  plat::Prefs::shared().SetInt("Totalcoin", 1000);
  type("ea");
  played().clear();
  press(eng::Key::Space);
  press(eng::Key::Tab);
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(wheel().spelled(), "EA");
  for (int i = 0; i < 2; ++i) press(eng::Key::Backspace);

  press(eng::Key::Space);
  EXPECT_EQ(count(6), 1);
  for (auto& k : board()->keys) EXPECT_TRUE(key(k->letter)->moving);
  EXPECT_TRUE(wheel().selectionEmpty());
  runner->advance(1.f);

  const std::string before = cells();
  ASSERT_EQ(before.find_first_not_of("0 "), std::string::npos);
  press(eng::Key::Tab);
  runner->advance(1.f);
  const std::string after = cells();
  EXPECT_EQ(std::count(after.begin(), after.end(), '1'), 1) << after;
  EXPECT_LT(plat::Prefs::shared().GetInt("Totalcoin"), 1000);
  EXPECT_TRUE(wheel().selectionEmpty());
}

}  // namespace
}  // namespace game::test

// Two words swiped one right after the other: the second finger-down comes a frame or two
// after the first finger-up, before or while the board judges the first word, and must still
// start the second word at its first key.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/puzzle_board.h"
#include "board/key_view.h"
#include "board/letter_wheel.h"
#include "dev_board_env.h"

namespace game::test {
namespace {

class BackToBackSwipeTest : public ::testing::Test {
 protected:
  // A fresh game on the development board (each case starts from scratch).
  void open() {
    runner.reset();
    runner = openDevBoard();
    runner->advance(1.5f);  // the scene opens, the keys fly in
  }
  void TearDown() override { closeDevBoard(runner); }

  eng::Engine& engine() { return runner->engine(); }
  PuzzleBoard* board() { return PuzzleBoard::current(); }

  eng::Vec2 centre(char letter) {
    eng::Node* wheel = engine().findNode("keypanl");
    if (wheel)
      for (auto& c : wheel->children()) {
        auto* k = c->getBehaviour<KeyView>();
        if (k && c->activeSelf() && k->key() && k->key()->letter == std::string(1, letter))
          return eng::HeadlessRunner::centreOf(*c);
      }
    ADD_FAILURE() << "no key " << letter;
    return {};
  }
  void touch(eng::TouchPhase phase, eng::Vec2 p) {
    engine().input().pushTouch({0, phase, p});
    engine().step();
  }
  // Down on the first letter, one frame on each further letter, the finger stays down.
  void press(const std::string& word) {
    touch(eng::TouchPhase::Down, centre(word.front()));
    for (std::size_t i = 1; i < word.size(); ++i) touch(eng::TouchPhase::Move, centre(word[i]));
  }
  void lift(const std::string& word) { touch(eng::TouchPhase::Up, centre(word.back())); }
  bool found(const std::string& w) {
    auto& f = board()->foundWords;
    return std::find(f.begin(), f.end(), w) != f.end();
  }

  std::unique_ptr<eng::HeadlessRunner> runner;
};

TEST_F(BackToBackSwipeTest, SecondWordKeepsItsFirstKey) {
  // The level's words: ARE, EAT, SEA, TEA, RATE, SEAT.
  struct Case {
    const char* first;
    const char* second;
    int gap;  // empty frames between the first finger-up and the second finger-down
  };
  const Case cases[] = {
      {"EAT", "TEA", 1},   // starts on the first word's last key
      {"EAT", "ARE", 1},   // starts on a key inside the first word
      {"SEA", "RATE", 1},  // starts on a key the first word did not use
      {"ARE", "SEAT", 0},  // down in the frame right after the lift
      {"TEA", "SEAT", 2},
      {"RATE", "EAT", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second + ", gap " + std::to_string(c.gap));
    open();
    ASSERT_NE(board(), nullptr);
    press(c.first);
    lift(c.first);
    for (int i = 0; i < c.gap; ++i) engine().step();
    press(c.second);
    ASSERT_NE(LetterWheel::current(), nullptr);
    EXPECT_EQ(LetterWheel::current()->spelled(), c.second) << "while the finger is down";
    EXPECT_EQ(board()->spelledWord.text(), c.second);
    const auto sel = LetterWheel::current()->keys();
    ASSERT_FALSE(sel.empty());
    EXPECT_EQ(sel.front()->key()->letter, std::string(1, c.second[0]));
    EXPECT_TRUE(sel.front()->selectedLook());
    // The curve runs through every key of the second word and on to the finger.
    EXPECT_EQ(LetterWheel::current()->curve().anchors().size(), std::string(c.second).size() + 1);
    lift(c.second);
    runner->advance(0.1f);
    EXPECT_TRUE(found(c.first));
    EXPECT_TRUE(found(c.second));
    EXPECT_TRUE(LetterWheel::current()->selectionEmpty());
    for (auto& k : board()->keys) EXPECT_FALSE(k->selected);
  }
}

}  // namespace
}  // namespace game::test

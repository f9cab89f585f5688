// The development board driven like a player: swipes through the headless runner across the
// wheel keys found by their letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/board_hooks.h"
#include "board/board_view.h"
#include "board/dev_scene.h"
#include "board/puzzle_board.h"
#include "board/board_buttons.h"
#include "board/key_view.h"
#include "board/letter_wheel.h"
#include "board/spelled_word_view.h"
#include "core/core_hooks.h"
#include "core/stored_state.h"
#include "core/pack_catalog.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "engine/headless/headless_runner.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/prefs.h"

#include "dev_board_env.h"

namespace game::test {
namespace {

// Each case gets its own board: openDevBoard resets the store and the statics and seeds the shared
// generator before it loads the scene, so no case depends on another's swipes. The helpers look
// keys up afresh by letter instead of keeping pointers or places, since a shuffle moves the keys.
class DevSwipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runner = openDevBoard();
    // The wait has to come before any helper asks for a key's centre: that is read from the node
    // as it stands, and a key still in flight would give a point it is about to leave.
    runner->advance(1.5f);  // the scene opens, the keys fly in
  }
  void TearDown() override { closeDevBoard(runner); }

  eng::Engine& engine() { return runner->engine(); }
  PuzzleBoard* board() { return PuzzleBoard::current(); }
  // The runner's own list of played sounds, returned by reference so that a case can clear it just
  // before the action it measures. Without the clear, count would also see the sounds of earlier
  // steps.
  std::vector<int>& played() { return runner->audio().played; }
  int count(int sound) { return static_cast<int>(std::count(played().begin(), played().end(), sound)); }

  // The key look of a letter (the n-th key with that letter).
  KeyView* key(const std::string& letter, int nth = 0) {
    eng::Node* wheel = engine().findNode("keypanl");
    if (!wheel) return nullptr;
    for (auto& c : wheel->children()) {
      auto* k = c->getBehaviour<KeyView>();
      // The decrement comes last in the condition, so it runs only for a key that passed the other
      // checks. With nth = 1 the first match compares 1 with 0 and is passed over, the second
      // compares 0 and is returned.
      if (k && c->activeSelf() && k->key() && k->key()->letter == letter && nth-- == 0) return k;
    }
    return nullptr;
  }
  eng::Vec2 centre(const std::string& letter) {
    KeyView* k = key(letter);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. A
    // missing letter is recorded as a failure and the case goes on with the point (0, 0).
    EXPECT_NE(k, nullptr) << letter;
    return k ? eng::HeadlessRunner::centreOf(*k->node()) : eng::Vec2{};
  }
  std::vector<eng::Vec2> path(const std::vector<std::string>& letters) {
    std::vector<eng::Vec2> out;
    for (auto& l : letters) out.push_back(centre(l));
    return out;
  }
  // Finger down on the first letter, through the others; the finger stays down.
  void press(const std::vector<std::string>& letters) {
    // All the points are worked out before the finger goes down. Each touch is then followed by
    // its own step, so the wheel handles one key per frame.
    auto pts = path(letters);
    engine().input().pushTouch({0, eng::TouchPhase::Down, pts.front()});
    engine().step();
    for (std::size_t i = 1; i < pts.size(); ++i) {
      engine().input().pushTouch({0, eng::TouchPhase::Move, pts[i]});
      engine().step();
    }
  }
  void lift() {
    // The finger goes up at a fixed point, whatever key it was on last.
    engine().input().pushTouch({0, eng::TouchPhase::Up, {540, 1900}});
    engine().step();
  }
  // One digit per cell of the word, in order: three cells in state 3 read as "333". This holds for
  // states 0 to 9 only.
  std::string cells(int word) {
    std::string s;
    for (auto& c : board()->wordCells[word]) s += static_cast<char>('0' + c->state);
    return s;
  }
  // Gives the size of levelWords when the word is absent, which is no valid index for cells, so
  // pass only words of the level. EAT gives 1.
  int wordIndex(const std::string& w) {
    auto& v = board()->levelWords;
    return static_cast<int>(std::find(v.begin(), v.end(), w) - v.begin());
  }

  std::unique_ptr<eng::HeadlessRunner> runner;
};

TEST_F(DevSwipeTest, BoardIsShown) {
  ASSERT_NE(board(), nullptr);
  ASSERT_EQ(board()->levelWords, (std::vector<std::string>{"ARE", "EAT", "SEA", "TEA", "RATE", "SEAT"}));
  auto* view = engine().findNode("board")->getBehaviour<BoardView>();
  ASSERT_NE(view, nullptr);
  // Four words of three letters and two of four: 12 + 8 = 20 cells. The words share five different
  // letters, A, E, R, S and T, hence the five keys below.
  EXPECT_EQ(view->cellLooks().size(), 3u * 4 + 4u * 2);
  EXPECT_EQ(view->keyLooks().size(), 5u);
  // Every cell look is bound, placed where the layout put it and fully grown by the sweep.
  for (auto& word : board()->wordCells)
    for (auto& c : word) {
      ASSERT_NE(c->node(), nullptr);
      EXPECT_EQ(c->node()->position, c->layoutPosition);
      EXPECT_FLOAT_EQ(c->node()->scale.x, 1.f);
    }
  // The five keys sit on the wheel's circle.
  for (KeyView* k : view->keyLooks()) EXPECT_NEAR(k->node()->position.length(), LetterWheel::kRadius, 0.5f);
  EXPECT_NE(engine().findNode("BezierPath"), nullptr);
}

TEST_F(DevSwipeTest, SwipingAWordFillsItsCells) {
  played().clear();
  runner->drag(path({"E", "A", "T"}));
  EXPECT_EQ(count(1), 3);  // one per key added
  EXPECT_EQ(count(5), 1);  // the word is accepted
  const int w = wordIndex("EAT");
  // Read straight after the drag, while the reveal is still running: the cells show 3 then and
  // settle on 2 once it has ended. Advancing before this check would miss the first state.
  EXPECT_EQ(cells(w), "333");
  runner->advance(2.f);
  EXPECT_EQ(cells(w), "222");
  EXPECT_EQ(count(4), 1);  // the reveal ended
  for (auto& c : board()->wordCells[w]) {
    eng::Node* letter = c->node()->findPath("letter");
    ASSERT_NE(letter, nullptr);
    EXPECT_FLOAT_EQ(letter->color.a, 1.f);
  }
  EXPECT_EQ(board()->spelledWord.text(), "");
  EXPECT_TRUE(LetterWheel::current()->selectionEmpty());
  EXPECT_TRUE(LetterWheel::current()->curve().anchors().empty());
}

TEST_F(DevSwipeTest, Selection) {
  // The sounds field counts keys entered, not keys kept: E, A, T, A plays four sounds though only
  // EA remains selected.
  struct Case { const char* name; std::vector<std::string> path; std::string spelled; int sounds; };
  const Case cases[] = {
      // Back onto the previous key drops the last one; on again selects it again.
      {"back one", {"E", "A", "T", "A"}, "EA", 4},
      {"back and on", {"E", "A", "T", "A", "T"}, "EAT", 5},
      // Entering the first key again is not stepping back: ignored (the sound still plays).
      {"first again", {"E", "A", "T", "E"}, "EAT", 4},
      {"one key", {"S"}, "S", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases run on one board, so the sounds of the previous case must go first. EAT is also
    // submitted by more than one case, which does no harm because only the selection is checked
    // here, not the judgement.
    played().clear();
    press(c.path);
    EXPECT_EQ(LetterWheel::current()->spelled(), c.spelled);
    EXPECT_EQ(board()->spelledWord.text(), c.spelled);
    EXPECT_EQ(count(1), c.sounds);
    // Keys anchor the curve, the finger adds one more.
    EXPECT_EQ(LetterWheel::current()->curve().anchors().size(), c.spelled.size() + 1);
    auto* display = engine().findNode("xsTextP")->getBehaviour<SpelledWordView>();
    EXPECT_EQ(display->shownTiles.size(), c.spelled.size());
    lift();
    runner->advance(2.f);
    EXPECT_TRUE(LetterWheel::current()->selectionEmpty());
    for (auto& k : board()->keys) EXPECT_FALSE(k->selected);
  }
}

TEST_F(DevSwipeTest, KeyWithNoLettersLeftIsIgnoredWhileTheToolIsOn) {
  WheelKey::state().letterCountsBought = true;
  // The count is set by hand on the key's model, before the finger goes down. The swipe then
  // starts on the spent key, and E must still become the first selected key although the finger
  // was already down when it arrived.
  key("S")->key()->lettersLeft = 0;
  played().clear();
  press({"S", "E", "A"});
  EXPECT_EQ(LetterWheel::current()->spelled(), "EA");
  // The ignored S makes no sound, unlike the first key entered again in the Selection cases.
  EXPECT_EQ(count(1), 2);
  lift();
}

TEST_F(DevSwipeTest, OpenBonusPanelDeselectsEverything) {
  press({"E", "A"});
  ASSERT_EQ(LetterWheel::current()->spelled(), "EA");
  // Raised with two keys already selected, so the touch on T has to drop E and A as well as leave
  // T out. The touch goes straight to the wheel, not through the engine's input.
  SharedState::state().bonusPanelOpen = true;
  LetterWheel::touch(key("T"), false, 0, centre("T"));
  EXPECT_TRUE(LetterWheel::current()->selectionEmpty());
  EXPECT_EQ(board()->spelledWord.text(), "");
  // Lowered before the lift, so the finger-up is handled with the panel closed again.
  SharedState::state().bonusPanelOpen = false;
  lift();
}

TEST_F(DevSwipeTest, WrongWordShakesTheDisplay) {
  played().clear();
  // All three letters are on the wheel, but they spell no word of the level.
  runner->drag(path({"S", "R", "T"}));
  EXPECT_EQ(count(7), 1);
  EXPECT_EQ(count(5), 0);
  eng::Node* box = engine().findNode("xsTextP")->findPath("box");
  EXPECT_TRUE(box->activeSelf());
  runner->advance(1.f);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(box->position, eng::Vec2(0, 0));
  EXPECT_EQ(board()->spelledWord.text(), "");
  // A search for anything but '0' that finds nothing means that no cell of the word changed state.
  for (int w = 0; w < static_cast<int>(board()->levelWords.size()); ++w)
    EXPECT_EQ(cells(w).find_first_not_of('0'), std::string::npos);
}

TEST_F(DevSwipeTest, ShuffleMovesKeysAmongThePositions) {
  auto* view = engine().findNode("board")->getBehaviour<BoardView>();
  std::vector<eng::Vec2> before;
  // The keys are at rest here, so these are the five places a shuffle may hand out.
  for (KeyView* k : view->keyLooks()) before.push_back(k->node()->position);
  ASSERT_TRUE(runner->tapNode("shufflebtn"));
  for (KeyView* k : view->keyLooks()) EXPECT_TRUE(k->moving);
  // Shuffling again mid-move: every key jumps to its previous target and starts from there.
  runner->stepFrames(5);
  std::vector<eng::Vec2> targets;
  for (KeyView* k : view->keyLooks()) targets.push_back(k->restPosition);
  // Called directly and with no frame stepped before the comparison, as a single step would
  // already move the keys off the places they jumped to.
  board()->shuffle();
  for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(view->keyLooks()[i]->node()->position, targets[i]);
  runner->advance(1.f);
  for (KeyView* k : view->keyLooks()) {
    EXPECT_FALSE(k->moving);
    EXPECT_EQ(k->node()->position, k->restPosition);
    // A key may land on any of the old places, its own included, so its rest position is looked up
    // among all five.
    EXPECT_TRUE(std::any_of(before.begin(), before.end(), [&](eng::Vec2 p) {
      return std::fabs(p.x - k->restPosition.x) < 0.01f && std::fabs(p.y - k->restPosition.y) < 0.01f;
    }));
  }
}

TEST_F(DevSwipeTest, ButtonsWaitWhileAKeyIsHeld) {
  press({"E"});
  // Cleared after the press, because selecting E plays a key sound of its own.
  played().clear();
  BoardButtons::shuffle();
  BoardButtons::hint();
  EXPECT_TRUE(played().empty());
  lift();
  BoardButtons::shuffle();
  // Only sound 6 is counted, so whatever the lift played does not matter.
  EXPECT_EQ(count(6), 1);
}

}  // namespace
}  // namespace game::test

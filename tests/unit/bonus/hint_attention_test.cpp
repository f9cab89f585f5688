/*
 * Covers the hint button's reminder, which shakes after five wrong attempts in a row or after 12 s
 * without input, and the glow that breathes in between. The wrong-attempt count is shared state
 * and the number of shakes belongs to the look, so each table row resets the one and rebuilds the
 * other through placeScreen.
 */
#include <gtest/gtest.h>

#include "bonus_env.h"

namespace game::test {
namespace {

using HintshakeTest = BonusEnv;

TEST_F(HintshakeTest, WrongAttemptsInARow) {
  struct Case { const char* name; std::vector<const char*> words; int shakes; int counter; };
  // In the third row the first ATE and EAT are new and count as right. The four repeats and TTT
  // then make five wrong attempts, which gives one shake and puts the counter back to 0.
  const Case cases[] = {
      {"four wrong swipes", {"TTT", "TTT", "TTT", "TTT"}, 0, 4},
      {"the fifth shakes", {"TTT", "TTT", "TTT", "TTT", "TTT"}, 1, 0},
      {"repeats and duplicates count", {"ATE", "EAT", "ATE", "EAT", "ATE", "EAT", "TTT"}, 1, 0},
      {"a grid word restarts the count", {"TTT", "TTT", "TTT", "TTT", "SEA", "TTT", "TTT", "TTT", "TTT"}, 0, 4},
      {"a new bonus word restarts the count", {"TTT", "TTT", "TTT", "TTT", "ATE", "TTT"}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (holder) holder->destroyNow();
    placeScreen();
    prefs().SetInt("finishnum", 0);
    // Without this ATE would be restored as already found and count as wrong from its first use.
    prefs().DeleteKey("Ewkey");
    PuzzleBoard* b = openLevel(0);  // set-up resets the counters
    EXPECT_EQ(HintAttention::state().wrongAttempts, 0);
    HintBreatheLook* look = parts.hintShake;
    for (const char* w : c.words) {
      spell(b, w);
      engine->step();
    }
    EXPECT_EQ(look->shakes(), c.shakes);
    EXPECT_EQ(HintAttention::state().wrongAttempts, c.counter);
  }
}

TEST_F(HintshakeTest, IdleTime) {
  struct Case { const char* name; float before; bool release; bool maskUp; float after; int shakes; };
  // Each shake restarts the idle time, so 24.1 s give two. With a release after 8 s neither
  // stretch reaches 12 s, although 16 s pass in all.
  const Case cases[] = {
      {"12 s idle", 11.5f, false, false, 0.6f, 1},
      {"11.5 s idle", 11.5f, false, false, 0.f, 0},
      {"a release restarts the count", 8.f, true, false, 8.f, 0},
      {"the mask stops the count", 0.f, false, true, 20.f, 0},
      {"24 s idle", 12.1f, false, false, 12.f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    placeScreen();
    HintAttention::resetCounters();
    HintBreatheLook* look = parts.hintShake;
    if (c.maskUp) SharedState::showDimmingMask(true);
    engine->advance(c.before);
    if (c.release) tapAt({540, 1500});
    engine->advance(c.after);
    EXPECT_EQ(look->shakes(), c.shakes);
    if (c.maskUp) SharedState::showDimmingMask(false);
  }
}

TEST_F(HintshakeTest, CurrentLookRocksTheLampAndBreathes) {
  HintBreatheLook* look = parts.hintShake;
  eng::Node* lamp = look->node();  // the button rocks when it has no lamp of its own
  eng::Node* glow = look->glowImage.lock().get();
  ASSERT_NE(lamp, nullptr);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(look->priceLabel.lock()->text->text, "100");  // the default hint price
  // The glow takes 1.5 s each way between alpha 0.3 and 0.8.
  engine->advance(1.5f);
  EXPECT_NEAR(glow->color.a, 0.8f, 0.02f);
  engine->advance(1.5f);
  EXPECT_NEAR(glow->color.a, 0.3f, 0.02f);

  // A shake sets the glow to full alpha and swings the button to -10 degrees at 0.15 s and to +10
  // at 0.3 s, then back to rest.
  look->shake();
  EXPECT_FLOAT_EQ(glow->color.a, 1.f);
  engine->advance(0.15f);
  EXPECT_NEAR(lamp->rotation, -10.f, 0.5f);
  engine->advance(0.15f);
  EXPECT_NEAR(lamp->rotation, 10.f, 0.5f);
  engine->advance(1.f);
  EXPECT_FLOAT_EQ(lamp->rotation, 0.f);

  // While the mask is up the glow holds one fixed alpha; breathing resumes once it is lowered.
  SharedState::showDimmingMask(true);
  engine->advance(1.f);
  EXPECT_FLOAT_EQ(glow->color.a, HintBreatheLook::kPausedAlpha);
  SharedState::showDimmingMask(false);
  engine->advance(1.f);
  EXPECT_GT(glow->color.a, HintBreatheLook::kPausedAlpha);
}

}  // namespace
}  // namespace game::test

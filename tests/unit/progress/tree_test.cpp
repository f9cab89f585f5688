// The word tree: leaves from finished levels, stages and their spans, stage pictures, the
// counters (language change, leaves flying in) and the progress bar (rollover, MAX, the tap).
#include "../economy/economy_env.h"
#include "engine/resources.h"
#include "progress/tree_progress_bar.h"
#include "progress/leaf_counter.h"
#include "core/stored_keys.h"

namespace game::test {
namespace {

// Sets up the word tree's shared state and steps the engine for the bar. Tests either write the
// model directly with setModel or store a count of finished levels and let WordTree derive the
// model from it.
class Tree : public EconomyEnv {
 protected:
  // The leaf total has to be set first, because computedStage derives the stage from it.
  static void setModel(int leaves) {
    WordTree::state().leafTotal = leaves;
    WordTree::state().stage = WordTree::computedStage();
  }
  // Changes only the stored count. The model in memory keeps its old values until something
  // computes it again, such as refreshModel, a first use or a new counter.
  static void finished(int f, int language = 0) { prefs().SetInt(keys::kFinishedLevels[language], f); }

  // Steps the engine for `seconds`, recording every text the bar shows.
  std::vector<std::string> barTexts(const TreeProgressBar* bar, float seconds) {
    // Only changes are recorded, so the text already on show at the start is not in the result.
    // The small tolerance on the end time keeps rounding from adding one more step.
    std::vector<std::string> out;
    std::string last = bar->text();
    const double end = engine->timePrecise() + seconds;
    while (engine->timePrecise() < end - 1e-6) {
      engine->step();
      if (bar->text() != last) out.push_back(last = bar->text());
    }
    return out;
  }
};

// --- the model ---

TEST_F(Tree, LeavesFromFinishedLevels) {
  struct Case {
    int finished, leaves;
  };
  // The counts sit on both sides of each change of rate. Ten levels at 2 leaves give 20 and the
  // eleventh pays 3, which makes 23; 35 levels give 20 + 25 * 3 = 95 and the next pays 4, which
  // makes 99.
  const Case cases[] = {{0, 0},      {1, 2},       {10, 20},     {11, 23},     {35, 95},     {36, 99},
                        {195, 735},  {196, 741},   {435, 2175},  {436, 2183},  {955, 6335},  {956, 6345},
                        {5500, 51785}};
  for (const auto& c : cases) {
    finished(c.finished);
    EXPECT_EQ(WordTree::storedLeafTotal(), c.leaves) << "F = " << c.finished;
  }
}

TEST_F(Tree, LeavesAreTheSumOfWhatEachLevelPays) {
  // Leaves paid by the level with index i when it is finished.
  auto pays = [](int i) { return i < 10 ? 2 : i < 35 ? 3 : i < 195 ? 4 : i < 435 ? 6 : i < 955 ? 8 : 10; };
  int sum = 0;
  for (int f = 0; f <= 1500; ++f) {
    // Checked before adding, because with f levels finished the level with index f has not paid
    // yet.
    ASSERT_EQ(WordTree::leavesFor(f), sum) << "F = " << f;
    sum += pays(f);
  }
}

TEST_F(Tree, BadStoredCountFallsBackToNoLeaves) {
  finished(-7);
  EXPECT_EQ(WordTree::storedLeafTotal(), 0);
  EXPECT_EQ(logsWith("negative"), 1);
  // At 10 leaves a level this count would give about 20 billion, far beyond an int.
  finished(2000000000);
  EXPECT_GT(WordTree::storedLeafTotal(), 0) << "capped, not overflowed";
}

TEST_F(Tree, StagesAndSpansTable) {
  struct Case {
    int leaves, stage, span, gained, nextSpan;
  };
  // With 7 leaves the tree is in stage 2, which begins at 2 and spans 6, so 5 are gained and stage
  // 3 begins at 8. Stage 18 begins at 16785 and is exactly full at 51785; one leaf more gives
  // stage 19, which keeps the same span and stays at 35000 gained. From stage 18 on there is no
  // next span, shown as 0.
  const Case cases[] = {
      {0, 1, 2, 0, 6},          {1, 1, 2, 1, 6},          {2, 2, 6, 0, 10},
      {7, 2, 6, 5, 10},         {8, 3, 10, 0, 23},        {595, 10, 410, 0, 600},
      {16784, 17, 4000, 3999, 35000}, {16785, 18, 35000, 0, 0},
      {51785, 18, 35000, 35000, 0},   {51786, 19, 35000, 35000, 0},
      {900000, 19, 35000, 35000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leaves);
    setModel(c.leaves);
    EXPECT_EQ(WordTree::currentStage(), c.stage);
    EXPECT_EQ(WordTree::stageSpan(), c.span);
    EXPECT_EQ(WordTree::leavesInStage(), c.gained);
    EXPECT_EQ(WordTree::nextStageSpan(), c.nextSpan);
  }
}

TEST_F(Tree, EachStageBeginsAtItsEntry) {
  // Entry k - 1 is the leaf count at which stage k begins. Stage 1 is left out because no stage
  // comes before it, and stage 19 because it begins one leaf past a full stage 18.
  for (int k = 2; k <= 18; ++k) {
    const int begins = WordTree::kStageStarts[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(WordTree::stageFor(begins), k);
    EXPECT_EQ(WordTree::stageFor(begins - 1), k - 1);
  }
  EXPECT_EQ(WordTree::stageFor(51785), 18) << "more than 51785 for the last stage";
  EXPECT_EQ(WordTree::stageFor(51786), 19);
}

TEST_F(Tree, ModelIsComputedOnFirstUse) {
  finished(1);
  // Stage 0 means the model has not been computed. The stageSpan call below does it: one finished
  // level gives 2 leaves, which is the start of stage 2 with its span of 6.
  ASSERT_EQ(WordTree::state().stage, 0);
  EXPECT_EQ(WordTree::stageSpan(), 6);
  EXPECT_EQ(WordTree::leavesInStage(), 0);
  EXPECT_EQ(WordTree::currentStage(), 2);
}

TEST_F(Tree, UpdateStageReportsANewStageOnce) {
  finished(0);
  WordTree::refreshModel();
  EXPECT_FALSE(WordTree::updateStage());
  WordTree::state().leafTotal += 2;   // the first level's leaves
  EXPECT_TRUE(WordTree::updateStage());
  EXPECT_EQ(WordTree::state().stage, 2);
  // The call before stored the new stage, so the same growth is not reported twice.
  EXPECT_FALSE(WordTree::updateStage());
}

TEST_F(Tree, StagePictures) {
  struct Case {
    int stage;
    const char* name;
  };
  const Case cases[] = {{1, "shu01"}, {9, "shu09"}, {10, "shu10"}, {19, "shu19"}};
  for (const auto& c : cases) {
    EXPECT_EQ(WordTree::spriteName(c.stage), c.name);
    EXPECT_EQ(WordTree::spriteFor(c.stage), std::string("Sprite/shu/") + c.name);
  }
  // Each stage needs a picture among the resources, and the log check after the loop makes sure
  // that none of these lookups complained.
  for (int s = 1; s <= WordTree::kStages; ++s)
    EXPECT_TRUE(engine->resources().exists(WordTree::spriteFor(s))) << "stage " << s;
  EXPECT_EQ(logsWith("tree picture"), 0);
  setModel(51786);
  EXPECT_EQ(WordTree::currentSprite(), "Sprite/shu/shu19");
  // A stage outside the range falls back to the first picture and leaves one log line.
  EXPECT_EQ(WordTree::spriteFor(0), "Sprite/shu/shu01");
  EXPECT_EQ(logsWith("out of range"), 1);
}

// --- counters ---

TEST_F(Tree, CounterFollowsTheLanguage) {
  finished(11, 0);
  finished(3, 1);
  WordTree* c = WordTree::createCounter(root());
  EXPECT_EQ(WordTree::current(), c);
  eng::Node* text = c->node()->find("suyenum");
  EXPECT_EQ(text->text->text, "23");
  SharedState::setLanguage(1);
  // Three finished levels at 2 leaves each give 6, which lies in stage 2 (2 to 7 leaves).
  EXPECT_EQ(WordTree::state().leafTotal, 6);
  EXPECT_EQ(text->text->text, "6");
  EXPECT_EQ(WordTree::state().stage, 2);
  c->node()->destroyNow();
  EXPECT_EQ(WordTree::current(), nullptr);
  SharedState::setLanguage(0);   // no counter listens any more
  // Language 0 would give 23, so an unchanged 6 shows that the counter did the recomputing and
  // that its listener went away with its node.
  EXPECT_EQ(WordTree::state().leafTotal, 6);
}

TEST_F(Tree, LeavesFlyIntoThePopupCounter) {
  finished(5);
  LeafCounter* m = LeafCounter::createCounter(root());
  eng::Node* from = root()->addChild("suyeaddP").get();
  from->position = {0, -500};
  eng::Node* text = m->node()->find("suyenum");
  ASSERT_EQ(text->text->text, "10");
  const float t0 = engine->time();
  m->flyLeaves(3, from, 0.5f);
  // The model and the text differ while leaves are in the air: the model jumps from 10 to 13, and
  // the text goes up by one as each leaf lands.
  EXPECT_EQ(WordTree::state().leafTotal, 13) << "the model takes the leaves at once";
  std::vector<std::pair<float, std::string>> seen;
  while (engine->time() < t0 + 1.6f) {
    engine->step();
    if (text->text->text != (seen.empty() ? "10" : seen.back().second)) seen.push_back({engine->time(), text->text->text});
    // The first leaf sets off at 0.6 s, the delay of 0.5 plus one step of 0.1, so no leaf node may
    // exist before 0.55 s.
    if (engine->time() < t0 + 0.55f) {
      EXPECT_EQ(childrenNamed(from, "yeArc"), 0);
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(seen[k - 1].second, std::to_string(10 + k));
    // Delay, 0.1 s for each leaf in turn, then 0.5 s of flight: the three land at 1.1, 1.2 and 1.3
    // s. The upper bound allows two frames, as a change is only seen after a step.
    const float lands = t0 + 0.5f + 0.1f * static_cast<float>(k) + 0.5f;
    EXPECT_GE(seen[k - 1].first, lands - 1e-3f);
    EXPECT_LE(seen[k - 1].first, lands + 2.f / 60.f + 1e-3f);
  }
  EXPECT_EQ(childrenNamed(from, "yeArc"), 0) << "every leaf landed";
}

// --- the bar ---

TEST_F(Tree, BarShowsTheStageAndItsLook) {
  struct Case {
    int leaves;
    bool withFill;
    const char* text;
    float fill;
    bool maxLook;
  };
  // The same leaf count reads differently with and without the fill: past 51785 the plain bar says
  // MAX, while the filled one shows the tree's name, a full bar and the other colour. A bar made
  // without the fill reports 0 even at 5/6.
  const Case cases[] = {
      {7, true, "5/6", 5.f / 6.f, false},
      {7, false, "5/6", 0.f, false},
      {51785, false, "35000/35000", 0.f, false},
      {51786, false, "MAX", 0.f, false},
      {51786, true, "Word Tree", 1.f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    setModel(c.leaves);
    TreeProgressBar* bar = TreeProgressBar::create(root(), c.withFill);
    engine->step();
    EXPECT_EQ(TreeProgressBar::current(), bar);
    EXPECT_FALSE(bar->barShown()) << "hidden when it starts";
    EXPECT_EQ(bar->text(), c.text);
    EXPECT_FLOAT_EQ(bar->fill(), c.fill);
    if (c.withFill) {
      const eng::Color want = c.maxLook ? bar->maxColor : bar->normalColor;
      EXPECT_EQ(bar->node()->find("fill")->color, want);
      // The text stays readable over the fill it names (never the fill's own colour).
      EXPECT_EQ(bar->node()->find("text")->color, TreeProgressBar::textColorFor(c.fill));
      EXPECT_NE(bar->node()->find("text")->color, want);
    }
    bar->node()->destroyNow();
  }
}

TEST_F(Tree, BarCountsUpAndRollsOver) {
  struct Case {
    const char* name;
    int leaves, add;
    std::vector<std::string> texts;
  };
  // A full bar is shown before it rolls: from 5/6 the first leaf gives 6/6 and the second 1/10.
  // Stage 18 has no next span, so it rolls over into its own 35000, as the last stage does.
  const Case cases[] = {
      {"5 of 6 plus 4 rolls into the next span", 7, 4, {"6/6", "1/10", "2/10", "3/10"}},
      {"no rollover", 2, 3, {"1/6", "2/6", "3/6"}},
      {"a full bar rolls over into its own span", 51785, 2, {"1/35000", "2/35000"}},
      {"the stage before the last rolls into the last span", 51784, 2, {"35000/35000", "1/35000"}},
      {"the last stage rolls over into itself", 60000, 1, {"1/35000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setModel(c.leaves);
    TreeProgressBar* bar = TreeProgressBar::create(root(), true);
    engine->step();
    const float t0 = engine->time();
    bar->addLeaves(c.add, 1.f);
    EXPECT_TRUE(bar->barShown());
    std::vector<std::string> seen;
    std::string last = bar->text();
    float first = -1;
    // Long enough for the delay, 0.1 s for each leaf and 0.2 s to spare, so that an extra text
    // after the last leaf would also be recorded.
    while (engine->time() < t0 + 1.f + 0.1f * static_cast<float>(c.add) + 0.2f) {
      engine->step();
      if (bar->text() != last) {
        if (first < 0) first = engine->time();
        seen.push_back(last = bar->text());
      }
    }
    EXPECT_EQ(seen, c.texts);
    EXPECT_GE(first, t0 + 1.1f - 1e-3f) << "the first leaf after the delay and one step";
    EXPECT_LE(first, t0 + 1.1f + 2.f / 60.f);
    bar->node()->destroyNow();
  }
}

TEST_F(Tree, FullBarOfACompletedStageRollsIntoTheNextSpan) {
  // The leaves of the level just played are in the model, its stage not yet: 6 of 6 in stage 2.
  WordTree::state().leafTotal = 8;
  // Set by hand because setModel would compute stage 3 for 8 leaves, and the bar would start at
  // 0/10 instead of 6/6.
  WordTree::state().stage = 2;
  TreeProgressBar* bar = TreeProgressBar::create(root(), true);
  engine->step();
  ASSERT_EQ(bar->text(), "6/6");
  // A full bar does not roll over by itself; it waits for the next leaf.
  EXPECT_EQ(barTexts(bar, 0.5f), std::vector<std::string>{});
  bar->addLeaves(2, 0.f);
  EXPECT_EQ(barTexts(bar, 0.5f), (std::vector<std::string>{"1/10", "2/10"}));
}

TEST_F(Tree, TreeGrownRereadsTheModel) {
  setModel(7);
  TreeProgressBar* bar = TreeProgressBar::create(root(), true);
  engine->step();
  // This moves only the bar; the model still has 7 leaves until they are added below.
  bar->addLeaves(4, 0.f);
  engine->advance(1.f);
  ASSERT_EQ(bar->text(), "3/10");
  WordTree::state().leafTotal += 4;
  ASSERT_TRUE(WordTree::updateStage());
  // The model now has 11 leaves, 3 into the stage that begins at 8. Reading it again must give
  // what the bar had counted up to, so the player sees no jump. The stage has to be updated first,
  // or the bar would read the old span.
  bar->treeGrown();
  EXPECT_EQ(bar->text(), "3/10");
  EXPECT_FLOAT_EQ(bar->fill(), 0.3f);
}

TEST_F(Tree, TapShowsTheBarForTwoSeconds) {
  setModel(20);
  TreeProgressBar* bar = TreeProgressBar::create(root(), true);
  engine->step();
  eng::Node* tree = bar->node()->find("su");
  ASSERT_TRUE(tree->button);
  tree->button->onClick();
  EXPECT_TRUE(bar->barShown());
  EXPECT_EQ(bar->secondsLeft, 2);
  // The tree swells to 1.05, shrinks to 0.95 and is back at its exact size by 0.35 s, so repeated
  // taps cannot leave it scaled.
  engine->advance(0.1f);
  EXPECT_NEAR(tree->scale.y, 1.05f, 0.02f);
  engine->advance(0.1f);
  EXPECT_NEAR(tree->scale.y, 0.95f, 0.02f);
  engine->advance(0.15f);
  EXPECT_FLOAT_EQ(tree->scale.y, 1.f);

  engine->advance(1.f);   // 1.35 s: a second tap only resets the count
  tree->button->onClick();
  // The tap refills the count but does not restart the one-second ticks, which still fall at 2.0
  // and 3.0 s after the first tap.
  EXPECT_EQ(bar->secondsLeft, 2);
  engine->advance(1.5f);  // would have faded at 2.0 s without the second tap
  EXPECT_TRUE(bar->barShown());
  EXPECT_FLOAT_EQ(bar->node()->find("bar")->group->alpha, 1.f);
  engine->advance(0.4f);   // counted out at 3.0 s (two ticks after the tap): fading
  EXPECT_TRUE(bar->barShown());
  EXPECT_LT(bar->node()->find("bar")->group->alpha, 1.f);
  // 3.75 s after the first tap the fade that began at 3.0 s is over.
  engine->advance(0.5f);
  EXPECT_FALSE(bar->barShown());
  EXPECT_FLOAT_EQ(bar->node()->find("bar")->group->alpha, 1.f) << "alpha restored for the next time";
}

TEST_F(Tree, TapWhileFadingKeepsTheBar) {
  setModel(20);
  TreeProgressBar* bar = TreeProgressBar::create(root(), false);
  engine->step();
  eng::Node* tree = bar->node()->find("su");
  tree->button->onClick();
  engine->advance(2.2f);   // fading
  ASSERT_LT(bar->node()->find("bar")->group->alpha, 1.f);
  tree->button->onClick();
  // Checked without a step in between: the tap itself stops the fade and restores the alpha.
  EXPECT_FLOAT_EQ(bar->node()->find("bar")->group->alpha, 1.f);
  engine->advance(1.f);
  EXPECT_TRUE(bar->barShown());
  // 3.5 s after the second tap, enough for the new two-second count and the fade.
  engine->advance(2.5f);
  EXPECT_FALSE(bar->barShown());
}

}  // namespace
}  // namespace game::test

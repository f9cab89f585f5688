#include "board/board_screen_fit.h"

#include <gtest/gtest.h>

#include "../core/game_env.h"
#include "core/game_helpers.h"

namespace game::test {
namespace {

class GameMatchTest : public GameEnv {
 protected:
  void TearDown() override {
    GameHelpers::setGridPanelSize({1040, 960});
    GameEnv::TearDown();
  }
};

TEST_F(GameMatchTest, ScalingAndSplit) {
  // The behaviour sits on the board's canvas, which has the screen's shape.
  struct Case { eng::Vec2 canvas; float match, grid, wheel, panx, pany; };
  const Case cases[] = {
      // A very tall screen scales mostly by width and gives the grid its share of the height.
      {{1080, 2400}, 0.25f, 1375, 1025, 1080 - 40 - 110, 1375 - 40 - 110},
      {{1080, 2160}, 0.25f, 1237.5f, 922.5f, 1080 - 40 - 110, 1237.5f - 40 - 110},
      // The reference shape keeps the editor's split.
      {{1080, 1920}, 1.0f, 1100, 820, 1080 - 40 - 110, 1100 - 40 - 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.canvas.y);
    auto root = engine->persistentRoot()->addChild("screen");
    root->size = c.canvas;
    auto grid = root->addChild("valueP");
    grid->size = {1080, 1100};
    auto wheel = root->addChild("keyP");
    wheel->size = {1080, 820};
    auto area = wheel->addChild("keypanl");
    area->position = {0, 40};
    auto* m = root->addBehaviour<BoardScreenFit>();
    m->gridPanel = grid->ref();
    m->wheelPanel = wheel->ref();
    m->wheelArea = area->ref();
    m->referenceGridHeight = 1100;
    engine->step();  // start: fit
    EXPECT_FLOAT_EQ(m->match, c.match);
    EXPECT_FLOAT_EQ(grid->size.y, c.grid);
    EXPECT_FLOAT_EQ(wheel->size.y, c.wheel);
    EXPECT_FLOAT_EQ(GameHelpers::instance().panelWidth, c.panx);
    EXPECT_FLOAT_EQ(GameHelpers::instance().panelHeight, c.pany);
    engine->step();  // one frame later: the curve holder, first child of the wheel panel
    ASSERT_GE(wheel->childCount(), 2);
    EXPECT_EQ(wheel->child(0)->name(), "BezierPath");
    EXPECT_EQ(wheel->child(0)->position, area->position);
    EXPECT_TRUE(wheel->child(0)->line.has_value());
    root->destroyNow();
  }
}

}  // namespace
}  // namespace game::test

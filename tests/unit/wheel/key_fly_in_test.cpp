// The wheel keys' fly-in from the centre: one full turn on the way, then only the small tilt.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "board/key_view.h"
#include "dev_board_env.h"

namespace game::test {
namespace {

TEST(KeyFlyInTest, LandedKeyOnlyTilts) {
  auto runner = openDevBoard();
  eng::Engine& e = runner->engine();
  std::map<KeyView*, bool> flew, landed;
  float worst = 0;
  for (int frame = 0; frame < 150; ++frame) {  // 2.5 s: fly-in, landing and the tilt
    e.step();
    eng::Node* wheel = e.findNode("keypanl");
    if (!wheel) continue;
    for (auto& c : wheel->children()) {
      auto* k = c->getBehaviour<KeyView>();
      if (!k || !c->activeSelf() || !k->key()) continue;
      if (k->moving) flew[k] = true;
      else if (flew[k]) landed[k] = true;
      if (landed[k]) worst = std::max(worst, std::fabs(c->rotation));
    }
  }
  ASSERT_EQ(landed.size(), 5u) << "every key of the level flew in and landed";
  for (auto& [k, l] : landed) EXPECT_TRUE(l);
  EXPECT_LE(worst, 10.001f) << "a landed key turned further than its tilt";
  closeDevBoard(runner);
}

}  // namespace
}  // namespace game::test

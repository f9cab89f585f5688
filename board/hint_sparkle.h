// A short sparkle where a hint lands: two emitters sized to the cell (widths size / 83 and
// size / 66), one burst, and the effect removes itself after 0.6 s.
#pragma once
#include "engine/behaviour.h"
#include "engine/node.h"

namespace game {

class HintSparkle : public eng::Behaviour {
 public:
  static constexpr float kLife = 0.6f;

  float size = 100;  // the cell size it is made for

  // The effect node (not yet parented).
  static eng::NodePtr build(float size);

  void start() override;
};

}  // namespace game

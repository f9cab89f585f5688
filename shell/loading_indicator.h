// The loading indicator on the loading covers: the localized "Loading" followed by " ... ",
// and five images that jump in turn (one every 0.05 s; the cycle restarts 1.5 s after the
// fifth). One jump squashes, stretches, rises 50, falls to -50 and settles with a wobble.
#pragma once
#include <array>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/routine.h"

namespace game {

class LoadingIndicator : public eng::Behaviour {
 public:
  static constexpr float kStagger = 0.05f;
  static constexpr float kRestart = 1.5f;

  eng::NodeRef text;
  std::array<eng::NodeRef, 5> leaves;  // the jumping images

  // Builds the indicator (text and five leaves) under `parent`.
  static LoadingIndicator* create(eng::Node* parent, eng::Vec2 position);

  void onEnable() override;

 private:
  eng::Routine cycle();
  static void jump(eng::Node* leaf);
};

}  // namespace game

// The dimming mask of a scene: a full-screen panel, hidden until a popup opens, that every
// popup is created under. It swallows touches so nothing behind an open popup reacts.
#pragma once
#include "engine/math.h"
#include "engine/node.h"

namespace game {

class PopupMask {
 public:
  static constexpr eng::Color kDefaultColor{0.f, 0.f, 0.f, 0.6f};
  // Builds the mask "zhepanl" as the last child of `canvas` (hidden) and installs it as the
  // scene's mask.
  static eng::Node* build(eng::Node& canvas);
};

}  // namespace game

// Small building blocks shared by the board screens (the development board and "Game2").
#pragma once
#include <string>

#include "engine/node.h"

namespace game {

// A child anchored and pivoted at the same point of its parent, at an offset, with a size.
inline eng::NodePtr anchoredPanel(eng::Node& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos,
                                  eng::Vec2 size) {
  auto n = parent.addChild(name);
  n->anchor = anchor;
  n->pivot = anchor;
  n->position = pos;
  n->size = size;
  return n;
}

}  // namespace game

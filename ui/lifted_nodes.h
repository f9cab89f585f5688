// Nodes a guide lifts out of their screen into itself, above the dimming mask, and puts back
// where they were: under the same parent at the same sibling index (in reverse order, so every
// node gets its old index back). A node or a place that is gone by then is skipped, and when
// the screen under the guide is ending (a place no longer active) the lifted nodes go with it.
#pragma once
#include <vector>

#include "engine/node.h"

namespace game {

class LiftedNodes {
 public:
  enum class At { Bottom, Top };  // drawn under or over what the guide shows already

  // Moves `n` into `into` (keeping where it is on screen); nothing for a null node, a node
  // without a parent or one already in `into`.
  void lift(eng::Node* n, eng::Node* into, At at = At::Bottom);
  // Puts every lifted node back.
  void putBack();
  // True when a place a node came from is gone or no longer shown (its screen ends).
  bool screenEnding() const;
  // Forgets the lifted nodes (they go with their screen).
  void forget() { lifted_.clear(); }

 private:
  struct Lifted {
    eng::NodeRef node;
    eng::NodeRef parent;
    int index = 0;
  };
  std::vector<Lifted> lifted_;
};

}  // namespace game

// The leaf counter of the level-complete popup: a tree counter into which the leaves of the
// level just finished fly, one after another, the shown count rising as each lands. The tree
// model takes the new leaves at once.
#pragma once
#include "engine/current.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "progress/word_tree.h"

namespace game {

class LeafCounter : public WordTree, public eng::Current<LeafCounter> {
  using CurrentCounter = eng::Current<LeafCounter>;

 public:
  static constexpr float kLeafGap = 0.1f;
  static constexpr float kFlightTime = 0.5f;

  LeafCounter() : CurrentCounter(false) {}
  // The last leaf counter that woke, or null (WordTree::current() is the last tree counter).
  using CurrentCounter::current;

  eng::TemplateBuilder leafBuilder;  // one flying leaf; default: the leaf sprite
  eng::NodeRef leafIcon;             // the counter's leaf icon, where leaves land ("yeimage")
  int shownCount = 0;                // the count shown while leaves land

  // Flies `count` leaves from `from` (leaf k leaves after delay + 0.1 x k s); a null `from`
  // flies them from the icon itself.
  void flyLeaves(int count, eng::Node* from, float delay);

  static LeafCounter* createCounter(eng::Node* parent, eng::Vec2 position = {0, 0});

  void awake() override;
  void onDestroy() override;

 private:
  eng::Routine flyLeaf(eng::NodeRef from, float startAt);
};

}  // namespace game

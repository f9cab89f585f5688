// The leaf counter of the level-complete popup: a tree counter into which the leaves of the
// level just finished fly, one after another, the shown count rising as each lands. The tree
// model takes the new leaves at once.
#pragma once
#include "engine/routine.h"
#include "engine/scene.h"
#include "progress/word_tree.h"

namespace game {

class LeafCounter : public WordTree {
 public:
  static constexpr float kLeafGap = 0.1f;
  static constexpr float kFlightTime = 0.5f;

  ~LeafCounter() override;
  static LeafCounter* single() { return msingle_; }

  eng::TemplateBuilder yeArc;  // one flying leaf; default: the leaf sprite
  eng::NodeRef yeimage;        // the counter's leaf icon, where leaves land ("yeimage")
  int _num = 0;                // the count shown while leaves land

  // Flies n leaves from `parent` (leaf k leaves after delay + 0.1 x k s); a null parent flies
  // them from the icon itself.
  void addsuye(int n, eng::Node* parent, float delay);

  static LeafCounter* createCounter(eng::Node* parent, eng::Vec2 position = {0, 0});

  void awake() override;
  void onDestroy() override;

 private:
  eng::Routine flyLeaf(eng::NodeRef parent, float startAt);
  static inline LeafCounter* msingle_ = nullptr;
};

}  // namespace game

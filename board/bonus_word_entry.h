// One found bonus word listed in the bonus panel. `total` counts the entries set up since the
// panel was set up for the level (the bonus words found in the level, restored ones included);
// the level-end payment reads it.
#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace game {

class BonusWordEntry : public eng::Behaviour {
 public:
  static inline int total = 0;

  static constexpr float kWidth = 234;
  static constexpr float kHeight = 70;

  std::string text;

  // An entry node (text part, this behaviour on it).
  static eng::NodePtr build();
  // Shows the word and counts the entry.
  void setText(const std::string& word);
};

}  // namespace game

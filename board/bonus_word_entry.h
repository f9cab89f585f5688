// One found bonus word listed in the bonus panel. state().listed counts the entries set up since
// the panel was set up for the level (the bonus words found in the level, restored ones
// included); the level-end payment reads it.
#pragma once
#include <string>

#include "core/game_state.h"
#include "engine/behaviour.h"
#include "engine/node.h"

namespace game {

class BonusWordEntry : public eng::Behaviour {
 public:
  struct State {
    int listed = 0;
  };
  static State& state() { return gameState<State>(); }

  static constexpr float kWidth = 234;
  static constexpr float kHeight = 70;
  static constexpr eng::Color kTextColor{0x1E / 255.f, 0x2A / 255.f, 0x47 / 255.f, 1};  // navy on the cream panel

  std::string text;

  // An entry node (text part, this behaviour on it).
  static eng::NodePtr build();
  // Shows the word and counts the entry.
  void setText(const std::string& word);
};

}  // namespace game

// The flying letter of a hint: it leaves a hint button, flies on an arc to its cell in 0.5 s,
// growing to the cell's size and spinning twice on the way, and shows the letter's image from
// the scene sprite table (the plain letter when the table has none).
#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace game {

struct FlyingHintLetterState;

class FlyingHintLetter : public eng::Behaviour {
 public:
  static constexpr float kDesignSize = 120;  // the letter art's size at scale 1
  static constexpr float kFlightTime = 0.5f;

  // What the next letters show and the size they land at (a part of the game state).
  static FlyingHintLetterState& state();

  // A new flying letter for the state's next letter (captured now), ready to be placed and aimed.
  static eng::NodePtr build();

  std::string letter;   // what this one shows
  eng::NodeRef image;   // its image

  void start() override;
};

struct FlyingHintLetterState {
  // The board's cell size; a letter lands at landingSize / kDesignSize (read when it starts).
  float landingSize = FlyingHintLetter::kDesignSize;
  // The letter the next flying letter shows (UTF-8).
  std::string nextLetter;
};

}  // namespace game

// The flying letter of a hint: it leaves a hint button, flies on an arc to its cell in 0.5 s,
// growing to the cell's size and spinning twice on the way, and shows the letter's image from
// the scene sprite table (the plain letter when the table has none).
#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace game {

class FlyingHintLetter : public eng::Behaviour {
 public:
  static constexpr float kDesignSize = 120;  // the letter art's size at scale 1
  static constexpr float kFlight = 0.5f;

  // The board's cell size; the letter lands at size / kDesignSize.
  static inline float size = kDesignSize;
  // The letter the next flying letter shows (UTF-8).
  static inline std::string Value;

  // A new flying letter for `Value` (captured now), ready to be placed and aimed.
  static eng::NodePtr build();

  std::string letter;   // what this one shows
  eng::NodeRef im;      // its image

  void start() override;
};

}  // namespace game

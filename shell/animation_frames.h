// The frames of a sprite-table animation (the logo's idle loop, the gift-box opening): the
// sprites of one table in table order, read at most once per run into a game-state part.
#pragma once
#include <string>
#include <vector>

namespace game {

struct AnimationFrames {
  std::vector<std::string> sprites;  // in table order
  bool loaded = false;               // the table was read (also when it was missing)

  // Reads the sprites of `table` (a missing table logs and leaves the list empty).
  void read(const std::string& table);
};

}  // namespace game

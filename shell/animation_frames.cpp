/*
 * Appends a table's sprites in table order, then marks it read even when loading failed.
 */
#include "shell/animation_frames.h"

#include "assets/sprite_table.h"

namespace game {

void AnimationFrames::read(const std::string& table) {
  if (auto loadedTable = SpriteTable::load(table))
    for (const auto& entry : loadedTable->sprites) sprites.push_back(entry.sprite);
  loaded = true;
}

}  // namespace game

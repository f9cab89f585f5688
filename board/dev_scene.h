// A development scene "Dev": one main level of the current language on the board (grid, wheel,
// spelled-word display, shuffle and hint buttons), so a level can be swiped in the window and
// in the headless runner before the main-level screen exists.
#pragma once
namespace eng {
class Engine;
}

namespace game {

// Registers the scene "Dev" showing level `level` (0-based; -1 = the stored level).
void registerDevScene(eng::Engine& engine, int level = 0);

}  // namespace game

// The board screen "Game2" of the main levels: background, canvas with the grid panel, the
// letter wheel and the spelled-word display, the title, the pause, shuffle, hint,
// letter-frequency and multi-letter hint buttons, the coin badge, the bonus panel and its
// button, the praise and message strip, the scene's dimming mask, and the board itself
// (ThemedMainBoard) with its view.
#pragma once

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace game {

inline constexpr const char* kGameSceneName = "Game2";

// Registers the scene "Game2".
void registerGameScene(eng::Engine& engine);

// The layout (also used by tests that build the screen without switching scenes).
void buildGameScene(eng::Node& root);

}  // namespace game

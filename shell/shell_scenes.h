// The scenes of the app shell, laid out on the 1080 x 1920 canvas: the splash ("Splash", the
// app's first scene), the start screen ("Start2") and the board screen of the main levels
// ("Game2": background, canvas with the grid panel, the letter wheel and the spelled-word
// display, the title, the pause, shuffle, hint, letter-frequency and multi-letter hint buttons,
// the coin badge, the bonus panel and its button, the praise and message strip, the scene's
// dimming mask, and the board itself, ThemedMainBoard, with its view).
#pragma once

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace game {

inline constexpr const char* kGameSceneName = "Game2";

// Registers "Splash" and "Start2" (and the language popup the start screen opens), the pack
// list "Page2" and the level list "Guan2".
void registerShellScenes(eng::Engine& engine);
// Registers "Game2".
void registerGameScene(eng::Engine& engine);

// The layouts (also used by tests that build a screen without switching scenes).
void buildSplashScene(eng::Node& root);
void buildStartScene(eng::Node& root);
void buildGameScene(eng::Node& root);

}  // namespace game

// The scenes of the app shell: the splash ("Splash", the app's first scene) and the start
// screen ("Start2"), laid out on the 1080 x 1920 canvas.
#pragma once

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace game {

// Registers "Splash" and "Start2" (and the language popup the start screen opens).
void registerShellScenes(eng::Engine& engine);

// The layouts (also used by tests that build a screen without switching scenes).
void buildSplashScene(eng::Node& root);
void buildStartScene(eng::Node& root);

}  // namespace game

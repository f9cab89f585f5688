// Wires the engine, the platform stand-ins and the game together: data folder and preference
// store, resources, strings, sound players, sprite packs, the stored-state start-up and the
// level data, then the first scene. Runs headless or in the SDL window.
#pragma once
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/engine.h"
#include "core/game_state.h"

namespace app {

class GameApp {
 public:
  explicit GameApp(Options options);
  ~GameApp();

  // Takes the data folder for this copy of the game, opens the store, sets up the services and
  // the game. 0 when the game can run; else the exit status (a log line says why):
  // DataFolderStart::kExitHeldByAnother when another copy uses the data folder, 1 when the
  // folder cannot be made.
  int boot();
  // Runs until the game quits, or for --quit-after seconds of virtual time.
  int runHeadless();
  // The window, or with --screenshot one picture drawn off-screen.
  int runWindow();

  // Puts a start-up problem in front of the player in a message box (window runs only; the
  // log already has it). Does nothing when no display can show one.
  // A message box on the desktop; false when none could be shown.
  static bool tellOnScreen(const std::string& title, const std::string& text);
  // The window's own "already running" screen, for a desktop without message boxes.
  void showAnotherCopyWindow();

  eng::Engine& engine() { return *engine_; }
  const Options& options() const { return options_; }

  // The resource folder the game reads: --resources, else the packaged one.
  static std::string resourceRoot(const Options& options);

 private:
  void startGame();
  int runScreenshot();
  Options options_;
  game::GameState state_;  // declared first: outlives the engine
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace app

// Wires the engine, the platform stand-ins and the game together: data folder and preference
// store, resources, strings, sound players, sprite packs, the stored-state start-up and the
// level data, then the first scene. Runs headless or in the SDL window.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/input_script.h"
#include "app/options.h"
#include "app/script_player.h"
#include "engine/engine.h"
#include "core/game_state.h"

namespace eng {
class SdlRenderer;
}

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
  // Plays `script` in the run (--script): headless on virtual time, in the window on real time.
  // The run's exit status is 1 when a step of it could not be done.
  void useScript(InputScript script);
  // Runs until the game quits, or for --quit-after seconds of virtual time; with a script and
  // no --quit-after, until its last step is done.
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
  // Draws the engine's frame off-screen with the software renderer into a PNG file (written
  // safely, see PictureFile); false with a log line when it is not written.
  bool drawPicture(const std::string& file, int width, int height);
  // The same for whatever `draw` draws with the off-screen renderer.
  bool drawOffscreen(const std::string& file, int width, int height, const std::function<void(eng::SdlRenderer&)>& draw);
  // The exit status of a run that ended with `exitCode`, counting the script's failed steps.
  int withScriptResult(int exitCode) const;
  Options options_;
  game::GameState state_;  // declared first: outlives the engine
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<ScriptPlayer> script_;
};

}  // namespace app

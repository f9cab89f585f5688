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

  // Opens the data folder and store, sets up the services and the game. False on a fatal error
  // (a log line says why).
  bool boot();
  // Runs until the game quits, or for --quit-after seconds of virtual time.
  int runHeadless();
  int runWindow();

  eng::Engine& engine() { return *engine_; }
  const Options& options() const { return options_; }

  // The resource folder the game reads: --resources, else the packaged one.
  static std::string resourceRoot(const Options& options);

 private:
  void startGame();
  Options options_;
  game::GameState state_;  // declared first: outlives the engine
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace app

// Runs the whole game headless on virtual time, for scenario tests: a temporary data folder
// (kept across restarts of the game, removed at the end), the committed resources, the same
// start-up as the game program, and a player's hands: tap a node by name or path, swipe across
// the wheel keys by letter through the input layer, press back, let time pass; and eyes: the
// store, the node tree, the board on screen and the sounds played.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/headless/headless_runner.h"
#include "engine/node.h"
#include "platform/ad_service.h"
#include "platform/store_service.h"
#include "platform/offerwall_service.h"

namespace plat {
class Prefs;
}

namespace game {
class PuzzleBoard;
class KeyView;
}  // namespace game

namespace scenario {

class ScenarioGame {
 public:
  // Creates the data folder; nothing runs until start().
  ScenarioGame();
  ~ScenarioGame();
  ScenarioGame(const ScenarioGame&) = delete;
  ScenarioGame& operator=(const ScenarioGame&) = delete;

  // Runs the store writes `prepare` wants before start() boots the game (not on restart()).
  void beforeStart(std::function<void(plat::Prefs&)> prepare) { prepare_ = std::move(prepare); }
  // Boots (from the next start() or restart() on) with the stand-in ad library set so.
  void withAds(const plat::AdServiceSettings& settings) { ads_ = settings; }
  // Boots (from the next start() or restart() on) with the stand-in app store set so.
  void withStore(const plat::StoreSettings& settings) { store_ = settings; }
  // Boots with the stand-in offerwall set so (its server file in the data folder).
  void withOfferwall(const plat::OfferwallSettings& settings) { offerwall_ = settings; }
  // Boots with the statistics log in the data folder (and this collector, "" = none).
  void withStatistics(const std::string& collectorUrl = {}) { stats_ = collectorUrl; }
  // Boots (from the next start() or restart() on) on a canvas of that size, as a screen of that
  // shape gives (eng::Engine::fittedCanvas).
  void withCanvas(eng::Vec2 size) { canvas_ = size; }
  // Starts the game (language `lang`, -1 = stored) on scene `scene` and lets `settle` seconds
  // pass (the entrance slide and the keys' fly-in are over after 2 s).
  void start(const std::string& scene = "Game2", int lang = 0, float settle = 2.f);
  // Quits the game (the store is committed) and starts it again on the same data folder.
  void restart(const std::string& scene = "Game2", float settle = 2.f);
  // Quits: the store is flushed and closed, the engine is gone.
  void quit();
  bool running() const { return runner_ != nullptr; }

  // --- hands ---
  // The node by name (depth first) or by path "a/b/c" from the scene root; null when missing.
  eng::Node* node(const std::string& nameOrPath) const;
  // Taps the centre of the node; false when it is missing or not active.
  bool tap(const std::string& nameOrPath);
  // Taps the centre of `n`; false when it is null or not active.
  bool tap(eng::Node* n);
  // Drags one finger through the centres of the wheel keys spelling `word` (each key once;
  // repeated letters take the next key with that letter) and lifts it; false when a letter
  // has no key on the wheel (nothing is touched then).
  bool swipe(const std::string& word);
  void back();
  void advance(float seconds);
  bool runUntil(const std::function<bool()>& pred, float maxSeconds);

  // --- eyes ---
  plat::Prefs& store() const;
  eng::Engine& engine() const { return runner_->engine(); }
  game::PuzzleBoard* board() const;
  // The wheel's keys on screen (active key looks under "keypanl").
  std::vector<game::KeyView*> keys() const;
  // Sound effects played since start() or the last clearSounds().
  const std::vector<int>& sounds() const;
  int soundCount(int n) const;
  void clearSounds();

  const std::string& dataDir() const { return dir_; }

 private:
  void boot(const std::string& scene, int lang, float settle, bool prepare);
  std::string dir_;
  std::unique_ptr<game::GameState> state_;  // made before the runner, torn down after it
  std::unique_ptr<eng::HeadlessRunner> runner_;
  std::function<void(plat::Prefs&)> prepare_;
  int lang_ = 0;
  std::optional<plat::AdServiceSettings> ads_;
  std::optional<eng::Vec2> canvas_;
  std::optional<plat::StoreSettings> store_;
  std::optional<plat::OfferwallSettings> offerwall_;
  std::optional<std::string> stats_;
};

}  // namespace scenario

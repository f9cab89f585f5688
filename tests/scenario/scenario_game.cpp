/*
 * Drives one game at a time through a fresh boot, a player's input and a full teardown, all inside
 * the test process. Starting and restarting both end in the same boot path, which first quits
 * whatever still runs, resets the process-wide state, opens the store in the temporary folder and
 * only then boots the game on a new headless runner. Input goes through that runner as touches at
 * screen points, and the store and board are read through their process-wide accessors, so they
 * show the current game.
 */
#include "scenario_game.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "app/boot.h"
#include "board/board_hooks.h"
#include "board/bonus_word_panel.h"
#include "board/bonus_word_entry.h"
#include "board/puzzle_board.h"
#include "board/hint_attention.h"
#include "board/key_view.h"
#include "board/main_level_hooks.h"
#include "config/strategy_values.h"
#include "core/core_hooks.h"
#include "core/stored_state.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "economy/hint_hooks.h"
#include "economy/wallet_hooks.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/level_complete_hooks.h"
#include "shell/start_hooks.h"
#include "ui/popup.h"
#include "shell/start_screen.h"


// The scenario program never reaches out to the configured server, whether CTest runs it or a
// developer does (CTest sets the same).
static const bool noConfigServer = [] { return ::setenv("WORDGAME_CONFIG_URL", "none", 0) == 0; }();

namespace scenario {

namespace {

// Everything the game keeps in static state goes back to how a fresh process starts.
void resetProcessState() {
  // A fixed seed gives every boot the same random sequence; a restart begins it again.
  eng::Random::shared().seed(7);
}

}  // namespace

ScenarioGame::ScenarioGame() {
  // mkdtemp replaces the X's in place, so it needs a writable string. If it fails, dir_ stays
  // empty and the destructor removes nothing.
  std::string tmpl = (std::filesystem::temp_directory_path() / "wg_scenario_XXXXXX").string();
  if (mkdtemp(tmpl.data())) dir_ = tmpl;
}

ScenarioGame::~ScenarioGame() {
  // The store must be closed before its folder is deleted. The error_code overload reports a
  // failed removal without throwing from the destructor.
  quit();
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

void ScenarioGame::start(const std::string& scene, int lang, float settle) {
  lang_ = lang;
  boot(scene, lang, settle, true);
}

void ScenarioGame::restart(const std::string& scene, float settle) {
  quit();
  // Passing false skips the prepared writes, which would otherwise overwrite the progress being
  // carried over.
  boot(scene, -1, settle, false);
}

void ScenarioGame::boot(const std::string& scene, int lang, float settle, bool prepare) {
  // Does nothing after restart(), but lets start() be called while a game runs.
  quit();
  resetProcessState();
  state_ = std::make_unique<game::GameState>();
  plat::DataDir::init(dir_);
  plat::Prefs::shared().open((std::filesystem::path(dir_) / "prefs.db").string());
  // The store is open but the game has not booted, so start-up already reads these values.
  if (prepare && prepare_) prepare_(plat::Prefs::shared());
  runner_ = std::make_unique<eng::HeadlessRunner>(WG_SOURCE_RESOURCES);
  if (canvas_) runner_->engine().setCanvasSize(*canvas_);
  app::BootOptions o;
  o.resourceRoot = WG_SOURCE_RESOURCES;
  o.lang = lang;
  o.firstScene = scene;
  o.ads = ads_;
  o.store = store_;
  if (offerwall_) {
    o.offerwall = offerwall_;
    o.offerwall->serverFile = (std::filesystem::path(dir_) / "offerwall_server.json").string();
  }
  // Tests presence, not content: an empty collector address still turns the log on.
  if (stats_) {
    o.statsFolder = dir_;
    o.statsCollectorUrl = *stats_;
  }
  app::bootGame(runner_->engine(), o);
  if (settle > 0) advance(settle);
}

void ScenarioGame::quit() {
  if (!runner_) return;
  plat::Prefs::shared().flush();
  runner_.reset();
  // Catches writes made while the engine was being torn down, before the store closes.
  plat::Prefs::shared().flush();
  plat::Prefs::shared().close();
  resetProcessState();
  state_.reset();
}

eng::Node* ScenarioGame::node(const std::string& nameOrPath) const {
  if (!runner_) return nullptr;
  if (nameOrPath.find('/') == std::string::npos) return engine().findNode(nameOrPath);
  eng::Node* root = engine().sceneRoot();
  return root ? root->findPath(nameOrPath) : nullptr;
}

bool ScenarioGame::tap(const std::string& nameOrPath) { return tap(node(nameOrPath)); }

bool ScenarioGame::tap(eng::Node* n) {
  if (!n || !n->activeInHierarchy()) return false;
  // The touch goes to a point, so a node lying on top may take it; true means only that it was
  // sent.
  runner_->tap(eng::HeadlessRunner::centreOf(*n));
  return true;
}

std::vector<game::KeyView*> ScenarioGame::keys() const {
  std::vector<game::KeyView*> out;
  eng::Node* wheel = node("keypanl");
  if (!wheel) return out;
  for (auto& c : wheel->children()) {
    auto* k = c->getBehaviour<game::KeyView>();
    if (k && c->activeSelf() && k->key()) out.push_back(k);
  }
  return out;
}

bool ScenarioGame::swipe(const std::string& word) {
  std::vector<game::KeyView*> left = keys();
  std::vector<eng::Vec2> points;
  for (char32_t c : plat::text::toU32(word)) {
    const std::string letter = plat::text::toUtf8(c);
    auto it = std::find_if(left.begin(), left.end(), [&](game::KeyView* k) { return k->key()->letter == letter; });
    if (it == left.end()) {
      eng::log::warn("scenario: no wheel key '" + letter + "' for the swipe '" + word + "'");
      return false;
    }
    points.push_back(eng::HeadlessRunner::centreOf(*(*it)->node()));
    // A used key leaves the list, so the second E of "SEE" needs another E key.
    left.erase(it);
  }
  runner_->drag(points);
  runner_->stepFrames(1);
  return true;
}

void ScenarioGame::back() {
  runner_->pressBack();
  runner_->stepFrames(1);
}

// Needs a running game, as do runUntil() and the sound calls.
void ScenarioGame::advance(float seconds) { runner_->advance(seconds); }

bool ScenarioGame::runUntil(const std::function<bool()>& pred, float maxSeconds) {
  return runner_->runUntil(pred, maxSeconds);
}

plat::Prefs& ScenarioGame::store() const { return plat::Prefs::shared(); }

game::PuzzleBoard* ScenarioGame::board() const { return game::PuzzleBoard::current(); }

const std::vector<int>& ScenarioGame::sounds() const { return runner_->audio().played; }

int ScenarioGame::soundCount(int n) const {
  const auto& p = sounds();
  return static_cast<int>(std::count(p.begin(), p.end(), n));
}

void ScenarioGame::clearSounds() { runner_->audio().played.clear(); }

}  // namespace scenario

#include "app/game_app.h"

#include <filesystem>

#include "assets/bgm_controller.h"
#include "assets/my_sprite.h"
#include "assets/play_sound.h"
#include "assets/sprite_bytes.h"
#include "board/dev_scene.h"
#include "build_settings.h"
#include "config/strategy_hooks.h"
#include "economy/wallet_link.h"
#include "core/core_hooks.h"
#include "core/game_data.h"
#include "core/read_puzzle.h"
#include "core/share_class.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"

#ifdef WG_HAVE_SDL
#include "engine/sdl/sdl_app.h"
#endif

namespace app {

GameApp::GameApp(Options options) : opt_(std::move(options)) {}

GameApp::~GameApp() {
  plat::Prefs::shared().flush();
  engine_.reset();
}

std::string GameApp::resourceRoot(const Options& o) {
  if (!o.resources.empty()) return o.resources;
  return wg::build::kSourceResources;
}

bool GameApp::boot() {
  if (!plat::DataDir::init(opt_.dataDir)) {
    eng::log::error("cannot use the data folder '" + opt_.dataDir + "'");
    return false;
  }
  auto store = plat::DataDir::file("prefs.db");
  if (!store || !plat::Prefs::shared().open(*store))
    eng::log::warn("the preference store could not be opened; progress of this run is not kept");
  engine_ = std::make_unique<eng::Engine>();
  installServices();
  startGame();
  return true;
}

void GameApp::installServices() {
  eng::Engine& e = *engine_;
  const std::string root = resourceRoot(opt_);
  if (!std::filesystem::is_directory(root)) eng::log::error("resource folder missing: " + root);
  e.resources().setRoot(root);
  // Images inside sprite packs are held in memory by the game's sprite registry.
  e.resources().addSource(std::string(game::SpriteBytes::kPrefix),
                          [](std::string_view path) -> std::optional<std::string> {
                            if (auto bytes = game::SpriteBytes::find(path)) return *bytes;
                            return std::nullopt;
                          });
  // Every frame's store writes are committed together at the end of the frame.
  e.addEndOfFrameHook([] { plat::Prefs::shared().endFrame(); });
}

void GameApp::startGame() {
  eng::Engine& e = *engine_;
  // The sound players live for the whole run.
  auto players = e.persistentRoot()->addChild("SoundPlayers");
  players->addBehaviour<game::PlaySound>();
  players->addBehaviour<game::BgmController>();
  game::MySprite::installLanguageHook();
  // Subsystems answer the board's hooks.
  game::coreHooks().playSound = [](int n) { game::PlaySound::playsound(n); };
  game::wireStrategyHooks();
  game::linkWalletToBoard();

  game::GameData::Start();
  if (opt_.lang >= 0) plat::Prefs::shared().SetInt("language", opt_.lang);
  game::ReadPuzzle::extendEnglishLevels(0);
  game::ReadPuzzle::init();
  plat::Prefs::shared().flush();

  game::registerDevScene(e);
  std::string first = opt_.scene;
  if (first.empty()) first = "Dev";
  if (e.scenes().hasScene(first)) e.scenes().load(first);
  else eng::log::warn("scene '" + first + "' does not exist; nothing to show");
}

int GameApp::runHeadless() {
  eng::Engine& e = *engine_;
  const float limit = opt_.quitAfter > 0 ? opt_.quitAfter : opt_.after;
  if (limit <= 0) {
    eng::log::info("headless run: give --quit-after SECONDS to run the game on virtual time");
    e.step();
    return 0;
  }
  while (!e.quitRequested() && e.time() < limit) e.step();
  return 0;
}

int GameApp::runWindow() {
#ifdef WG_HAVE_SDL
  eng::SdlAppOptions o;
  o.title = "Word Wheel";
  o.softwareRenderer = opt_.softwareRenderer;
  o.screenshotFile = opt_.screenshot;
  o.screenshotAfter = opt_.after;
  o.quitAfter = opt_.quitAfter;
  o.resourceRoot = WG_FONT_ROOT;
  eng::SdlApp window(*engine_, o);
  return window.run();
#else
  eng::log::error("this build has no window back end; use --headless");
  return 1;
#endif
}

}  // namespace app

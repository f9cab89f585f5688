#include "app/boot.h"

#include <filesystem>

#include "assets/music_player.h"
#include "assets/image_store.h"
#include "assets/sound_player.h"
#include "assets/sprite_bytes.h"
#include "board/board_hooks.h"
#include "board/bonus_link.h"
#include "board/dev_scene.h"
#include "shell/main_board_scene.h"
#include "config/config_loader.h"
#include "app/strategy_hooks.h"
#include "core/core_hooks.h"
#include "core/stored_state.h"
#include "core/level_data.h"
#include "economy/hint_link.h"
#include "economy/wallet_link.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "app/level_complete_link.h"
#include "shell/shell_scenes.h"
#include "ui/popup.h"

namespace app {

void installServices(eng::Engine& e, const std::string& root) {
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

namespace {

// The popup framework answers the board's popup slots.
void linkPopupsToBoard() {
  auto& h = game::boardHooks();
  h.popupOpen = [] { return game::Popup::ishaveNowPopup(); };
  h.routeBackToPopup = [] { return game::Popup::routeBackKey(); };
  h.closeTopPopup = [] {
    if (auto* p = game::Popup::nowPopup()) p->tyback();
  };
}

}  // namespace

bool bootGame(eng::Engine& e, const BootOptions& o) {
  installServices(e, o.resourceRoot);
  // The sound players live for the whole run.
  auto players = e.persistentRoot()->addChild("SoundPlayers");
  players->addBehaviour<game::SoundPlayer>();
  players->addBehaviour<game::MusicPlayer>();
  game::ImageStore::installLanguageHook();
  // Subsystems answer the board's hooks.
  game::coreHooks().playSound = [](int n) { game::SoundPlayer::playEffect(n); };
  game::wireStrategyHooks();
  game::linkWalletToBoard();
  game::linkBonusToBoard();
  game::linkHintsToBoard();
  linkPopupsToBoard();
  game::linkLevelComplete();

  if (o.lang >= 0) plat::Prefs::shared().SetInt("language", o.lang);
  // The splash runs the stored-state start-up, the configuration and the level data itself;
  // any other first scene (development aids, tests) gets them here.
  if (o.firstScene != "Splash") {
    game::StoredState::start();
    if (!game::loadPackagedDefault()) game::LevelData::extendEnglishLevels(0);
    game::LevelData::init();
  }
  plat::Prefs::shared().flush();

  game::registerDevScene(e);
  game::registerShellScenes(e);
  game::registerGameScene(e);
  if (o.firstScene.empty()) return true;
  if (!e.scenes().hasScene(o.firstScene)) {
    eng::log::warn("scene '" + o.firstScene + "' does not exist; nothing to show");
    return false;
  }
  e.scenes().load(o.firstScene);
  return true;
}

}  // namespace app

/*
 * Starts or stops the looping music by the stored "Music" number, where 1 means on. SetMusic()
 * reads the number again but does nothing until start() has registered a controller.
 */
#include "assets/bgm_controller.h"

#include "assets/play_sound.h"
#include "engine/engine.h"
#include "platform/prefs.h"

namespace game {

BgmController* BgmController::BgmController_Instance = nullptr;

namespace {
void apply(bool on) {
  eng::Engine* e = eng::Engine::get();
  if (!e) return;
  if (on && !PlaySound::bgm.empty()) {
    e->audio().playMusic(PlaySound::bgm, true);
  } else {
    e->audio().stopMusic();
  }
}
}  // namespace

BgmController::~BgmController() {
  // Destroying an older controller must not unregister a newer one that has taken its place.
  if (BgmController_Instance == this) BgmController_Instance = nullptr;
}

void BgmController::start() {
  BgmController_Instance = this;
  type = plat::Prefs::shared().GetInt("Music");
  apply(type == 1);
}

void BgmController::SetMusic() {
  if (!BgmController_Instance) return;
  apply(plat::Prefs::shared().GetInt("Music") == 1);
}

}  // namespace game

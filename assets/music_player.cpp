#include "assets/music_player.h"

#include "assets/sound_player.h"
#include "engine/engine.h"
#include "platform/prefs.h"

namespace game {

MusicPlayer* MusicPlayer::BgmController_Instance = nullptr;

namespace {
void apply(bool on) {
  eng::Engine* e = eng::Engine::get();
  if (!e) return;
  if (on && !SoundPlayer::bgm.empty()) {
    e->audio().playMusic(SoundPlayer::bgm, true);
  } else {
    e->audio().stopMusic();
  }
}
}  // namespace

MusicPlayer::~MusicPlayer() {
  if (BgmController_Instance == this) BgmController_Instance = nullptr;
}

void MusicPlayer::start() {
  BgmController_Instance = this;
  type = plat::Prefs::shared().GetInt("Music");
  apply(type == 1);
}

void MusicPlayer::SetMusic() {
  if (!BgmController_Instance) return;
  apply(plat::Prefs::shared().GetInt("Music") == 1);
}

}  // namespace game

/*
 * Plays or stops the clip whose path SoundPlayer::awake() put into the shared sound state. The
 * path is read at each call, and an empty one stops the music even when the setting is on.
 */
#include "assets/music_player.h"

#include "assets/sound_player.h"
#include "engine/engine.h"
#include "platform/prefs.h"
#include "core/stored_keys.h"

namespace game {

namespace {
void apply(bool on) {
  eng::Engine* e = eng::Engine::get();
  if (!e) return;
  const std::string& clip = SoundPlayer::state().musicClip;
  if (on && !clip.empty()) {
    e->audio().playMusic(clip, true);
  } else {
    e->audio().stopMusic();
  }
}
}  // namespace

void MusicPlayer::start() {
  makeCurrent();
  musicSetting = plat::Prefs::shared().GetInt(keys::kMusic);
  apply(musicSetting == 1);
}

void MusicPlayer::applyMusicSetting() {
  if (!current()) return;
  apply(plat::Prefs::shared().GetInt(keys::kMusic) == 1);
}

}  // namespace game

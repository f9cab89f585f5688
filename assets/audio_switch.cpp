/*
 * Switches the stored sound and music settings. The stored value is the only state: each toggle
 * must flip it first, because the image, the click and the music setting read it afterwards.
 */
#include "assets/audio_switch.h"

#include "assets/music_player.h"
#include "assets/sound_player.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"

namespace game {

namespace audio_switch {

int flip(const char* key) {
  auto& prefs = plat::Prefs::shared();
  const int next = prefs.GetInt(key) == 1 ? 0 : 1;
  prefs.SetInt(key, next);
  return next;
}

void show(const eng::NodeRef& image, const char* key) {
  // A node that is gone or has no image part is skipped.
  if (auto s = image.lock(); s && s->image)
    s->image->sprite = plat::Prefs::shared().GetInt(key) == 1 ? "Sprites/switch_on" : "Sprites/switch_off";
}

void toggleSound(const eng::NodeRef& image) {
  flip(keys::kSound);
  show(image, keys::kSound);
  SoundPlayer::playEffect(0);
}

void toggleMusic(const eng::NodeRef& image) {
  flip(keys::kMusic);
  show(image, keys::kMusic);
  MusicPlayer::applyMusicSetting();
  SoundPlayer::playEffect(0);
}

}  // namespace audio_switch

}  // namespace game

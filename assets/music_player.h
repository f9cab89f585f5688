// The background music: plays the looping music clip while the stored "Music" is 1.
#pragma once
#include "engine/behaviour.h"
#include "engine/current.h"

namespace game {

class MusicPlayer : public eng::Behaviour, public eng::Current<MusicPlayer> {
 public:
  // The controller in use (current(), or null) is the one that started last.
  MusicPlayer() : eng::Current<MusicPlayer>(false) {}
  // The "Music" value read when the controller started.
  int musicSetting = 0;

  void start() override;
  // Plays the music when "Music" is 1, else stops it (the music toggles call this).
  static void applyMusicSetting();
};

}  // namespace game

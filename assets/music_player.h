// The background music: plays the looping music clip while the stored "Music" is 1.
#pragma once
#include "engine/behaviour.h"

namespace game {

class MusicPlayer : public eng::Behaviour {
 public:
  ~MusicPlayer() override;
  // The controller in use, or null.
  static MusicPlayer* BgmController_Instance;
  // The "Music" value read when the controller started.
  int type = 0;

  void start() override;
  // Plays the music when "Music" is 1, else stops it (the music toggles call this).
  static void SetMusic();
};

}  // namespace game

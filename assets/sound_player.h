// The sound-effect player: effects by number (0 click, 1 key, 2 coins, 3 level complete, ...,
// 12-16 combo praise), played only while the stored "Sound" is 1. One player lives for the
// whole run (a duplicate placed in a later scene removes itself); it registers the effect
// clips with the engine's audio and loads the music clip that MusicPlayer plays.
#pragma once
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/current.h"

namespace game {

// The effects volume, the last effect played and the music clip (a part of the game state).
struct SoundState {
  float volume = 1.f;
  int lastEffect = 0;
  // The music clip (resource path), empty until a player has started and found it.
  std::string musicClip;
};

class SoundPlayer : public eng::Behaviour, public eng::Current<SoundPlayer> {
 public:
  static constexpr int kEffectCount = 17;

  // The player of the run (current() gives it, or null) becomes current when it wakes.
  SoundPlayer();

  static SoundState& state();
  static constexpr const char* kMusicClip = "Sound/marlinBGM";

  // Clip resource path of each effect number (default "Sound/sound<n>").
  std::vector<std::string> effectClips;

  // Plays effect `type` once when "Sound" is 1; types 3 and 5 at volume factor 0.45.
  // Numbers outside 0..16 play nothing.
  static void playEffect(int type);
  static float volumeFactor(int type);
  // Effects volume n / 100 (n limited to 0..100).
  static void setVolume(int n);
  static float volume();
  // Test control: when "testSount" is not 0, plays the last effect again and stores 0;
  // otherwise stores 1.
  static void testSound();

  void awake() override;
  void start() override;
};

}  // namespace game

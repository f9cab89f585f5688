// Sound through SDL_mixer: numbered effects (decoded once when registered) and one looping
// music track. When no audio device can be opened it tries SDL's dummy driver, and if that
// fails too it stays silent; either way it says so in one log line and never fails a call.
// Made with `openNow` false, it opens the device at start(): effects registered and music
// asked for before are loaded then (effects played before are not heard).
#pragma once
#include <SDL2/SDL_mixer.h>

#include <map>
#include <set>
#include <string>

#include "engine/audio.h"

namespace eng {

class ResourceStore;

class SdlAudio : public Audio {
 public:
  explicit SdlAudio(const ResourceStore& res, bool openNow = true);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void registerEffect(int n, const std::string& resourcePath) override;
  void playEffect(int n) override;
  void playMusic(const std::string& resourcePath, bool loop = true) override;
  void stopMusic() override;
  void setEffectsVolume(float v) override;
  void setMusicVolume(float v) override;
  void start() override;

  bool silent() const { return !open_; }
  bool hasEffect(int n) const { return effects_.count(n) != 0; }
  const std::string& driver() const { return driver_; }
  const std::string& musicPath() const { return musicPath_; }
  float effectsVolume() const { return effectsVolume_; }
  float musicVolume() const { return musicVolume_; }

 private:
  const ResourceStore& res_;
  bool started_ = false;
  bool open_ = false;
  std::map<int, std::string> pendingEffects_;  // registered before start
  bool musicLoop_ = true;
  bool subsystem_ = false;
  std::string driver_;
  std::map<int, Mix_Chunk*> effects_;
  std::set<int> warnedEffects_;
  Mix_Music* music_ = nullptr;
  std::string musicBytes_;  // SDL_mixer streams from this while the music plays
  std::string musicPath_;
  float effectsVolume_ = 1, musicVolume_ = 1;
};

}  // namespace eng

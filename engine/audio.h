// Audio: numbered sound effects and looping music. The window back end plays them through
// SDL_mixer; the headless back end only records what was played (tests read the log).
#pragma once
#include <string>
#include <vector>

namespace eng {

class Audio {
 public:
  virtual ~Audio() = default;
  // Registers the sound file (resource path without extension) of effect number n.
  virtual void registerEffect(int n, const std::string& resourcePath) = 0;
  virtual void playEffect(int n) = 0;
  virtual void playMusic(const std::string& resourcePath, bool loop = true) = 0;
  virtual void stopMusic() = 0;
  virtual void setEffectsVolume(float v) = 0;   // 0..1
  virtual void setMusicVolume(float v) = 0;     // 0..1
  // Opens the sound device of a back end made to open it late (the window opens it once its
  // first frame is up, so the picture comes first); what was asked before takes effect then.
  virtual void start() {}
};

// Records every call; used headless and by tests.
class RecordingAudio : public Audio {
 public:
  void registerEffect(int, const std::string&) override {}
  void playEffect(int n) override { played.push_back(n); }
  void playMusic(const std::string& p, bool) override { music = p; }
  void stopMusic() override { music.clear(); }
  void setEffectsVolume(float v) override { effectsVolume = v; }
  void setMusicVolume(float v) override { musicVolume = v; }
  std::vector<int> played;
  std::string music;
  float effectsVolume = 1, musicVolume = 1;
};

}  // namespace eng

// Development aid: wraps the engine's audio and writes one log line for every sound effect
// and music track it is asked to play, then passes the call on. Lets a scripted run (under
// Xvfb, with SDL's dummy audio driver) show which sounds a swipe played.
#pragma once
#include <memory>
#include <string>

#include "engine/audio.h"

namespace game {

class AudioTrace : public eng::Audio {
 public:
  explicit AudioTrace(std::unique_ptr<eng::Audio> inner) : inner_(std::move(inner)) {}

  void registerEffect(int n, const std::string& resourcePath) override;
  void playEffect(int n) override;
  void playMusic(const std::string& resourcePath, bool loop = true) override;
  void stopMusic() override;
  void setEffectsVolume(float v) override;
  void setMusicVolume(float v) override;
  void start() override { inner_->start(); }

  eng::Audio* inner() const { return inner_.get(); }

 private:
  std::unique_ptr<eng::Audio> inner_;
  float effectsVolume_ = 1;
};

}  // namespace game

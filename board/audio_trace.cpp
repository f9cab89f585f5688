/*
 * Logs each effect and music start, then forwards the call; registration, stopping and volume
 * changes are forwarded without a log line. With no inner audio the log is still written.
 */
#include "board/audio_trace.h"

#include <cstdio>

#include "engine/log.h"

namespace game {

void AudioTrace::registerEffect(int n, const std::string& resourcePath) {
  if (inner_) inner_->registerEffect(n, resourcePath);
}

void AudioTrace::playEffect(int n) {
  char volume[16];
  std::snprintf(volume, sizeof volume, "%.2f", static_cast<double>(effectsVolume_));
  eng::log::info("board", "sound effect " + std::to_string(n) + " played (volume " + volume + ")");
  if (inner_) inner_->playEffect(n);
}

void AudioTrace::playMusic(const std::string& resourcePath, bool loop) {
  eng::log::info("board", "music \"" + resourcePath + "\" started" + (loop ? " (looping)" : ""));
  if (inner_) inner_->playMusic(resourcePath, loop);
}

void AudioTrace::stopMusic() {
  if (inner_) inner_->stopMusic();
}

void AudioTrace::setEffectsVolume(float v) {
  // Kept here as well, because playEffect prints it: a volume of 1 shows as "1.00".
  effectsVolume_ = v;
  if (inner_) inner_->setEffectsVolume(v);
}

void AudioTrace::setMusicVolume(float v) {
  if (inner_) inner_->setMusicVolume(v);
}

}  // namespace game

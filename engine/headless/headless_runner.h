// Runs the engine without a window: owns an Engine with RecordingAudio and steps exact frames
// on virtual time. Tests and bots drive it with scripted touches (tap a point or a node by
// name, drag along points, press back) and read what was played from audio().
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"

namespace eng {

class HeadlessRunner {
 public:
  // resourceRoot: folder of the packaged resources (empty = none).
  explicit HeadlessRunner(std::string resourceRoot = {});
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  Engine& engine() { return engine_; }
  RecordingAudio& audio() { return *audio_; }

  void stepFrames(int frames);
  // Steps whole frames until `seconds` have passed.
  void advance(float seconds) { engine_.advance(seconds); }
  // Steps frames until pred() is true (checked after each frame) or maxSeconds passed.
  bool runUntil(const std::function<bool()>& pred, float maxSeconds);

  // A finger goes down at p in one frame and up in the next.
  void tap(Vec2 canvasPos, int finger = 0);
  // Taps the centre of the named node (found as Engine::findNode does); false if it is
  // missing or inactive.
  bool tapNode(const std::string& name, int finger = 0);
  // Down at the first point, one move per frame through the others, up at the last.
  void drag(const std::vector<Vec2>& points, int finger = 0);
  // The back key, seen during the next frame.
  void pressBack();

  // The centre of `n` where it is drawn: inside a scroll area's content, shifted by the scroll.
  static Vec2 centreOf(const Node& n);

 private:
  Engine engine_;
  RecordingAudio* audio_ = nullptr;
};

}  // namespace eng

// The busiest scripted moment of the game, timed frame by frame: the whole game booted headless
// on a fresh data folder, a few English levels solved by swiping their words across the wheel,
// and every frame of each level-complete popup (leaves, coins and particles in flight) timed in
// CPU time, from its opening until its Next button is up, then Next tapped.
#pragma once
#include <string>
#include <vector>

namespace bench {

struct FrameRunOptions {
  std::string resources;  // the packaged resources
  std::string fontRoot;   // folder holding "Fonts/"
  bool rendered = false;  // also draw each frame with SDL's software renderer off screen (540 x 960)
  int levels = 4;
};

struct FrameRun {
  std::vector<double> us;  // CPU microseconds of each timed frame
  // The most seen in one timed frame: live particles, running tweens, active nodes.
  std::size_t maxParticles = 0, maxTweens = 0, maxNodes = 0;
};

// Empty `us` (with a message on stderr) when the script failed.
FrameRun runLevelCompleteFrames(const FrameRunOptions& options);

}  // namespace bench

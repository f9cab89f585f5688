// The logo's idle animation: after 5 s it plays the logo frames of "Sprite/logoAnim" (all but
// the last) at 0.04 s each, holds 2 s, sweeps the shine over it for 3.5 s, and repeats.
#pragma once
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/routine.h"

namespace game {

class LogoAnimation : public eng::Behaviour {
 public:
  static constexpr const char* kTable = "Sprite/logoAnim";
  static constexpr float kFirstDelay = 5.f;
  static constexpr float kFrameTime = 0.04f;
  static constexpr float kHold = 2.f;
  static constexpr float kShine = 3.5f;

  static inline std::vector<std::string> loImgs;
  static inline std::string logoSpritedir = kTable;

  // Loads the frames once per run; a missing table logs and leaves the list empty.
  static void loadFrames();
  static void resetForTests() { loImgs.clear(); }

  eng::NodeRef saoguang;  // the shine

  void awake() override;
  void start() override;

 private:
  eng::Routine Loop();
};

}  // namespace game

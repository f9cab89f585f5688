// One praise image: its background (`background`), the localized praise text image (`textImage`) and two
// sparkle emitters. It pops in, sparkles, stays, fades out and hides itself again.
#pragma once
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace game {

class PraiseImage : public eng::Behaviour {
 public:
  static constexpr float kPopTime = 0.2f;
  static constexpr float kFadeTime = 0.3f;

  eng::NodeRef textImage;     // the praise text image
  eng::NodeRef background;   // its background
  eng::NodeRef sparkles[2];

  // A praise image node of this kind: background sprite (empty = none).
  static eng::NodePtr build(const std::string& background);

  // Shows `sprite` (a localized image; when empty, `fallbackText` as text), stays `stay`
  // seconds after the pop-in, fades out, hides, then runs `done`.
  void play(const std::string& sprite, const std::string& fallbackText, float stay, std::function<void()> done);
  bool playing() const { return seq_.active(); }

 private:
  eng::Tween seq_;
};

}  // namespace game

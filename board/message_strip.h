// The short message strip under the wheel ("Wrong Word Length!", "Bonus Word!", "Duplicate
// Bonus  Word!"): shows the localized text, fades out after a second and hides itself; a new
// swipe finishes it at once. MessageStrip::current() is the strip on screen.
#pragma once
#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace game {

class MessageStrip : public eng::Behaviour, public eng::Current<MessageStrip> {
 public:
  static constexpr float kStay = 1.f;
  static constexpr float kFade = 0.5f;
  static inline const std::array<std::string, 3> kMessages{"Wrong Word Length!", "Bonus Word!", "Duplicate Bonus  Word!"};

  // Builds the strip (hidden) on `canvas` with this behaviour on it.
  static MessageStrip* build(eng::Node& canvas);
  // Index of a message key in kMessages, or -1.
  static int typeOf(const std::string& key);

  // Shows the localized text of kMessages[type] (fallback empty); a type outside kMessages is ignored.
  void setText(int type);
  // Shows `text` (its translation when the string table has one) until the next message; it
  // does not fade (for a board that cannot be played at all).
  void showNotice(const std::string& text);
  // Finishes the running fade at once when the strip is shown.
  void finishNow();

  bool shown() const;
  std::string text() const;

  void update(float dt) override;

 private:
  eng::Tween seq_;
};

}  // namespace game

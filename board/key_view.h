// The look of one wheel key: the key sprite (normal or selected), its letter image (navy on the
// cream key, white on the selected one; text when the letter has no image), the count badge
// of the letter-frequency tool and the tutorial glow; placing and moving the key on the wheel
// (the first placement is immediate, later ones run the shuffle move, the fly-in comes from the
// centre), the small tilt after each placement. It is bound to a key of the board model and
// follows the model's count and badge every frame. Touches go to the letter wheel.
#pragma once
#include <memory>
#include <string>

#include "board/wheel_key.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace game {

class KeyView : public eng::Behaviour {
 public:
  // Builds an idle key node (letter, badge with its number, glow, touch handlers).
  static eng::NodePtr build();

  static constexpr float kFlyDelay = 0.65f;
  static constexpr float kMoveTime = 0.3f;

  bool placed = false;     // placed once since it left the pool
  eng::Vec2 restPosition;           // the last target position
  bool moving = false;  // flying: cannot be selected
  bool selectableUnderMask = false;     // selectable while the mask is up (swipe tutorial)
  bool tiltAfterPlacing = true;            // tilt after each placement
  std::string spritePath;    // the letter image found for the letter, if any

  void bind(const std::shared_ptr<WheelKey>& key, int keyCount);
  void unbind();
  WheelKey* key() const { return key_.lock().get(); }
  const std::string& shownLetter() const;
  void setLetter(const std::string& letter);

  // Places the key at p (first time at once, later with the shuffle move).
  void placeAt(eng::Vec2 p);
  // The fly-in from the wheel centre to p.
  void flyInTo(eng::Vec2 p);
  void tilt();
  void showBadge(bool shown, bool animate);
  void showCount(int n);
  void dim(bool dimmed);
  // 1 = selected, 0 = normal.
  void setSelectedLook(int type);
  void showGlow(bool on);
  // Back to the pool: not placed, rotation cleared, hidden.
  void resetForPool();

  float baseScale() const { return baseScale_; }
  bool selectedLook() const { return selected_; }

  // A point on the quadratic Bezier from a to b with control c at progress t.
  static eng::Vec2 bezier(eng::Vec2 a, eng::Vec2 c, eng::Vec2 b, float t);

  void onEnable() override;
  void update(float dt) override;

 private:
  eng::Routine flyIn(eng::Vec2 target);
  eng::Routine shuffleMove(eng::Vec2 target);
  eng::Routine followPath(eng::Vec2 from, eng::Vec2 control, eng::Vec2 to);
  void stopMove();
  eng::Node* part(const char* name) const;
  std::weak_ptr<WheelKey> key_;
  std::string letter_;
  float baseScale_ = 0.95f;
  bool selected_ = false;
  bool badgeShown_ = false;
  int shownCount_ = -1;
  eng::RoutineHandle move_;
  eng::Tween glowLoop_;
};

}  // namespace game

// The letter wheel of the board on screen: the keys' touch rules that build the swipe
// selection (each key once per word, stepping back onto the previous key drops the last one),
// the swipe curve through the selected keys to the finger, the spelled word handed to the
// display, and the shuffle of the key positions. The board judges the word when the finger is
// lifted anywhere and then clears the selection; the wheel follows.
#pragma once
#include <vector>

#include "board/key_view.h"
#include "board/swipe_curve.h"
#include "engine/behaviour.h"
#include "engine/current.h"

namespace game {

class PuzzleBoard;

class LetterWheel : public eng::Behaviour, public eng::Current<LetterWheel> {
 public:
  static constexpr float kRadius = 260;

  // The wheel on screen (LetterWheel::current()) from its awake until its destruction.
  LetterWheel() : eng::Current<LetterWheel>(false) {}

  // A finger went down inside a key (down = true) or entered it while pressed.
  static void touch(KeyView* key, bool down, int finger, eng::Vec2 canvasPos);

  // The selected keys in order.
  std::vector<KeyView*> keys() const;
  bool selectionEmpty() const { return selection_.empty(); }
  // Follows the board: when it has dropped the selection (judged the word), so does the wheel.
  void sync();
  // Every selected key back to normal; the selection and the curve are emptied.
  void clear();
  // The spelled word of the selection.
  std::string spelled() const;

  // Keyboard play: adds `key` to the selection as a finger entering it would (the sound, the
  // selected look, the curve and the spelled word follow), the curve ending on the key; false
  // (and nothing changes) when the key is held already, moving, or not selectable now.
  bool addTypedKey(KeyView* key);
  // Takes back the last selected key; false when nothing is selected.
  bool takeBackLastKey();

  SwipeCurve& curve() { return curve_; }
  // The node that draws the curve (made by the screen fitting one frame after start).
  void setCurveNode(eng::Node* n) { curve_.setTarget(n); }

  // Places the bound keys on the circle (positions made for their count); fly = run the fly-in
  // from the centre.
  void placeKeys(const std::vector<KeyView*>& keys, bool fly);
  // New positions for the keys; key i moves to position i.
  void shuffleKeys(const std::vector<KeyView*>& keys);

  // Canvas point in the wheel's local coordinates.
  eng::Vec2 toLocal(eng::Vec2 canvasPos) const;

  void awake() override;
  void onDestroy() override;
  void update(float dt) override;

 private:
  void select(KeyView* key, bool down, eng::Vec2 canvasPos);
  void refreshDisplay();
  std::vector<eng::NodeRef> selection_;
  SwipeCurve curve_;
  std::uint64_t handledFrame_ = ~0ull;
  KeyView* handledKey_ = nullptr;
};

}  // namespace game

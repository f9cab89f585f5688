// Input in canvas coordinates: fingers (mouse and touch screens map to fingers), typed text and
// named keys, and the back key (Escape, Android back). Back ends feed events; the engine dispatches them at
// the start of the next frame to the topmost node under the finger that has a pointer or
// button part and is interactable (group parts can block).
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {

enum class TouchPhase { Down, Move, Up };

struct TouchEvent {
  int finger = 0;
  TouchPhase phase = TouchPhase::Down;
  Vec2 pos;  // canvas units
};

struct Finger { int id; Vec2 pos; };

// Mouse wheel notches at a canvas position (positive: away from the user, towards the top).
struct WheelEvent {
  Vec2 pos;
  float notches = 0;
};

// Keys that mean something besides text: text itself arrives as UTF-8 (pushText), so any
// keyboard layout and input method types letters.
enum class Key { Enter, Backspace, Space, Tab };

class Input {
 public:
  // Called by back ends (or tests).
  void pushTouch(TouchEvent e) { pending_.push_back(e); }
  void pushBack() { backPending_ = true; }
  void pushText(const std::string& utf8) { textPending_ += utf8; }
  void pushKey(Key k) { keysPending_.push_back(k); }
  void pushWheel(WheelEvent e) { wheelPending_.push_back(e); }

  // What game code reads.
  int touchCount() const { return static_cast<int>(fingers_.size()); }
  const std::vector<Finger>& fingers() const { return fingers_; }
  bool backPressed() const { return back_; }          // true during the frame it arrived
  bool fingerDownThisFrame() const { return downThisFrame_; }
  bool fingerUpThisFrame() const { return upThisFrame_; }
  // Text typed since the last frame (UTF-8), and the keys pressed, in order.
  const std::string& textThisFrame() const { return text_; }
  const std::vector<Key>& keysThisFrame() const { return keys_; }
  bool keyPressed(Key k) const;

  // Engine-internal.
  std::vector<TouchEvent> takePending();
  std::vector<WheelEvent> takeWheel();
  void beginFrame();
  void applyTouch(const TouchEvent& e);

 private:
  std::vector<TouchEvent> pending_;
  std::vector<WheelEvent> wheelPending_;
  std::vector<Finger> fingers_;
  bool backPending_ = false, back_ = false;
  std::string textPending_, text_;
  std::vector<Key> keysPending_, keys_;
  bool downThisFrame_ = false, upThisFrame_ = false;
};

}  // namespace eng

/*
 * Buffers input between the back ends and the frame that reads it. beginFrame publishes the back
 * key, text and keys for one frame, while touches and wheel events are taken out as whole batches.
 * It must run before applyTouch, because it resets the flags that applyTouch sets.
 */
#include "engine/input.h"

#include <algorithm>

namespace eng {

std::vector<TouchEvent> Input::takePending() {
  std::vector<TouchEvent> out;
  // The swap empties the queue, so events pushed while this batch is handled wait for the next
  // take.
  out.swap(pending_);
  return out;
}

std::vector<WheelEvent> Input::takeWheel() {
  std::vector<WheelEvent> out;
  out.swap(wheelPending_);
  return out;
}

void Input::beginFrame() {
  back_ = backPending_;
  backPending_ = false;
  text_ = std::move(textPending_);
  // A moved-from string may still hold text, so it is cleared explicitly.
  textPending_.clear();
  keys_ = std::move(keysPending_);
  keysPending_.clear();
  downThisFrame_ = upThisFrame_ = false;
}

bool Input::keyPressed(Key k) const { return std::find(keys_.begin(), keys_.end(), k) != keys_.end(); }

void Input::applyTouch(const TouchEvent& e) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.finger; });
  switch (e.phase) {
    case TouchPhase::Down:
      // A repeated Down only moves the known finger, which keeps ids unique in the list.
      if (it == fingers_.end()) fingers_.push_back({e.finger, e.pos});
      else it->pos = e.pos;
      downThisFrame_ = true;
      break;
    case TouchPhase::Move:
      if (it != fingers_.end()) it->pos = e.pos;
      break;
    case TouchPhase::Up:
      if (it != fingers_.end()) fingers_.erase(it);
      upThisFrame_ = true;
      break;
  }
}

}  // namespace eng

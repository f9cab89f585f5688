/*
 * Plays a word as a finger on the wheel, driven by engine time. Once the start time is reached,
 * each call looks the key centres up again and uses the time since the start to decide which touch
 * events to push. The state goes from Waiting to Swiping to Done, or to Failed from either of the
 * first two; in Done and Failed further calls do nothing.
 */
#include "board/scripted_swipe.h"

#include <algorithm>
#include <set>

#include "board/key_view.h"
#include "board/wheel_key.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "engine/log.h"
#include "platform/text.h"

namespace game {

// Members are initialised in declaration order, so word_ already holds the text when its length is
// taken.
ScriptedSwipe::ScriptedSwipe(std::string word, float at)
    : word_(std::move(word)), at_(at), letters_(plat::text::length(word_)) {}

// Five letters make four segments: 4 * 0.3 + 0.1 = 1.3 s. With fewer than two letters there is no
// way to travel and only the hold remains.
float ScriptedSwipe::duration() const {
  return letters_ < 2 ? kHoldTime : kSegmentTime * static_cast<float>(letters_ - 1) + kHoldTime;
}

std::vector<eng::Vec2> ScriptedSwipe::keyCentres(eng::Engine& engine, const std::string& word) {
  eng::Node* wheel = engine.findNode("keypanl");
  if (!wheel) return {};
  std::vector<KeyView*> keys;
  for (auto& c : wheel->children())
    if (auto* k = c->getBehaviour<KeyView>(); k && c->activeInHierarchy() && k->key()) keys.push_back(k);
  // Keys already taken, so a doubled letter needs two separate keys.
  std::set<KeyView*> used;
  std::vector<eng::Vec2> out;
  for (char32_t ch : plat::text::toU32(word)) {
    const std::string letter = plat::text::toUtf8(ch);
    KeyView* found = nullptr;
    // The letter as written is tried on every key before its upper-case form.
    for (const std::string& want : {letter, plat::text::toUpper(letter)}) {
      for (KeyView* k : keys)
        if (!used.count(k) && k->key()->letter == want) {
          found = k;
          break;
        }
      if (found) break;
    }
    // One letter without a free key drops the whole word, so callers never get a partial path.
    if (!found) return {};
    used.insert(found);
    out.push_back(eng::HeadlessRunner::centreOf(*found->node()));
  }
  return out;
}

void ScriptedSwipe::operator()(eng::Engine& engine) {
  if (state_ == State::Done || state_ == State::Failed) return;
  const float t = engine.time();
  if (t < at_) return;
  // Key centres are read every frame, so a key still settling is followed.
  const std::vector<eng::Vec2> pts = keyCentres(engine, word_);
  if (pts.empty()) {
    // The finger is already down here, so it is lifted before giving up; no key centre is known at
    // this point, hence the fixed position.
    if (state_ == State::Swiping) engine.input().pushTouch({0, eng::TouchPhase::Up, {540, 100}});
    eng::log::warn("board", "scripted swipe: the wheel has no keys for \"" + word_ + "\"");
    state_ = State::Failed;
    return;
  }
  const float since = t - at_;
  if (state_ == State::Waiting) {
    eng::log::info("board", "scripted swipe: \"" + word_ + "\" starts");
    engine.input().pushTouch({0, eng::TouchPhase::Down, pts.front()});
    state_ = State::Swiping;
    // Key 0 was touched by the Down event, so the catch-up loop starts at key 1.
    lastSegment_ = 0;
    return;
  }
  const int segments = static_cast<int>(pts.size()) - 1;
  if (since >= duration()) {
    engine.input().pushTouch({0, eng::TouchPhase::Up, pts.back()});
    eng::log::info("board", "scripted swipe: \"" + word_ + "\" lifted");
    state_ = State::Done;
    return;
  }
  // At since = 0.75 s, 0.75 / 0.3 = 2.5 gives segment 2, and f below becomes 0.5: halfway from key
  // 2 to key 3.
  const int seg = std::min(static_cast<int>(since / kSegmentTime), segments);
  // Every key passed is visited exactly, so a long frame cannot skip one.
  for (int k = lastSegment_ + 1; k <= seg; ++k) engine.input().pushTouch({0, eng::TouchPhase::Move, pts[k]});
  lastSegment_ = seg;
  // This return also keeps pts[seg + 1] below inside the vector.
  if (seg >= segments) return;  // holding on the last key
  const float f = (since - kSegmentTime * static_cast<float>(seg)) / kSegmentTime;
  engine.input().pushTouch({0, eng::TouchPhase::Move, pts[seg] + (pts[seg + 1] - pts[seg]) * f});
}

}  // namespace game

/*
 * Drives an engine of its own with scripted input, one whole frame at a time. Touches are queued
 * first and take effect in the step that follows, so each gesture alternates between pushing an
 * event and stepping.
 */
#include "engine/headless/headless_runner.h"

#include <memory>

#include "engine/log.h"

namespace eng {

HeadlessRunner::HeadlessRunner(std::string resourceRoot) {
  auto audio = std::make_unique<RecordingAudio>();
  // The raw pointer is taken before the move, because the engine owns the recorder afterwards and
  // audio() still has to reach it.
  audio_ = audio.get();
  engine_.setAudio(std::move(audio));
  if (!resourceRoot.empty()) engine_.resources().setRoot(std::move(resourceRoot));
}

void HeadlessRunner::stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_.step();
}

bool HeadlessRunner::runUntil(const std::function<bool()>& pred, float maxSeconds) {
  // Adding 0.5 rounds to the nearest frame, so a quotient of 17.9999 for 0.3 s still gives 18.
  const int maxFrames = static_cast<int>(maxSeconds / engine_.frameLength() + 0.5f);
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    engine_.step();
  }
  // Catches a condition met by the last step; with zero seconds allowed it is the only check.
  return pred();
}

Vec2 HeadlessRunner::centreOf(const Node& n) {
  Rect r = n.worldRect();
  Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  // A scroll area draws its first child (the content) moved by the offset, as the raycast reads it.
  for (const Node* at = &n; at->parent(); at = at->parent()) {
    const Node* area = at->parent();
    if (!area->scroll || area->child(0) != at) continue;
    // With a vertical offset of 200, a centre laid out at y 900 is drawn at 1100; a horizontal
    // offset moves it towards smaller x.
    if (area->scroll->vertical) c.y += area->scroll->offset;
    else c.x -= area->scroll->offset;
  }
  return c;
}

void HeadlessRunner::tap(Vec2 p, int finger) {
  engine_.input().pushTouch({finger, TouchPhase::Down, p});
  engine_.step();
  engine_.input().pushTouch({finger, TouchPhase::Up, p});
  engine_.step();
}

bool HeadlessRunner::tapNode(const std::string& name, int finger) {
  Node* n = engine_.findNode(name);
  if (!n || !n->activeInHierarchy()) {
    log::warn("tap: node '" + name + "' is missing or inactive");
    return false;
  }
  tap(centreOf(*n), finger);
  return true;
}

void HeadlessRunner::drag(const std::vector<Vec2>& points, int finger) {
  if (points.empty()) return;
  engine_.input().pushTouch({finger, TouchPhase::Down, points.front()});
  engine_.step();
  for (std::size_t i = 1; i < points.size(); ++i) {
    engine_.input().pushTouch({finger, TouchPhase::Move, points[i]});
    engine_.step();
  }
  engine_.input().pushTouch({finger, TouchPhase::Up, points.back()});
  engine_.step();
}

void HeadlessRunner::pressBack() { engine_.input().pushBack(); }

}  // namespace eng

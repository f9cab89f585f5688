// The look of the event's frog: it rides on the cell the frog's model sits on (a child of
// that cell's node, so it moves and scales with the grid), blinks while it waits, and jumps in
// an arc of 0.8 s to each new cell. A catch shows the puff on the caught cell; the frog then
// comes in from the nearer screen side onto its next cell, or, when the level is solved,
// goes away with the puff.
#pragma once
#include <cstddef>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/routine.h"

namespace game {

class FrogView : public eng::Behaviour {
 public:
  static constexpr const char* kNodeName = "Frog";
  static constexpr float kJumpTime = 0.8f;
  static constexpr int kPuffFrames = 8;
  static constexpr float kPuffFrameTime = 0.05f;
  static constexpr float kSideX = 750;  // where it comes back from, in the grid's units

  // A frog look for the model's current round, under `parent` (it finds its cell itself).
  static eng::NodePtr build(eng::Node* parent);

  // Resting offset and jump height on a cell of size `cellSize`.
  static eng::Vec2 restOffset(float cellSize);
  static float jumpHeight(float cellSize);
  // Point t (0..1) of the jump arc from p0 to p2, whose top stands `height` above the higher end.
  static eng::Vec2 arcPoint(eng::Vec2 p0, eng::Vec2 p2, float height, float t);

  int round = 0;
  eng::NodeRef image;

  void start() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  eng::Routine blink();
  eng::Routine jumpTo(float wait, bool fromSide);
  eng::Routine puff(eng::NodeRef cell, float wait, bool leaves);
  void showFrame(const char* sprite);
  void snapToRest();
  bool follow(eng::Node* cell, bool keepWorld);
  float cellSize() const;

  int movesSeen_ = -1;
  std::size_t caughtSeen_ = 0;
  int puffsRunning_ = 0;
  bool leaving_ = false;
  eng::RoutineHandle blink_, jump_;
  eng::NodeRef puffNode_;
};

}  // namespace game

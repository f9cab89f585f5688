/*
 * Decides when the hint button asks for attention and switches its glow with the dimming mask. A
 * one-second routine counts idle time down, while the frame update watches finger releases and
 * wrong attempts; both end in the virtual shake, whose base resets the counters so that one cause
 * gives one shake.
 */
#include "board/hint_attention.h"

#include "core/shared_state.h"
#include "engine/engine.h"

namespace game {

void HintAttention::resetCounters() { state() = State{}; }

void HintAttention::shake() {
  ++shakes_;
  resetCounters();
}

bool HintAttention::maskShown() {
  eng::Node* mask = SharedState::dimmingMask();
  return mask && mask->activeInHierarchy();
}

eng::NodeRef HintAttention::part(const char* name) {
  eng::Node* n = node();
  if (!n) return {};
  if (eng::Node* c = n->find(name)) return c->ref();
  return {};
}

void HintAttention::loopGlow(float high, float low, float seconds) {
  // The old loop ends before a new one starts, so two fades never work on the glow together.
  glowLoop.kill();
  auto glow = glowImage.lock();
  if (!glow) return;
  auto seq = eng::tween::sequence(glow.get());
  seq.append(eng::tween::fadeTo(glow.get(), high, seconds));
  seq.append(eng::tween::fadeTo(glow.get(), low, seconds));
  seq.loops(-1);
  glowLoop = seq;
}

void HintAttention::timeMove() {
  if (maskShown()) return;
  State& s = state();
  s.idleSecondsLeft -= 1;
  if (s.idleSecondsLeft <= 0) shake();
}

eng::Routine HintAttention::timer() {
  for (;;) {
    co_await eng::wait(1.f);
    timeMove();
  }
}

void HintAttention::onEnable() {
  maskSub_ = eng::Subscription<bool>(SharedState::state().onMaskShown, [this](bool shown) {
    if (shown) pauseGlow();
    else startGlow();
  });
  startRoutine(timer());
  // The subscription covers later mask events; the state at this moment has to be read directly.
  if (maskShown()) pauseGlow();
  else startGlow();
}

void HintAttention::onDisable() {
  maskSub_.reset();
  glowLoop.kill();
}

void HintAttention::update(float) {
  auto* e = eng::Engine::get();
  if (e && e->input().fingerUpThisFrame()) state().idleSecondsLeft = kIdleSeconds;
  if (state().wrongAttempts >= kWrongAttempts) shake();
}

}  // namespace game

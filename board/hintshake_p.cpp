/*
 * Counts idle seconds and wrong attempts until a shake is due, and starts or pauses the glow on
 * mask events. The timer lowers timenum once a second and a finger release refills it; cuowunum is
 * checked every frame. A shake clears both, otherwise it would repeat on the next check.
 */
#include "board/hintshake_p.h"

#include "core/share_class.h"
#include "engine/engine.h"

namespace game {

void HintshakeP::clear() {
  timenum = kIdleSeconds;
  cuowunum = 0;
}

void HintshakeP::shake() {
  ++shakes_;
  clear();
}

bool HintshakeP::maskShown() {
  eng::Node* mask = ShareClass::zhepanl();
  return mask && mask->activeInHierarchy();
}

eng::NodeRef HintshakeP::part(const char* name) {
  eng::Node* n = node();
  if (!n) return {};
  if (eng::Node* c = n->find(name)) return c->ref();
  return {};
}

void HintshakeP::timeMove() {
  // The idle count stands still while the mask is up.
  if (maskShown()) return;
  timenum -= 1;
  if (timenum <= 0) shake();
}

eng::Routine HintshakeP::timer() {
  for (;;) {
    co_await eng::wait(1.f);
    timeMove();
  }
}

void HintshakeP::onEnable() {
  maskSub_ = eng::Subscription<bool>(ShareClass::zhepanlEvent, [this](bool shown) {
    if (shown) pauseGlow();
    else startGlow();
  });
  startRoutine(timer());
  if (maskShown()) pauseGlow();
  else startGlow();
}

void HintshakeP::onDisable() {
  maskSub_.reset();
  ying.kill();
}

void HintshakeP::update(float) {
  auto* e = eng::Engine::get();
  if (e && e->input().fingerUpThisFrame()) timenum = kIdleSeconds;
  if (cuowunum >= kWrongAttempts) shake();
}

}  // namespace game

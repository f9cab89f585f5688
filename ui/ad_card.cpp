/*
 * Counts the card down frame by frame and ends it through close(), which the back key or the close
 * button reaches. Running out only sets over and shows the hidden parts; the card stays until it
 * is closed, and over then tells the callback whether the countdown finished.
 */
#include "ui/ad_card.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"

namespace game {

namespace {

void setLabel(const eng::NodeRef& ref, const std::string& s) {
  if (auto n = ref.lock(); n && n->text) n->text->text = s;
}

}  // namespace

void AdCard::update(float dt) {
  if (done_) return;
  if (auto* e = eng::Engine::get(); e && e->input().backPressed()) {
    close();
    return;
  }
  if (over) return;
  left -= dt;
  if (left > 0) {
    // Rounding up keeps "1" on screen until the end: 0.2 s left still shows 1.
    setLabel(countdownText, std::to_string(static_cast<int>(std::ceil(left))));
    if (auto fill = progressFill.lock()) fill->scale.x = std::clamp(1.f - left / std::max(seconds, 0.01f), 0.f, 1.f);
    return;
  }
  over = true;
  setLabel(countdownText, "");
  if (auto fill = progressFill.lock()) fill->scale.x = 1.f;
  if (auto b = closeButton.lock()) b->setActive(true);
  if (kind == plat::AdKind::Rewarded) {
    if (auto r = rewardText.lock()) r->setActive(true);
  }
}

void AdCard::close() {
  if (done_) return;
  // Set before the callback, so a nested close() returns at once and the result is reported once.
  done_ = true;
  if (closed) closed(token, over);
  if (eng::Node* n = node()) n->destroy();
  if (auto* e = eng::Engine::get()) e->setPaused(false);
}

}  // namespace game

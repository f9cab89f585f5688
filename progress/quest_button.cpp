/*
 * Dresses an existing node as the quest button and keeps its look in step with QuestModel.
 * attach() adds the pictures and the behaviour, start() subscribes to the model's two events, and
 * refresh() runs the model's set-up and checks. The glow comes back through an event:
 * QuestModel::inspect() raises onClaimable and the subscription calls setGlow(true).
 */
#include "progress/quest_button.h"

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "engine/tween.h"
#include "ui/panel_parts.h"
#include "progress/quest_model.h"
#include "progress/quest_panel.h"
#include "ui/palette.h"

namespace game {

QuestButton* QuestButton::attach(eng::Node& button) {
  eng::NodePtr glow = panel::picture(&button, "ying", "Sprites/key_glow", {0, 0}, button.size * 1.35f);
  // Puts the glow behind the button's other children.
  glow->setAsFirstSibling();
  glow->setActive(false);
  eng::NodePtr badge = panel::picture(&button, "weekend", "Sprites/leaf", {-button.size.x * 0.32f, -button.size.y * 0.32f},
                                      {60, 60});
  badge->setActive(false);
  eng::NodePtr dot = panel::picture(&button, "dian", "Sprites/badge", {button.size.x * 0.36f, button.size.y * 0.36f}, {46, 46});
  dot->color = eng::Color::rgb(0xE53935);
  dot->setActive(false);
  auto* b = button.addBehaviour<QuestButton>();
  b->glow = glow;
  b->newsDot = dot;
  b->weekendBadge = badge;
  button.setButton([b] { b->tap(); });
  return b;
}

bool QuestButton::shownHere() {
  return QuestModel::offered() && !SharedState::state().dailyBoard && SharedState::state().questsOn;
}

void QuestButton::start() {
  started_ = true;
  // Both subscriptions come before the first refresh(), because a claimable quest found there is
  // reported only through onClaimable.
  claimableSub_ = eng::Subscription<>(QuestModel::state().onClaimable, [this] { setGlow(true); });
  refreshSub_ = eng::Subscription<>(QuestModel::state().onRefresh, [this] { refresh(); });
  refresh();
}

void QuestButton::onEnable() {
  // Before start() there is no subscription to light the glow; start() does its own refresh.
  if (started_) refresh();
}

// The callbacks hold `this`, so they must end with the button.
void QuestButton::onDestroy() {
  claimableSub_.reset();
  refreshSub_.reset();
}

void QuestButton::setGlow(bool on) {
  glowing_ = on;
  if (auto g = glow.lock()) {
    // The pulse loops without end; without this a second setGlow(true) would leave two tweens
    // working on one scale.
    eng::tween::killAll(g.get());
    g->setActive(on);
    if (on) {
      g->scale = {0.95f, 0.95f};
      eng::tween::scaleTo(g.get(), 1.08f, 0.6f).loops(-1, eng::LoopType::Yoyo);
    }
  }
}

void QuestButton::refresh() {
  eng::Node* n = node();
  if (!n) return;
  if (!shownHere()) {
    // Switched off by the strategy: set up afresh when switched on again.
    if (SharedState::state().language == 0 && !QuestModel::offered()) QuestModel::clear();
    n->setActive(false);
    return;
  }
  QuestModel::init();
  QuestModel::initWeekend();
  // Must come before inspect(), which may switch the glow on again during the call. The news is
  // read last, since init() and initWeekend() can both change it.
  setGlow(false);
  QuestModel::inspect();
  panel::setShown(newsDot, QuestModel::news() == 1);
  // The running weekend can have no goal, when too few levels are left for one.
  panel::setShown(weekendBadge, QuestModel::weekendRunning() && QuestModel::weekendGoal() != -1);
}

void QuestButton::tap() {
  SoundPlayer::playEffect(0);
  QuestPanel::open();
}

}  // namespace game

/*
 * Shows the offered quests as a scrolling list and holds the panel open while a claim is paid out.
 * start() builds the rows from QuestModel; each row reports back through claimable() and
 * claimed(), and removeRow() takes out a finished one. claimsRunning counts running claim
 * animations plus one for a visible guide, and back() refuses to close until it is 0, so each
 * increment needs exactly one decrement.
 */
#include "progress/quest_panel.h"

#include <algorithm>

#include "assets/sound_player.h"
#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "ui/panel_parts.h"
#include "progress/quest_row.h"
#include "ui/palette.h"
#include "ui/template_store.h"

namespace game {

void QuestPanel::open() { Popup::openTemplate(kTemplate, 0, false); }

// Passing a quest's own gate is not enough: the cases break out to the goal check at the end,
// where a goal of -1 still hides the row.
bool QuestPanel::rowOffered(Quest q) {
  switch (q) {
    case Quest::Frog:
      if (!StrategyValues::current().frogQuestActive()) return false;
      break;
    case Quest::DailyChallenge:
      if (!SharedState::dailyGame()) return false;
      break;
    case Quest::LetterFrequency:
      // Offered once the letter-frequency tool's guide is over.
      if (plat::Prefs::shared().GetInt(keys::kLetterFrequencyGuide) != -1) return false;
      break;
    default: break;
  }
  return QuestModel::goal(q) != -1;
}

// Both ladder groups keep the enum's order. With Level and Coin open and Frog claimable, the
// result is Weekend, Frog, Level, Coin.
std::vector<Quest> QuestPanel::rowOrder() {
  std::vector<Quest> done, open;
  std::vector<Quest> order;
  for (int i = 0; i < kQuestKinds; ++i) {
    const Quest q = static_cast<Quest>(i);
    if (!rowOffered(q)) continue;
    if (q == Quest::Weekend) order.push_back(q);
    else (QuestModel::claimable(q) ? done : open).push_back(q);
  }
  order.insert(order.end(), done.begin(), done.end());
  order.insert(order.end(), open.begin(), open.end());
  return order;
}

void QuestPanel::start() {
  claimsRunning = 0;
  guideOffered_ = false;
  touchFree_ = false;
  QuestModel::setNews(0);
  if (QuestModel::weekendRunning()) plat::Prefs::shared().SetInt(keys::kWeekendIntroShown, 1);
  buildRows();
}

void QuestPanel::buildRows() {
  auto g = grid.lock();
  if (!g) return;
  while (g->childCount() > 0) g->child(g->childCount() - 1)->destroyNow();
  // The pointers do not own their rows, and the rows went with the grid's children just destroyed.
  rows.clear();
  for (Quest q : rowOrder()) rows.push_back(QuestRow::build(*g, q, this));
  layoutRows(false);
  // The rows slide in one after the other.
  for (std::size_t n = 0; n < rows.size(); ++n) {
    eng::Node* r = rows[n]->node();
    // Each row starts one canvas width to the left and leaves 0.05 s after the one above, so the
    // third starts after 0.1 s.
    r->position.x = -eng::Engine::kCanvasWidth;
    eng::tween::moveX(r, 0, 0.6f).delay(0.05f * static_cast<float>(n)).ease(eng::Ease::OutBack);
  }
}

void QuestPanel::layoutRows(bool animate) {
  auto g = grid.lock();
  auto l = list.lock();
  if (!g) return;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    eng::Node* r = rows[k]->node();
    // The row's centre, counted down from the grid's top: -160 for the first row, -440 for the
    // second.
    const float y = -20 - (static_cast<float>(k) + 0.5f) * kRowPitch;
    if (animate) eng::tween::moveY(r, y, 0.3f);
    else r->position.y = y;
  }
  // Four rows need 40 + 4 * 280 = 1160, exactly the list's height, so nothing scrolls; five need
  // 1440 and give a maximum offset of 280.
  const float height = 40 + static_cast<float>(rows.size()) * kRowPitch;
  g->size.y = std::max(height, kListHeight);
  if (l && l->scroll) {
    l->scroll->maxOffset = std::max(0.f, height - kListHeight);
    // After a row is removed the old offset can lie beyond the new end.
    l->scroll->offset = std::clamp(l->scroll->offset, 0.f, l->scroll->maxOffset);
  }
}

void QuestPanel::removeRow(QuestRow* row) {
  auto it = std::find(rows.begin(), rows.end(), row);
  if (it == rows.end()) return;
  // Taken out of the list before its node is destroyed, so that layoutRows() does not touch it.
  rows.erase(it);
  if (eng::Node* n = row->node()) n->destroy();
  layoutRows(true);
}

void QuestPanel::back() {
  SoundPlayer::playEffect(0);
  if (claimsRunning > 0) return;
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  // Raised last, once the panel is hidden, so the quest buttons read the model after the claims
  // made here.
  QuestModel::state().onRefresh.raise();
}

void QuestPanel::onBackKey() {
  // Checked here too, so that the back key stays silent during a claim; the close button still
  // plays its sound.
  if (claimsRunning > 0) return;
  back();
}

// Called for each row that shows a reached goal, but guideOffered_ lets only the first call per
// opening start the delayed guide.
void QuestPanel::claimable(QuestRow* row) {
  if (guideOffered_ || !row || !node() || !node()->activeInHierarchy() ||
      plat::Prefs::shared().HasKey(keys::kQuestClaimGuide))
    return;
  guideOffered_ = true;
  startRoutine(offerGuide());
}

eng::Routine QuestPanel::offerGuide() {
  co_await eng::wait(kGuideDelay);
  auto& prefs = plat::Prefs::shared();
  // Checked again because during the wait a touch may have stored the key in update(), or the
  // panel may have been hidden.
  if (prefs.HasKey(keys::kQuestClaimGuide) || !node() || !node()->activeInHierarchy()) co_return;
  // The first row that can be claimed now (the rows may have been made again meanwhile).
  QuestRow* row = nullptr;
  for (QuestRow* r : rows)
    if (!row && r && r->claimable && r->node()) row = r;
  if (!row) co_return;
  prefs.SetInt(keys::kQuestClaimGuide, 1);
  guide_.show(*node(), row->node(), row->claimButton.lock().get());
  ++claimsRunning;  // the panel stays until the quest is claimed
}

// Runs at each claim, with or without the guide. The early return keeps the count right: only a
// visible guide has added one to it.
void QuestPanel::claimed() {
  if (!guide_.shown()) return;
  guide_.done();
  --claimsRunning;
}

void QuestPanel::onPopupEnable() {
  guideOffered_ = false;
  touchFree_ = false;
}

void QuestPanel::onPopupDisable() {
  stopAllRoutines();  // a guide not yet due is offered again at the next opening
  guideOffered_ = false;
  // A guide still visible gives back its share of claimsRunning, or the panel could not be closed
  // at its next opening.
  if (guide_.shown()) {
    guide_.done();
    --claimsRunning;
  }
}

void QuestPanel::update(float) {
  // A touch made while the panel is open and the guide not yet due: the player finds the claim
  // without it. (The touch that opened the panel is not one: only a touch after a frame without one.)
  if (auto* e = eng::Engine::get()) {
    const eng::Input& in = e->input();
    // Storing the key also stops an offerGuide() that is still waiting, since it looks at the key
    // again after its delay.
    if (touchFree_ && in.fingerDownThisFrame() && !rows.empty() && !guide_.shown() &&
        !plat::Prefs::shared().HasKey(keys::kQuestClaimGuide))
      plat::Prefs::shared().SetInt(keys::kQuestClaimGuide, 1);
    if (in.touchCount() == 0 && !in.fingerDownThisFrame()) touchFree_ = true;
  }
  auto l = list.lock();
  if (!l || !l->scroll) return;
  // A shade shows only while more than 5 units can be scrolled its way. With a maximum offset of
  // 280, the bottom one is gone from 275 on.
  panel::setShown(shadeBottom, l->scroll->offset < l->scroll->maxOffset - 5);
  panel::setShown(shadeTop, l->scroll->offset > 5);
}

}  // namespace game

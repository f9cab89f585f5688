/*
 * Drops a progress panel into view on the board at certain points of the weekend quest and lifts
 * it out again. createOrMove() builds the panel once and on later calls only asks the existing one
 * to move. setUp() has to run before move(), since it works out the step and the two heights the
 * animation uses. Stored preferences remember the last level it appeared at.
 */
#include "progress/weekend_widget.h"

#include <cmath>

#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "ui/panel_parts.h"
#include "progress/quest_model.h"
#include "ui/palette.h"

namespace game {

// The integer division fills the bar in whole fifths. With a goal of 20 the step is 4, and
// progress 9 gives 9 / 4 = 2 and a fill of 0.4. The cap matters when the goal is not a multiple of
// five.
float WeekendWidget::fillFor(int p, int step) {
  if (step <= 0) return 0;
  return std::min(1.f, 0.2f * static_cast<float>(p / step));
}

bool WeekendWidget::showsAt(int p, int total, int step) {
  if (total <= 0 || p >= total) return false;
  // Goals below five give a step of 0; testing that first avoids a modulo by zero and leaves only
  // progress 0 to show at.
  return step == 0 ? p == 0 : p % step == 0;
}

WeekendWidget* WeekendWidget::createOrMove(eng::Node* canvas) {
  if (!canvas) return nullptr;
  if (eng::Node* existing = canvas->find(kName))
    if (auto* w = existing->getBehaviour<WeekendWidget>()) {
      w->move();
      return w;
    }
  // Its top edge waits above the screen and drops to just under the top bar.
  eng::NodePtr root = panel::child(canvas, kName, {0, kRestY}, {700, 230});
  // With anchor and pivot at the top, the resting top edge is 240 above the screen; at 230 high,
  // the bottom edge is still 10 above it.
  root->anchor = {0.5f, 1};
  root->pivot = {0.5f, 1};
  root->setImage("Sprites/popup_bg").sliced = true;
  root->image->raycastTarget = false;
  auto* w = root->addBehaviour<WeekendWidget>();
  w->content = panel::label(root.get(), "content", "", {0, 60}, {620, 60}, 40, palette::kNavy);
  w->gradeText = panel::label(root.get(), "GradeText", "", {-270, -40}, {120, 50}, 34, palette::kNavy);
  eng::NodePtr trough = panel::child(root.get(), "jindu", {40, -40}, {460, 54});
  trough->setImage("Sprites/progress_frame").sliced = true;
  trough->image->raycastTarget = false;
  eng::NodePtr fill = panel::child(trough.get(), "jiduim", {0, 0}, {448, 42});
  fill->setImage("Sprites/progress_fill").raycastTarget = false;
  fill->image->fillAmount = 0;
  w->bar = fill;
  w->progressText = panel::label(trough.get(), "jindutext", "", {0, 0}, {440, 46}, 32, palette::kCream, true);
  w->setUp();
  w->move();
  return w;
}

void WeekendWidget::destroyOn(eng::Node* canvas) {
  if (!canvas) return;
  if (eng::Node* existing = canvas->find(kName)) existing->destroy();
}

void WeekendWidget::setUp() {
  eng::Node* n = node();
  if (!SharedState::state().questsOn) {
    // total stays 0 on this path, so showsAt() also refuses in move().
    n->setActive(false);
    return;
  }
  total = QuestModel::weekendGoal();
  if (total <= 0) return;
  panel::setText(content, plat::text::format(panel::localized("Complete {0} levels before Monday"), total));
  step = total / 5;
  const int p = QuestModel::weekendProgress();
  if (auto b = bar.lock()) b->image->fillAmount = fillFor(p, step);
  panel::setText(progressText, plat::text::format("{0}/{1}", p, total));
  restY = n->position.y;
  // From a rest position of 240 the drop of 420 ends at -180, which is 180 below the top of the
  // screen.
  shownY = restY - kDrop;
  QuestModel::reward(Quest::Weekend);
  panel::setText(gradeText, plat::text::format("Lv.{0}", QuestModel::grade(Quest::Weekend)));
}

bool WeekendWidget::move() {
  eng::Node* n = node();
  if (!n || QuestModel::weekendGoal() <= 0) return false;
  const int p = QuestModel::weekendProgress();
  if (!showsAt(p, total, step)) return false;
  auto& prefs = plat::Prefs::shared();
  const int level = SharedState::state().level;
  // The comparison also refuses levels below the stored one, so replaying an earlier level does
  // not bring the panel back.
  if (prefs.HasKey(keys::kWeekendWidgetLevel) && prefs.GetInt(keys::kWeekendWidgetLevel) >= level) return false;
  prefs.SetInt(keys::kWeekendWidgetLevel, level);
  panel::setText(progressText, plat::text::format("{0}/{1}", p, total));
  // Clears a drop still in progress, whose delayed return would otherwise pull against the new
  // one.
  eng::tween::killAll(n);
  eng::tween::moveY(n, shownY, 0.3f).ease(eng::Ease::OutCubic);
  if (auto b = bar.lock()) eng::tween::fillTo(b.get(), fillFor(p, step), 1.f).delay(0.3f);
  // The panel arrives at 0.3 s, the bar fills until 1.3 s, and the way back up runs from 1.8 s to
  // 2.1 s.
  eng::tween::moveY(n, restY, 0.3f).delay(1.8f);
  return true;
}

}  // namespace game

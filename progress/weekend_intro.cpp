/*
 * Opens a one-time popup that names the weekend goal, and runs a callback if the player chose to
 * play. open() checks the conditions and hands over the callback, start() writes the text and
 * records the showing, and go() or back() closes it. The callback waits for afterCloseAnimation(),
 * when the popup and its dimming mask are gone.
 */
#include "progress/weekend_intro.h"

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "ui/panel_parts.h"
#include "progress/quest_model.h"

namespace game {

bool WeekendIntro::open(std::function<void()> play) {
  if (!SharedState::state().questsOn || SharedState::state().language != 0 || !QuestModel::offered()) return false;
  // Has to run before the weekend's state and goal are read below.
  QuestModel::initWeekend();
  if (!QuestModel::weekendRunning() || QuestModel::weekendGoal() < 0) return false;
  if (plat::Prefs::shared().HasKey(keys::kWeekendIntroShown)) return false;
  Popup::openTemplate(kTemplate, 0, true);
  if (auto* intro = dynamic_cast<WeekendIntro*>(Popup::popupNamed(kTemplate))) intro->play = std::move(play);
  return true;
}

void WeekendIntro::start() {
  panel::setText(content, plat::text::format(panel::localized("Complete {0} levels before Monday 8 am to win the weekend bonus!"),
                                             QuestModel::weekendGoal()));
  plat::Prefs::shared().SetInt(keys::kWeekendIntroShown, 1);
}

void WeekendIntro::go() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  // Only this flag tells the two ways of closing apart; back() leaves it false, so play is not
  // called.
  playAfterClose_ = true;
  closeAnimated(node(), 0);
}

void WeekendIntro::back() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void WeekendIntro::onBackKey() { back(); }

void WeekendIntro::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  if (playAfterClose_ && play) play();
}

}  // namespace game

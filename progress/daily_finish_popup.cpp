/*
 * Pays for a solved daily puzzle and leaves the board. start() records the star, fills in the
 * texts and runs the animation; Next, the back key or a rewarded video then reach pay(), which
 * goes through once and starts the delayed leave(). With the day complete that loads the calendar
 * scene, otherwise the popup closes and the board's level is cleared.
 */
#include "progress/daily_finish_popup.h"

#include <algorithm>

#include "assets/sound_player.h"
#include "board/puzzle_board.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "economy/coin_wallet.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/daily_calendar.h"
#include "progress/daily_challenge.h"
#include "progress/daily_rewards.h"
#include "progress/level_complete_hooks.h"
#include "ui/template_store.h"

namespace game {

namespace {
// A node that is gone or has no text part is skipped.
void setText(const eng::NodeRef& ref, const std::string& text) {
  if (auto n = ref.lock(); n && n->text) n->text->text = text;
}
}  // namespace

void DailyFinishPopup::open() { Popup::openTemplate(kTemplate, 0, true); }

void DailyFinishPopup::start() {
  auto& prefs = plat::Prefs::shared();
  prefs.DeleteKey(keys::kDailyBonusWords);
  // The star first: whatever happens next, the calendar has it.
  const int before = DailyRewards::recordStars();
  const auto& cal = DailyCalendar::state();
  const MonthKey month{cal.today.year, cal.today.month};
  const CalendarMonth* record = DailyCalendar::findMonth(month);
  // Read after recordStars(), so the sum covers what it recorded; without a month record the bar
  // shows no growth.
  const int after = record ? DailyCalendar::monthStars(*record) : before;
  const int stars = std::clamp(prefs.GetInt(keys::kDailyDateLevel), 0, 3);
  const auto payout = DailyRewards::pendingPayout();

  std::string name = DailyCalendar::monthName(month);
  // std::toupper needs a value in the unsigned char range; a negative char would be undefined
  // behaviour.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  setText(title, name + " BONUS");
  setText(starsLine, plat::text::format("DAILY CHALLENGE - {0}/3", stars));
  setText(levelCoins, "+" + std::to_string(DailyRewards::kCoinsPerStar * stars));
  const int bonus = payout ? payout->bonusCoins : 0;
  if (auto row = bonusRow.lock()) row->setActive(bonus > 0);
  setText(bonusCoins, "+" + std::to_string(bonus));
  setText(bonusText, "Bonus Words");
  bar.show(before, record ? record->Getxing : std::vector<int>{}, true);

  // The double button only while a video is ready; without an ad service it stays hidden.
  const auto& hooks = levelCompleteHooks();
  const bool video = hooks.videoReady && hooks.videoReady();
  if (auto v = videoButton.lock()) {
    v->setActive(video);
    v->position.x = 235;
  }
  if (auto n = nextButton.lock()) n->position.x = video ? -235 : 0;
  // The handler captures `this`, so onPopupDisable() drops the subscription.
  videoSub_ = eng::Subscription<>(SharedState::state().onRewardVideoSucceeded, [this] { videoSucceeded(); });
  startRoutine(animate(before, after));
}

void DailyFinishPopup::onPopupDisable() { videoSub_.reset(); }

// The new count appears once the star has landed, about 1.4 seconds in (0.3 + 0.3 + 0.8); when a
// node for the flight is missing, it appears after 0.6.
eng::Routine DailyFinishPopup::animate(int before, int after) {
  co_await eng::wait(0.3f);
  SoundPlayer::playEffect(3);
  co_await eng::wait(0.3f);
  auto star = flyingStar.lock();
  eng::Node* target = bar.starTotal();
  if (star && target && node()) {
    star->setActive(true);
    star->scale = {1, 1};
    eng::Vec2 to = target->position;
    // The target's position is relative to the bar's root, so it is scaled and shifted: root (100,
    // 200) at scale 0.5 and target (40, -10) give (120, 195).
    if (auto root = bar.root.lock()) to = root->position + eng::Vec2{to.x * root->scale.x, to.y * root->scale.y};
    eng::tween::moveTo(star.get(), to, 0.8f).ease(eng::Ease::OutCubic);
    eng::tween::scaleTo(star.get(), 0.5f, 0.8f);
    co_await eng::wait(0.8f);
    star->setActive(false);
  }
  const auto& cal = DailyCalendar::state();
  // Looked up again, since records inserted during the waits could leave a pointer from start()
  // dangling.
  const CalendarMonth* record = DailyCalendar::findMonth({cal.today.year, cal.today.month});
  bar.show(after, record ? record->Getxing : std::vector<int>{}, true);
  if (auto f = bar.fill.lock()) {
    // The fill begins at the old share, so the tween shows the growth.
    if (f->image) f->image->fillAmount = MonthRewardBar::fillFor(before);
    eng::tween::fillTo(f.get(), MonthRewardBar::fillFor(after), 1.f);
  }
}

void DailyFinishPopup::pay(int multiplier) {
  if (paid_ > 0 || leaving_) return;
  // Set before paying, so a second tap or a late video returns at the check above, even when the
  // payout was 0.
  leaving_ = true;
  for (const eng::NodeRef* ref : {&nextButton, &videoButton})
    if (auto b = ref->lock(); b && b->button) b->button->interactable = false;
  auto origin = levelCoins.lock();
  paid_ = DailyRewards::payPuzzle(multiplier, origin.get());
  startRoutine(leaveLater());
}

void DailyFinishPopup::next() {
  SoundPlayer::playEffect(0);
  pay(1);
}

void DailyFinishPopup::watchVideo() {
  SoundPlayer::playEffect(0);
  auto& hooks = levelCompleteHooks();
  if (leaving_ || !hooks.videoReady || !hooks.videoReady() || !hooks.playVideo) return;
  if (auto b = videoButton.lock(); b && b->button) b->button->interactable = false;
  // The mark is set before the video starts, because videoSucceeded() ignores a reward without it.
  SharedState::state().pendingReward = RewardType::DailyLevel;
  hooks.playVideo();
}

void DailyFinishPopup::videoSucceeded() {
  // A late or repeated reward after Next finds the payout spent.
  if (SharedState::state().pendingReward != RewardType::DailyLevel) return;
  SharedState::state().pendingReward = RewardType::Normal;
  pay(2);
}

eng::Routine DailyFinishPopup::leaveLater() {
  co_await eng::wait(1.6f);
  leave();
}

void DailyFinishPopup::leave() {
  // The popup may have been closed during the 1.6 seconds of leaveLater().
  if (!node() || !node()->activeInHierarchy()) return;
  if (DailyChallenge::todayStars() >= DailyChallenge::kPuzzlesPerDay) {
    TemplateStore::loadScene(kCalendarScene);
    return;
  }
  closeAnimated(node(), 0);
}

// Back counts as Next, so the coins are paid before the popup goes; once it is leaving, the key
// does nothing.
void DailyFinishPopup::onBackKey() {
  if (!leaving_) next();
}

void DailyFinishPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  if (PuzzleBoard* board = PuzzleBoard::current()) board->clearLevel();
}

}  // namespace game

/*
 * Shows the seven-day box and turns taps into calls to SevenDayBox, which holds the rules and does
 * the paying. The popup itself keeps the selected day, and refresh() redraws the row, box, coins
 * and buttons from that and the stored state. open() marks the day shown, start() selects today,
 * and sign() pays and plays the opening. After that either the video button is offered or a
 * delayed call moves on to tomorrow. The box cannot be left before today's gift is open; once it
 * has closed, the special offer may follow.
 */
#include "progress/seven_day_box_popup.h"

#include "assets/sound_player.h"
#include "core/rewarded_video.h"
#include "core/shared_state.h"
#include "economy/coin_wallet.h"
#include "platform/text.h"
#include "progress/seven_day_box.h"
#include "progress/seven_day_box_hooks.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

using panel::localized;

namespace {

constexpr eng::Vec2 kCoinsAt{0, -230};
constexpr float kCoinsRiseFrom = 80.f;  // the coins start this far below their place
constexpr eng::Vec2 kCheckSize{56, 56};
constexpr eng::Color kWaitingButton{0.72f, 0.72f, 0.72f, 1.f};

std::string dayText(int day) { return plat::text::format(localized("Day {0}"), day); }

// Does nothing when the button is gone or has no "caption" child with text.
void setCaption(const eng::NodeRef& buttonRef, const std::string& text) {
  if (auto b = buttonRef.lock())
    if (eng::Node* caption = b->find("caption"); caption && caption->text) caption->text->text = text;
}

void setInteractable(const eng::NodeRef& ref, bool on) {
  if (auto n = ref.lock(); n && n->button) n->button->interactable = on;
}

}  // namespace

// The day is marked only once no other popup is in the way, so a refused call leaves the box due.
// The result tells whether the popup really came up.
bool SevenDayBoxPopup::open() {
  if (Popup::anyOpen()) return false;
  SevenDayBox::markShown();
  Popup::openTemplate(kTemplate, 0, true);
  return Popup::popupNamed(kTemplate) != nullptr;
}

// Both days count from 0. The first text is a comma list: entry 0 is the sentence and entry k the
// wording for day number k. For day 4 with today 2, entry 5 is put into the sentence; if the list
// is too short, the plain number 5 stands in.
std::string SevenDayBoxPopup::dayHint(int day, int today) {
  if (day <= today) return localized("DayBoxcontent2");
  const auto entries = plat::text::split(localized("DayBoxcontent1"), ',');
  const auto index = static_cast<std::size_t>(day + 1);
  const std::string number = index < entries.size() ? entries[index] : std::to_string(day + 1);
  if (entries.empty()) return number;
  return plat::text::format(entries[0], number);
}

void SevenDayBoxPopup::start() {
  // A video can become available or run out while the box is open, and the video button has to
  // follow.
  videos_ = eng::Subscription<>(RewardedVideo::availabilityChanged(), [this] { refresh(); });
  selected_ = SevenDayBox::todayIndex();
  refresh();
}

// The subscription and the preview call hold `this`, and the pulse repeats without end, so they
// are stopped when the popup goes.
void SevenDayBoxPopup::onPopupDisable() {
  videos_.reset();
  preview_.kill();
  pulse_.kill();
}

void SevenDayBoxPopup::startPulse() {
  // refresh() comes here repeatedly while the gift is closed; without this test the pulse would
  // jump back to its start each time.
  if (pulse_.active()) return;
  auto box = giftBox.lock();
  if (!box) return;
  eng::Node* b = box.get();
  pulse_ = eng::tween::sequence(b)
               .append(eng::tween::scaleTo(b, 1.05f, kPulseStep).ease(eng::Ease::Linear))
               .append(eng::tween::scaleTo(b, 0.95f, kPulseStep).ease(eng::Ease::Linear))
               .append(eng::tween::scaleTo(b, 1.f, kPulseStep).ease(eng::Ease::Linear))
               .loops(-1);
}

void SevenDayBoxPopup::stopPulse() {
  pulse_.kill();
  // A killed pulse can stop anywhere between 0.95 and 1.05, so the size is put back by hand.
  if (auto box = giftBox.lock()) box->scale = {1, 1};
}

// Can be called at any time and in any state, since it sets each part anew; the one thing it
// leaves alone is the coin text while today's opened gift is selected.
void SevenDayBoxPopup::refresh() {
  const int today = SevenDayBox::todayIndex();
  const bool opened = SevenDayBox::openedToday();
  if (!opened) selected_ = today;  // the row can only be browsed once today's gift is open
  const int n = selected_;
  for (int i = 0; i < 7; ++i) {
    auto day = dayNodes[static_cast<std::size_t>(i)].lock();
    if (!day) continue;
    // With today at 2 and its gift opened, days 0 to 2 show the check; before opening, only 0 and
    // 1 do.
    const bool done = i < today || (i == today && opened);
    day->setImage(done ? "Sprites/box7_day_done" : i == today ? "Sprites/box7_day_today" : "Sprites/box7_day_future");
    day->scale = i == n ? eng::Vec2{1.1f, 1.1f} : eng::Vec2{1, 1};
    if (eng::Node* check = day->find("gou")) check->setActive(done);
    if (eng::Node* coin = day->find("coin")) coin->setActive(!done);
    if (day->button) day->button->interactable = opened;
  }

  const bool todaySelected = n == today;
  // After the seventh day there is no such index, so the tomorrow view does not occur then.
  const bool tomorrow = n == today + 1;
  panel::setText(dayTitle, tomorrow ? localized("tomorrowContent") : dayText(n + 1));

  const bool boxOpen = n < today || (todaySelected && opened);
  if (auto box = giftBox.lock()) {
    box->setImage(boxOpen ? "Sprites/gift_open" : "Sprites/gift_closed");
    // Past and coming days show a box too, but only today's unopened one reacts to a tap.
    if (box->button) box->button->interactable = todaySelected && !opened;
  }
  if (todaySelected && !opened) startPulse();
  else stopPulse();

  // Today's coins stay hidden until its gift opens; they rise into view then.
  panel::setText(coinsText, "+ " + std::to_string(SevenDayBox::kCoins[static_cast<std::size_t>(n)]));
  if (auto coins = coinsText.lock()) {
    if (!coins->group) coins->group = eng::GroupPart{};
    // Skipped for today's opened gift, because playOpening() may be moving the coins and a refresh
    // in mid-rise would cut it off. On another day the text is set to full view, which also ends a
    // rise still running.
    if (!(todaySelected && opened)) {
      eng::tween::killAll(coins.get());
      coins->position = kCoinsAt;
      coins->group->alpha = todaySelected ? 0.f : 1.f;
    }
  }

  const bool video = todaySelected && opened && SevenDayBox::canDouble() &&
                     RewardedVideo::available(VideoPlacement::SevenDayBox);
  // Cannot be true together with `video`, which needs today's gift selected and opened. The two
  // buttons and the hint share one place, so one of the three is shown at a time.
  const bool openShown = (todaySelected && !opened) || tomorrow;
  panel::setShown(openButton, openShown);
  setCaption(openButton, plat::text::toUpper(localized(tomorrow ? "Tomorrow" : "Open")));
  setInteractable(openButton, todaySelected && !opened);
  // Tomorrow's button only tells when: it looks as disabled as it is.
  if (auto b = openButton.lock()) b->color = tomorrow ? kWaitingButton : eng::Color{1, 1, 1, 1};
  panel::setShown(videoButton, video);
  panel::setShown(hintText, !openShown && !video);
  panel::setText(hintText, dayHint(n, today));
  // Matches the test in back(): no way out is offered until the gift is open.
  panel::setShown(closeButton, opened);
}

// Called after the gift is paid and refresh() has run, so the check is already visible and the
// coin text is left to this animation.
void SevenDayBoxPopup::playOpening() {
  if (auto coins = coinsText.lock()) {
    eng::Node* c = coins.get();
    eng::tween::killAll(c);
    if (!c->group) c->group = eng::GroupPart{};
    c->group->alpha = 0.f;
    c->position = {kCoinsAt.x, kCoinsAt.y - kCoinsRiseFrom};
    // The height runs from -310 to -230; halfway, at 0.5, it is -230 - 80 * 0.5 = -270 with half
    // the opacity.
    eng::tween::value(c, 0.f, 1.f, kCoinsRise, [c](float a) {
      c->group->alpha = a;
      c->position.y = kCoinsAt.y - kCoinsRiseFrom * (1.f - a);
    }).ease(eng::Ease::Linear);
  }
  // Still today's place after the payment, because todayIndex() allows for the opened gift.
  const auto today = static_cast<std::size_t>(SevenDayBox::todayIndex());
  if (auto day = dayNodes[today].lock())
    if (eng::Node* check = day->find("gou")) {
      // Starts at zero width and full height, so the check is drawn in sideways.
      check->size = {0, kCheckSize.y};
      eng::tween::sizeTo(check, kCheckSize, kCheckGrowth).ease(eng::Ease::Linear);
    }
}

void SevenDayBoxPopup::previewTomorrow() {
  const int today = SevenDayBox::todayIndex();
  // Reached from a timer and from the video's callback, so the state is tested again here. Index 6
  // is the last of the row and has no next day to show.
  if (closing() || !SevenDayBox::openedToday() || today >= 6) return;
  selected_ = today + 1;
  refresh();
}

void SevenDayBoxPopup::sign() {
  // The box and the open button both lead here; after the first success openedToday() stops
  // further taps.
  if (closing() || SevenDayBox::openedToday() || selected_ != SevenDayBox::todayIndex()) return;
  SoundPlayer::playEffect(0);
  auto from = giftBox.lock();
  // Nothing paid means nothing to show: the popup stays as it is and no opening is played.
  if (SevenDayBox::openGift(from.get()) <= 0) return;
  refresh();
  playOpening();
  // With a video on offer the row waits, so the video button is not taken away.
  if (!SevenDayBox::canDouble() || !RewardedVideo::available(VideoPlacement::SevenDayBox))
    preview_ = eng::tween::delayedCall(node(), kPreviewAfter, [this] { previewTomorrow(); });
}

void SevenDayBoxPopup::selectDay(int day) {
  if (closing() || day < 0 || day > 6 || !SevenDayBox::openedToday() || day == selected_) return;
  SoundPlayer::playEffect(0);
  // The player's own choice wins; the pending preview would otherwise jump to tomorrow a moment
  // later.
  preview_.kill();
  selected_ = day;
  refresh();
}

void SevenDayBoxPopup::watchVideo() {
  if (closing() || !SevenDayBox::canDouble()) return;
  CoinWallet::finishCurrentAnimations();
  SoundPlayer::playEffect(0);
  // Hidden before the video starts, so the same tap target is not left under the player's finger.
  panel::setShown(videoButton, false);
  // The second payment is the store's, not the popup's: it is paid even when the box closed.
  eng::NodeRef self = node() ? node()->ref() : eng::NodeRef{};
  // The callback holds a node reference and not `this`, since the popup may be gone when the video
  // ends. payDouble() checks the paid record again, so a repeated callback pays nothing more. It
  // gets no source node for the same reason.
  RewardedVideo::show(VideoPlacement::SevenDayBox, [self] {
    SevenDayBox::payDouble(nullptr);
    if (auto n = self.lock())
      if (auto* box = n->getBehaviour<SevenDayBoxPopup>()) box->previewTomorrow();
  });
}

void SevenDayBoxPopup::back() {
  // Serves the close button and the back key alike, so the key cannot skip the gift either.
  if (closing() || !SevenDayBox::openedToday()) return;
  CoinWallet::finishCurrentAnimations();
  SoundPlayer::playEffect(0);
  preview_.kill();
  closeAnimated(node(), 0);
}

void SevenDayBoxPopup::onBackKey() { back(); }

void SevenDayBoxPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  // Runs last, when this popup is inactive and the mask is down. The slot may be empty, and
  // calling an empty std::function throws, hence the test.
  if (auto& offer = sevenDayBoxHooks().openSpecialOffer) offer();
}

// Builds the nodes with placeholder states; which of them are visible, and most of their texts,
// are settled by the refresh() in start().
eng::NodePtr buildSevenDayBox() {
  using panel::child;
  using panel::label;
  using panel::picture;
  eng::NodePtr root = panel::popupRoot(SevenDayBoxPopup::kTemplate, {980, 1180});
  auto* p = root->addBehaviour<SevenDayBoxPopup>();
  eng::Node* r = root.get();
  label(r, "title", localized("Daily Bonus"), {0, 500}, {700, 110}, 72, palette::kGold, true);
  p->closeButton = panel::closeButton(r, [p] { p->back(); });
  eng::NodePtr row = child(r, "day panl", {0, 300}, {920, 160});
  for (int i = 0; i < 7; ++i) {
    // Steps of 128 centred on the row: day 1 at -384, day 4 at 0 and day 7 at 384. The children
    // "gou" and "coin" below are found by these names in refresh().
    eng::NodePtr day = picture(row.get(), "day" + std::to_string(i + 1), "Sprites/box7_day_future", {-384.f + 128.f * i, 0}, {116, 140});
    day->image->preserveAspect = false;
    day->image->sliced = true;
    day->image->raycastTarget = true;
    // The index is captured by value, since the loop variable is gone when the tap comes.
    day->setButton([p, i] { p->selectDay(i); });
    label(day.get(), "day", dayText(i + 1), {0, 38}, {104, 36}, 26, palette::kNavy);
    label(day.get(), "coin", std::to_string(SevenDayBox::kCoins[static_cast<std::size_t>(i)]), {0, -28}, {100, 44}, 32,
          palette::kNavy);
    picture(day.get(), "gou", "Sprites/check", {0, -22}, kCheckSize);
    p->dayNodes[static_cast<std::size_t>(i)] = day;
  }
  p->dayTitle = label(r, "Daytext", "", {0, 160}, {700, 80}, 56, palette::kNavy);
  eng::NodePtr box = picture(r, "giftboxIm", "Sprites/gift_closed", {0, -30}, {300, 300});
  box->image->raycastTarget = true;
  box->setButton([p] { p->sign(); });
  p->giftBox = box;
  eng::NodePtr coins = label(r, "coinstext", "", kCoinsAt, {300, 80}, 60, palette::kGold, true);
  coins->group = eng::GroupPart{};
  // A child of the coin text, so the icon travels with it when the amount rises.
  picture(coins.get(), "coin", "Sprites/coin", {-120, 0}, {70, 70});
  p->coinsText = coins;
  p->openButton = panel::button(r, "signbtn", "Sprites/btn_wide_green", plat::text::toUpper(localized("Open")), {0, -420},
                                {460, 150}, [p] { p->sign(); }, 60);
  p->videoButton = panel::button(r, "DoubleRewardVideoBtn", "Sprites/btn_wide_orange", localized("Double Reward"),
                                 {0, -420}, {520, 150}, [p] { p->watchVideo(); }, 54);
  p->hintText = label(r, "giftTishi", "", {0, -420}, {820, 130}, 44, palette::kNavy);
  return root;
}

}  // namespace game
